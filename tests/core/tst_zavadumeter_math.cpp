// The meter's arithmetic: rounding at the knife edges, bar counts, the bounce, the layout of bars, the
// label scale, paging geometry and the value texts.

#include "components/ZavaduMeterMath.h"

#include "platform/Exception.h"

#include <QtTest>

using namespace Zavadu;

namespace {
// Selects which of the two mixing functions a colourMixing row runs, so one table holds cases for
// both and a pair of rows with the same inputs shows how they differ.
enum class TMixer { BlendColors, MixColors };
} // namespace

// Each check is a pair of slots: the _data slot builds a table of rows, and the slot of the same
// name fetches one row at a time and compares what the meter function returns with the expected
// columns. Nothing here draws; every call is a plain calculation.
class TestZavaduMeterMath : public QObject
{
    Q_OBJECT
private slots:
    void colourMixing_data();
    void colourMixing();
    void barCounts_data();
    void barCounts();
    void countsStepOneBlockPerTick();
    void bounce_data();
    void bounce();
    void layout_data();
    void layout();
    void nameRows_data();
    void nameRows();
    void barLeftsAccumulateInSingle();
    void labelScale_data();
    void labelScale();
    void navigateButtons_data();
    void navigateButtons();
    void paging_data();
    void paging();
    void seriesHitArea_data();
    void seriesHitArea();
    void formatFloat_data();
    void formatFloat();
    void dropValueText_data();
    void dropValueText();
    void stringToColor_data();
    void stringToColor();
    void stringToColorRejectsText();
    void legendEntry();
};

// Blending white over black with weight 0 gives black, so the weight is the share of the first
// colour. At full weight 255, BlendColors leaves the blue channel at 0xFE where MixColors keeps
// 0xFF.
void TestZavaduMeterMath::colourMixing_data()
{
    QTest::addColumn<TMixer>("mixer");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("expected");
    QTest::newRow("blend loses one step") << TMixer::BlendColors << 0x0000FF << 0xFF0000 << 255 << 0x0000FE;
    QTest::newRow("mix keeps full weight") << TMixer::MixColors << 0x0000FF << 0xFF0000 << 255 << 0x0000FF;
    QTest::newRow("blend zero weight") << TMixer::BlendColors << 0xFFFFFF << 0x000000 << 0 << 0x000000;
    // 128 of 255 gives 0x80 in each channel of white over black.
    QTest::newRow("mix half") << TMixer::MixColors << 0xFFFFFF << 0x000000 << 128 << 0x808080;
    // The high byte of a system colour is not looked up: its low bytes count as they stand.
    QTest::newRow("system colour taken raw") << TMixer::MixColors << int(clWindow) << 0 << 255 << 0x000005;
}

void TestZavaduMeterMath::colourMixing()
{
    QFETCH(TMixer, mixer);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, w);
    QFETCH(int, expected);
    // The table keeps the weight as int and narrows it to uint8_t here; every row stays within
    // 0..255, so nothing wraps.
    const TColor got = mixer == TMixer::BlendColors ? BlendColors(a, b, uint8_t(w)) : MixColors(a, b, uint8_t(w));
    QCOMPARE(got, expected);
}

// Capacity is the room in blocks, (areaHeight - 15) / blockHeight, and BarBlocks is the bar's
// total scaled against maxValue. The first row has a total of 3 against a maximum of 3, which
// fills all 10 blocks. Its three equal thirds of 3.33 round to 3 each, and the one block left over
// goes to blue, giving 4, 3, 3.
void TestZavaduMeterMath::barCounts_data()
{
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<int>("blockHeight");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<double>("custom");
    QTest::addColumn<double>("blue");
    QTest::addColumn<double>("orange");
    QTest::addColumn<double>("red");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("barBlocks");
    QTest::addColumn<int>("nb");
    QTest::addColumn<int>("no");
    QTest::addColumn<int>("nr");
    // (65-15)/5 = 10 blocks of room.
    QTest::newRow("thirds raise blue") << 65 << 5 << 3 << 0.0 << 1.0 << 1.0 << 1.0 << 10 << 10 << 4 << 3 << 3;
    // (16-15)/5 = 0.2 rounds to a capacity of 0, yet a non-zero total still draws one blue block.
    QTest::newRow("no room still one block") << 16 << 5 << 100 << 0.0 << 5.0 << 0.0 << 0.0 << 0 << 1 << 1 << 0 << 0;
    // A zero total draws no blocks at all, even with ten blocks of room.
    QTest::newRow("all zero") << 65 << 5 << 100 << 0.0 << 0.0 << 0.0 << 0.0 << 10 << 0 << 0 << 0 << 0;
    // The capacities 7.5, 8.5 and 9.5 come out as 8, 8 and 10, so they round half to even.
    // Rounding half up or truncating would each fail one of the three rows.
    QTest::newRow("capacity 7.5 to even 8") << 30 << 2 << 100 << 0.0 << 100.0 << 0.0 << 0.0 << 8 << 8 << 8 << 0 << 0;
    QTest::newRow("capacity 8.5 to even 8") << 32 << 2 << 100 << 0.0 << 100.0 << 0.0 << 0.0 << 8 << 8 << 8 << 0 << 0;
    QTest::newRow("capacity 9.5 to even 10")
        << 34 << 2 << 100 << 0.0 << 100.0 << 0.0 << 0.0 << 10 << 10 << 10 << 0 << 0;
    // 10 blocks of room, maximum 4: total 1 gives 2.5 -> 2; total 3 gives 7.5 -> 8.
    QTest::newRow("bar 2.5 to even 2") << 65 << 5 << 4 << 0.0 << 1.0 << 0.0 << 0.0 << 10 << 2 << 2 << 0 << 0;
    QTest::newRow("bar 7.5 to even 8") << 65 << 5 << 4 << 0.0 << 3.0 << 0.0 << 0.0 << 10 << 8 << 8 << 0 << 0;
    // Colour shares of 8 blocks over a total of 16: 2.5 -> 2 and 5.5 -> 6.
    QTest::newRow("shares half to even") << 65 << 5 << 20 << 0.0 << 5.0 << 11.0 << 0.0 << 10 << 8 << 2 << 6 << 0;
    // Blue 2.25 plus orange 0.25 is a total of 2.5 against a maximum of 10, which is 2.5 blocks
    // and rounds to 2. Orange gets 0 of those 2.
    QTest::newRow("total half to even") << 65 << 5 << 10 << 0.0 << 2.25 << 0.25 << 0.0 << 10 << 2 << 2 << 0 << 0;
    // A total of 20 against a maximum of 10 gives 20 blocks, twice the capacity; the bar count is
    // not held to the room.
    QTest::newRow("over the maximum overflows")
        << 65 << 5 << 10 << 0.0 << 20.0 << 0.0 << 0.0 << 10 << 20 << 20 << 0 << 0;
    // Custom blocks take their share of the bar: the colours share what is left.
    QTest::newRow("custom share left out") << 65 << 5 << 10 << 5.0 << 3.0 << 2.0 << 0.0 << 10 << 10 << 3 << 2 << 0;
    // The colours get 1, 2 and 2 after the custom share. Rounding each share on its own must not
    // overrun the bar, which the sum check in barCounts enforces.
    QTest::newRow("custom share, sum cut") << 65 << 5 << 10 << 5.4 << 1.5 << 1.5 << 1.6 << 10 << 10 << 1 << 2 << 2;
}

void TestZavaduMeterMath::barCounts()
{
    QFETCH(int, areaHeight);
    QFETCH(int, blockHeight);
    QFETCH(int, maxValue);
    QFETCH(double, custom);
    QFETCH(double, blue);
    QFETCH(double, orange);
    QFETCH(double, red);
    // Custom has no expected column; it is checked only through the bound below, and only in rows
    // that have custom blocks.
    const TBarCounts c = ComputeBarCounts(areaHeight, blockHeight, maxValue, custom, blue, orange, red);
    QTEST(c.Capacity, "capacity");
    QTEST(c.BarBlocks, "barBlocks");
    QTEST(c.Blue, "nb");
    QTEST(c.Orange, "no");
    QTEST(c.Red, "nr");
    if (custom > 0) QVERIFY(c.Custom + c.Blue + c.Orange + c.Red <= c.BarBlocks);
}

// StepToward moves a count one step toward its target per call and holds once there. Going up from
// 0 toward 3 gives 1, 2, 3, 3, and going down from 5 gives 4.
void TestZavaduMeterMath::countsStepOneBlockPerTick()
{
    int current = 0;
    QList<int> seen;
    for (int i = 0; i < 4; ++i)
        seen << (current = StepToward(current, 3));
    QCOMPARE(seen, (QList<int>{1, 2, 3, 3}));
    QCOMPARE(StepToward(5, 3), 4);
}

// The lifts are YPos after each Advance from Reset(5). The flat bounce climbs to 5, falls to 0 and
// climbs again, while the 3-D one peaks at 6 and bottoms at 1.
void TestZavaduMeterMath::bounce_data()
{
    QTest::addColumn<bool>("use3D");
    QTest::addColumn<bool>("isDown");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QList<int>>("lifts");
    QTest::newRow("flat") << false << false << 14 << QList<int>{3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4};
    QTest::newRow("3-D") << true << false << 13 << QList<int>{3, 4, 5, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5};
    // Pressed down, YPos holds at 2 for six calls and then moves one step on every seventh call.
    QTest::newRow("down moves every seventh")
        << false << true << 15 << QList<int>{2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4};
}

// The first lift recorded is already one Advance past the reset, so no row shows the state right
// after Reset.
void TestZavaduMeterMath::bounce()
{
    QFETCH(bool, use3D);
    QFETCH(bool, isDown);
    QFETCH(int, calls);
    TDropBounce b;
    b.Reset(5);
    QList<int> lifts;
    for (int i = 0; i < calls; ++i) {
        b.Advance(isDown, 5, use3D);
        lifts << b.YPos;
    }
    QTEST(lifts, "lifts");
}

// With 200 px and a minimum slot of 22, nine slots fit. The bar width is the slot minus the gap:
// 22.2 - 5 gives 17, and 33.3 - 8 gives 25. ResetFirst is true only in rows where every series
// fits.
void TestZavaduMeterMath::layout_data()
{
    QTest::addColumn<int>("chartW");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("minW");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("resetFirst");
    QTest::newRow("20 in 200") << 200 << 20 << 22 << 9 << 5 << 17 << false;
    // 196 / 22 is 8.909, yet nine slots are still counted, and each bar narrows to 16.
    QTest::newRow("fraction .909 adds one") << 196 << 20 << 22 << 9 << 5 << 16 << false;
    QTest::newRow("one series gap 3") << 100 << 1 << 22 << 1 << 3 << 97 << true;
    QTest::newRow("three in 100") << 100 << 3 << 22 << 3 << 8 << 25 << true;
    QTest::newRow("sentence meter") << 149 << 3 << 22 << 3 << 12 << 37 << true;
    QTest::newRow("tiny slot gap 1") << 3 << 1 << 2 << 1 << 1 << 2 << true;
    // When no slot fits, VisibleCount, Distance and ResetFirst are all zero or false, while
    // SeriesWidth still comes out as 7.
    QTest::newRow("no room for a bar") << 10 << 4 << 22 << 0 << 0 << 7 << false;
}

void TestZavaduMeterMath::layout()
{
    QFETCH(int, chartW);
    QFETCH(int, n);
    QFETCH(int, minW);
    // The last argument is 7 in every row of this table.
    const TBarLayout l = ComputeBarLayout(chartW, n, minW, 7);
    QTEST(l.VisibleCount, "visible");
    QTEST(l.Distance, "distance");
    QTEST(l.SeriesWidth, "width");
    QTEST(l.ResetFirst, "resetFirst");
}

// ComputeNameRows is given the name widths and the layout for a 100 px chart. Three series there
// make 25 px bars. Names of 30, 10 and 10 already need two rows. Names of 200 px each stop at the
// limit of 3 passed in.
void TestZavaduMeterMath::nameRows_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("rows");
    QTest::newRow("three names two rows") << 3 << QList<int>{30, 40, 50} << 2;
    QTest::newRow("one name one row") << 1 << QList<int>{40} << 1;
    QTest::newRow("one too wide name") << 3 << QList<int>{30, 10, 10} << 2;
    QTest::newRow("limited to three") << 3 << QList<int>{200, 200, 200} << 3;
}

void TestZavaduMeterMath::nameRows()
{
    QFETCH(int, n);
    QFETCH(QList<int>, widths);
    const TBarLayout l = ComputeBarLayout(100, n, 22, 0);
    std::vector<int> w(widths.begin(), widths.end());
    QTEST(ComputeNameRows(w, l, 100, 3), "rows");
}

void TestZavaduMeterMath::barLeftsAccumulateInSingle()
{
    // Nine slots of 204 / 9 = 22.67, gap 5, summed in single precision. In double the fourth left would be
    // 98; a double sum of the single-precision bar width makes the seventh 165.
    const TBarLayout l = ComputeBarLayout(204, 20, 22, 0);
    QCOMPARE(l.Distance, 5);
    // Counting starts at x 25, so the first left is 30, one gap of 5 further on. The steps
    // alternate between 22 and 23 as the fractional slot width accumulates.
    const std::vector<int> lefts = BarLefts(25, l);
    QCOMPARE(QList<int>(lefts.begin(), lefts.end()), QList<int>({30, 52, 75, 97, 120, 143, 166, 188, 211}));
}

// ComputeLabelScale is given zero margins, a line height of 12, one name row and blocks of 5. The
// top stop always lands at y 21. In the 201-high row the base is at 186, and the second label at
// 186 - 16.5 = 169.5 becomes 170.
void TestZavaduMeterMath::labelScale_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("ys");
    // lineH 12, one name row, block 5, no margins: span = h - 14 - 5 - 12 - 5 = h - 36, base = h - 15.
    // Room for 11 labels (15 px each) in a span of 165.
    QTest::newRow("800 by 80") << 201 << 800 << 20 << 11
                               << QList<int>{0, 80, 160, 240, 320, 400, 480, 560, 640, 720, 800}
                               << QList<int>{186, 170, 153, 136, 120, 104, 87, 70, 54, 38, 21};
    // A span of 14 fits one 15 px label, but the scale still keeps two: 0 at the base and the
    // maximum at the top.
    QTest::newRow("one label fits, still two") << 50 << 800 << 20 << 2 << QList<int>{0, 800} << QList<int>{35, 21};
    // span 45, maximum 4: the middle label at 45*2/4 = 22.5 goes to 22 (halves to even).
    QTest::newRow("label y half to even") << 81 << 4 << 2 << 3 << QList<int>{0, 2, 4} << QList<int>{66, 44, 21};
    // At height 20 the span is negative, and the two stops still come out with 0 at y 5 and 800 at
    // y 21.
    QTest::newRow("no room at all, still two") << 20 << 800 << 20 << 2 << QList<int>{0, 800} << QList<int>{5, 21};
    // With a height of 66, the span is 30 and the base is at 51.
    QTest::newRow("increment 0 counts as 1") << 66 << 2 << 0 << 2 << QList<int>{0, 2} << QList<int>{51, 21};
}

void TestZavaduMeterMath::labelScale()
{
    QFETCH(int, height);
    QFETCH(int, maxValue);
    QFETCH(int, increment);
    const TLabelScale s = ComputeLabelScale(height, 0, 0, 12, 1, 5, maxValue, increment);
    QTEST(s.Count, "count");
    QList<int> values, ys;
    for (const TLabelStop& st : s.Stops) {
        values << st.Value;
        ys << st.Y;
    }
    QTEST(values, "values");
    QTEST(ys, "ys");
}

// Each button is 12 px wide. Previous covers x 148..159 and next covers 160..172, both inclusive
// on y 3..14; one pixel past any edge finds nbNone.
void TestZavaduMeterMath::navigateButtons_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    // Width 176, no legend: the buttons span x 148..172, y 3..14.
    QTest::newRow("left edge prev") << 148 << 3 << int(nbPrev);
    QTest::newRow("left + 11 prev") << 159 << 8 << int(nbPrev);
    QTest::newRow("left + 12 next") << 160 << 8 << int(nbNext);
    QTest::newRow("right edge outside") << 173 << 8 << int(nbNone);
    QTest::newRow("bottom edge outside") << 150 << 15 << int(nbNone);
    QTest::newRow("above") << 150 << 2 << int(nbNone);
}

void TestZavaduMeterMath::navigateButtons()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QTEST(int(NavigateButtonAt(176, 0, x, y)), "button");
}

// PagedFirstIndex returns the first series shown after a click. Previous steps back one page and
// stops at 0, so 4 - 9 gives 0. Next steps forward but never past count - visible, which is 18 for
// 20 series in pages of 9. With nbNone, a first index of 25 is clamped to count - 1, which is 19.
void TestZavaduMeterMath::paging_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("prev on first page") << int(nbPrev) << 0 << 9 << 20 << 0;
    QTest::newRow("prev below 0 stops at 0") << int(nbPrev) << 4 << 9 << 20 << 0;
    QTest::newRow("next") << int(nbNext) << 0 << 9 << 20 << 9;
    QTest::newRow("next to last page") << int(nbNext) << 9 << 9 << 20 << 18;
    QTest::newRow("next on last page") << int(nbNext) << 18 << 9 << 20 << 18;
    QTest::newRow("no series stays 0") << int(nbNext) << 0 << 0 << 0 << 0;
    QTest::newRow("no series prev stays 0") << int(nbPrev) << 0 << 0 << 0 << 0;
    QTest::newRow("stale index clamped") << int(nbNone) << 25 << 9 << 20 << 19;
}

void TestZavaduMeterMath::paging()
{
    QFETCH(int, button);
    QFETCH(int, first);
    QFETCH(int, visible);
    QFETCH(int, count);
    QTEST(PagedFirstIndex(TNavigateButton(button), first, visible, count), "expected");
}

// Both the right edge and 30 px below the bottom count as hits, the latter for the name under the
// bar. A span of 155, over the limit of 150, is narrowed, so its hits run from x 12 to 163.
void TestZavaduMeterMath::seriesHitArea_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("hit");
    // Area left 10, top 20, bottom 100; bars wider than 150 are narrowed.
    QTest::newRow("inside") << 60 << 30 << 50 << true;
    QTest::newRow("right edge counts") << 60 << 60 << 50 << true;
    QTest::newRow("30 below for the name") << 60 << 30 << 130 << true;
    QTest::newRow("31 below misses") << 60 << 30 << 131 << false;
    QTest::newRow("narrowed left misses") << 165 << 11 << 50 << false; // 155 wide: 2 off each side
    QTest::newRow("narrowed left edge") << 165 << 12 << 50 << true;
    QTest::newRow("narrowed right edge") << 165 << 163 << 50 << true;
    QTest::newRow("narrowed right misses") << 165 << 164 << 50 << false;
}

void TestZavaduMeterMath::seriesHitArea()
{
    QFETCH(int, right);
    QFETCH(int, x);
    QFETCH(int, y);
    QTEST(SeriesAreaHit(10, 20, right, 100, 150, x, y), "hit");
}

// In a mask, '#' digits after the point drop trailing zeros, while '0' digits keep them, so "0.00"
// gives 3.10. Commas group thousands only when the mask has them. Text after the digits is copied
// as it stands. A half rounds away from zero, so 2.0005 becomes 2.001. A negative that rounds to
// zero shows as "0" with no minus sign.
void TestZavaduMeterMath::formatFloat_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "#,##0.###" << 350.0 << "350";
    QTest::newRow("thousands") << "#,##0.###" << 1234567.0 << "1,234,567";
    QTest::newRow("three places") << "#,##0.###" << 1234.5678 << "1,234.568";
    QTest::newRow("half away from zero") << "#,##0.###" << 2.0005 << "2.001";
    QTest::newRow("trailing zeros dropped") << "#,##0.###" << 12.5 << "12.5";
    QTest::newRow("tiny is zero") << "#,##0.###" << 0.00001 << "0";
    QTest::newRow("zero") << "#,##0.###" << 0.0 << "0";
    QTest::newRow("negative") << "#,##0.###" << -1500.25 << "-1,500.25";
    QTest::newRow("negative rounds to zero") << "#,##0.#" << -0.01 << "0";
    QTest::newRow("two places") << "#,##0.##" << 999.999 << "1,000";
    QTest::newRow("one place") << "#,##0.#" << 349.96 << "350";
    QTest::newRow("none") << "#,##0" << 1234.5 << "1,235";
    QTest::newRow("fixed decimals") << "0.00" << 3.1 << "3.10";
    QTest::newRow("no grouping") << "0" << 12345.0 << "12345";
    QTest::newRow("literals") << "#,##0 타/분" << 350.4 << "350 타/분";
}

void TestZavaduMeterMath::formatFloat()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QTEST(FormatFloat(mask, value), "text");
}

// With shortening on, the total is tried with three, then two, then one decimal, then none, until
// the callback no longer calls it too wide. In the first row, 412.75 fits at once. If even the
// whole number is too wide, it is drawn anyway.
void TestZavaduMeterMath::dropValueText_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("room"); // characters that fit
    QTest::addColumn<bool>("shorten");
    QTest::addColumn<QString>("text");
    QTest::newRow("fits") << 412.75 << 10 << true << "412.75";
    QTest::newRow("two places") << 1234.5678 << 8 << true << "1,234.57";
    QTest::newRow("one place") << 1234.5678 << 7 << true << "1,234.6";
    QTest::newRow("whole") << 1234.5678 << 5 << true << "1,235";
    QTest::newRow("still too wide, drawn anyway") << 1234.5678 << 2 << true << "1,235";
    QTest::newRow("not shortened when down") << 1234.5678 << 2 << false << "1,234.568";
    // A total that formats to zero shows the zero text instead of a number. If that text is itself
    // too wide, "0" is drawn.
    QTest::newRow("zero text") << 0.0 << 10 << true << "없음";
    QTest::newRow("tiny total shows the zero text") << 0.00001 << 10 << true << "없음";
    QTest::newRow("zero text too wide becomes a number") << 0.0 << 1 << true << "0";
}

void TestZavaduMeterMath::dropValueText()
{
    QFETCH(double, total);
    QFETCH(int, room);
    QFETCH(bool, shorten);
    // The callback judges a text too wide when it has more characters than room.
    const QString text = DropValueText(QStringLiteral("#,##0.###"), QStringLiteral("없음"), total, shorten,
                                       [room](const QString& t) { return t.size() > room; });
    QTEST(text, "text");
}

// StringToColor reads '$' hex, colour names in any case, and plain decimal. System colours keep
// their high byte, as "$FF000005" shows.
void TestZavaduMeterMath::stringToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("color");
    QTest::newRow("hex entry") << "$000000FF" << 0x0000FF;
    QTest::newRow("name") << "clRed" << int(clRed);
    QTest::newRow("name any case") << "CLBLUE" << int(clBlue);
    QTest::newRow("decimal") << "3947775" << 3947775;
    QTest::newRow("system colour") << "$FF000005" << int(clWindow);
}

void TestZavaduMeterMath::stringToColor()
{
    QFETCH(QString, text);
    QTEST(int(StringToColor(text)), "color");
}

// Text that is no colour must throw Exception with this message; a return without an error fails
// the test.
void TestZavaduMeterMath::stringToColorRejectsText()
{
    try {
        StringToColor(QStringLiteral("bogus"));
        QFAIL("no error");
    } catch (const Exception& e) {
        QCOMPARE(e.Message(), QStringLiteral("'bogus' is not a valid integer value"));
    }
}

// LegendEntry writes the colour as '$' and eight hex digits, then ';' and the name. This is the
// same form that StringToColor reads back in the rows above.
void TestZavaduMeterMath::legendEntry()
{
    QCOMPARE(LegendEntry(0x0000FF, QStringLiteral("오타")), QStringLiteral("$000000FF;오타"));
    QCOMPARE(LegendEntry(clWindow, QStringLiteral("x")), QStringLiteral("$FF000005;x"));
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestZavaduMeterMath)
#include "tst_zavadumeter_math.moc"
