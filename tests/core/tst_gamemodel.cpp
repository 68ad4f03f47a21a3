// The clock game's rules: board geometry, timing per level, ageing and lives, word placement and the
// special draw, judging of typed words, score and levels, the special effects and the choices kept in
// the settings.
#include "engine/VornixMisc.h"
#include "game/GameChoices.h"
#include "game/GameModel.h"
#include "game/GameWords.h"
#include "platform/IniFile.h"
#include "platform/Random.h"

#include <QtTest>
#include <deque>

namespace {

// Records what the model asks of its window.
class TFakeHost : public TGameHost
{
public:
    // Every sound name the model asks for, in order. Tests compare the whole list, so one extra or
    // one missing sound fails them.
    QStringList Sounds;

    // Overriding the host hook means no audio device is touched: the name is only recorded.
    void PlayGameSound(const QString& name) override { Sounds << name; }
};

// Finds a word's index in the English list by linear search. It returns -1 when the word is
// absent, so Place can stop the test and name the word.
int EnglishIndex(const QString& word)
{
    for (size_t i = 0; i < kEnglishWords.size(); ++i)
        if (QString::fromUtf16(kEnglishWords[i]) == word) return int(i);
    return -1;
}

// The same search over the Korean list, used by Place when the game is not English.
int KoreanIndex(const QString& word)
{
    for (size_t i = 0; i < kKoreanWords.size(); ++i)
        if (QString::fromUtf16(kKoreanWords[i]) == word) return int(i);
    return -1;
}

// A game whose generator answers from a script and whose clock stands at 09:05:03.
struct TGame
{
    // Declared before Model, so it exists when the model's constructor is handed its address.
    TFakeHost Host;
    // Scripted answers for the generator, taken from the front. Each Place call appends three of
    // them.
    std::deque<int> Draws;
    // Built after Host and Draws, which its constructor arguments and lambdas use.
    TGameModel Model;
    // The level-up notices the window would show, and the clocks while each is up.
    QList<int> Notices;
    // Timer state copied at the last level notice, so a test can check that both clocks were
    // stopped while the notice was up.
    TGameTimers TimersAtNotice;

    // Sets level, language and rotation, computes the intervals for that level, then starts the
    // game. Each test therefore begins on a running, empty board.
    explicit TGame(int level = 1, TRotation rot = TRotation::clockwise, bool english = true)
        : Model(
              &Host,
              [this](int n) {
                  // An empty script answers 0, so any draw a test does not script falls to the
                  // lowest value.
                  int v = 0;
                  if (!Draws.empty()) {
                      v = Draws.front();
                      Draws.pop_front();
                  }
                  // A scripted value the model could not have drawn aborts the run instead of
                  // silently giving a wrong board.
                  if (v >= n) qFatal("scripted draw %d out of range %d", v, n);
                  return v;
              },
              [] { return QTime(9, 5, 3); })
    {
        // GameLevel must be set before SetTimerInterval, because that call picks the intervals and
        // lifetime for the level.
        Model.GameLevel = level;
        Model.EnglishGame = english;
        // SetRotation also empties the board; the seeded-draw test relies on this between draws.
        Model.SetRotation(rot);
        Model.SetTimerInterval();
        Model.Start();
    }

    // One ProblemClock tick that places `word` at the first free slot from `slot`; `draw` is the
    // special draw (16: no special word).
    void Place(const QString& word, int slot, int draw = 16)
    {
        // Looks the word up in the list of the game's language. A word missing from it fails the
        // test before anything is queued.
        const int w = Model.EnglishGame ? EnglishIndex(word) : KoreanIndex(word);
        QVERIFY2(w >= 0, qPrintable(word));
        // The tick asks the generator in this order: the special draw, the word index, then the
        // zero-based slot. For example, Place("water", 4) queues {16, index of water, 3}.
        Draws.insert(Draws.end(), {draw, w, slot - 1});
        // The placing tick leaves the new word at age 0. Ageing is done only by ShowClockTimer, as
        // the age tests show.
        Model.ProblemClockTimer();
    }
    // Judges a word as the window does: each level reached is noticed, then judging goes on.
    TGameEvent Judge(const QString& typed)
    {
        // JudgeWord can stop at a level change and return LevelReached before judging the rest of
        // the board.
        TGameEvent event = Model.JudgeWord(typed);
        // A loop, because ResumeJudging may reach a further level. Each time, the new level and
        // the stopped timers are recorded as the window's notice would see them.
        while (event == TGameEvent::LevelReached) {
            Notices << Model.GameLevel;
            TimersAtNotice = Model.Timers();
            event = Model.ResumeJudging();
        }
        // The first event other than LevelReached, for instance GameOver after passing level
        // eight.
        return event;
    }
    // Each call is one ShowClockTimer tick: it ages the words, turns the face and counts down the
    // effects that run on the show clock.
    void Ticks(int n)
    {
        for (int k = 0; k < n; ++k)
            Model.ShowClockTimer();
    }
    // Slot of the yellow word, 0 when none.
    int YellowSlot() const
    {
        // Slots are numbered from 1 to kSlotCount. The first yellow slot found is returned, and
        // the special-draw test shows a second special word is not placed while one is pending.
        for (int i = 1; i <= kSlotCount; ++i)
            if (Model.Slot(i).Color == clYellow) return i;
        return 0;
    }
};

} // namespace

class TestGameModel : public QObject
{
    Q_OBJECT

private slots:
    // Fixed points per slot. PP(3) is (330,200), PP(9) is (130,200) and PP(12) is (230,100), which
    // puts the face centre at (230,200).
    void boardGeometry_data()
    {
        QTest::addColumn<TRotation>("rotation");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<QPoint>("pp");
        QTest::addColumn<QString>("number");
        struct Row
        {
            QPoint p, pp;
        };
        const Row cw[12] = {{{86, -149}, {280, 113}},  {{149, -86}, {317, 150}},  {{172, 0}, {330, 200}},
                            {{149, 86}, {317, 250}},   {{86, 149}, {280, 287}},   {{0, 179}, {230, 300}},
                            {{-86, 149}, {180, 287}},  {{-149, 86}, {143, 250}},  {{-172, 0}, {130, 200}},
                            {{-149, -86}, {143, 150}}, {{-86, -149}, {180, 113}}, {{0, -179}, {230, 100}}};
        // Clockwise, slot i sits at position i with caption i. For example, slot 3 has P (172,0)
        // and PP (330,200).
        for (int i = 1; i <= 12; ++i)
            QTest::addRow("clockwise %d", i)
                << TRotation::clockwise << i << cw[i - 1].p << cw[i - 1].pp << QString::number(i);
        // Counter-clockwise, slot i stands where the clockwise board has 14 - i; 13 shows as 1.
        for (int i = 1; i <= 12; ++i) {
            // For example, slot 2 takes the clockwise coordinates of 12 and shows "12", while slot
            // 12 takes those of 2 and shows "2".
            const int m = i == 1 ? 1 : 14 - i;
            QTest::addRow("counter-clockwise %d", i)
                << TRotation::CounterClockWise << i << cw[m - 1].p << cw[m - 1].pp << QString::number(m);
        }
        // A standing clock uses the clockwise layout.
        QTest::addRow("no rotation 6") << TRotation::NoRotation << 6 << cw[5].p << cw[5].pp << "6";
    }
    void boardGeometry()
    {
        QFETCH(TRotation, rotation);
        QFETCH(int, slot);
        QFETCH(QPoint, p);
        QFETCH(QPoint, pp);
        QFETCH(QString, number);
        // A fresh game has not ticked, so each slot still sits at the position carrying its own
        // number.
        TGame g(1, rotation);
        QCOMPARE(g.Model.P(slot), p);
        QCOMPARE(g.Model.PP(slot), pp);
        QCOMPARE(g.Model.Slot(slot).Caption, number);
        QCOMPARE(g.Model.SlotPosition(slot), slot);
    }

    // Each row gives where slot 1 stands after a number of ticks. Twelve positions wrap, so 12
    // ticks bring it back to 1 and 13 ticks to 2.
    void faceTurnsOnePositionPerTickUnlessRotationIsOff_data()
    {
        QTest::addColumn<TRotation>("rotation");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("positionOfSlot1");
        QTest::addRow("clockwise 1") << TRotation::clockwise << 1 << 2;
        QTest::addRow("clockwise 11") << TRotation::clockwise << 11 << 12;
        QTest::addRow("clockwise 12") << TRotation::clockwise << 12 << 1;
        QTest::addRow("clockwise 13") << TRotation::clockwise << 13 << 2;
        // Counter-clockwise, the position number also rises by one per tick: 3 ticks put slot 1 at
        // position 4.
        QTest::addRow("counter 3") << TRotation::CounterClockWise << 3 << 4;
        // With rotation off, the face never moves, however many ticks pass.
        QTest::addRow("no rotation") << TRotation::NoRotation << 5 << 1;
    }
    void faceTurnsOnePositionPerTickUnlessRotationIsOff()
    {
        QFETCH(TRotation, rotation);
        QFETCH(int, ticks);
        QFETCH(int, positionOfSlot1);
        TGame g(1, rotation);
        g.Ticks(ticks);
        QCOMPARE(g.Model.SlotPosition(1), positionOfSlot1);
        // The numbers stay with their slots.
        QCOMPARE(g.Model.Slot(1).Caption, QStringLiteral("1"));
    }

    void handsTurnWithTheDirectionAndCarryOver_data()
    {
        QTest::addColumn<TRotation>("rotation");
        QTest::addColumn<QPoint>("longHandAfterOneTurn");
        // Up is (230, 130); one sixtieth of a turn to either side after twelve ticks.
        QTest::addRow("clockwise") << TRotation::clockwise << QPoint(237, 130);
        QTest::addRow("counter-clockwise") << TRotation::CounterClockWise << QPoint(223, 130);
    }
    void handsTurnWithTheDirectionAndCarryOver()
    {
        QFETCH(TRotation, rotation);
        QFETCH(QPoint, longHandAfterOneTurn);
        TGame g(1, rotation);
        QCOMPARE(g.Model.LongHandEnd(), QPoint(230, 130));
        // The short hand points at the PP of the current position. It starts on position 1, with
        // figure frame 1.
        QCOMPARE(g.Model.ShortHandEnd(), g.Model.PP(1));
        QCOMPARE(g.Model.FigureFrame(), 1);
        // One tick moves the short hand to position 2 and the figure to frame 2.
        g.Ticks(1);
        QCOMPARE(g.Model.ShortHandEnd(), g.Model.PP(2));
        QCOMPARE(g.Model.FigureFrame(), 2);
        g.Ticks(10); // the short hand has drawn position 12; the long hand stays until the turn ends
        QCOMPARE(g.Model.ShortHandEnd(), g.Model.PP(12));
        QCOMPARE(g.Model.LongHandEnd(), QPoint(230, 130));
        // Tick 12 brings the short hand back to position 1. The long hand moves only on tick 13,
        // by one sixtieth of a turn.
        g.Ticks(1);
        QCOMPARE(g.Model.ShortHandEnd(), g.Model.PP(1));
        g.Ticks(1);
        QCOMPARE(g.Model.LongHandEnd(), longHandAfterOneTurn);

        // The next game of the run goes on from there.
        TGame next(1, rotation);
        // Copying Face carries the hands over, so the long hand keeps its place across the games
        // of one run.
        next.Model.Face = g.Model.Face;
        QCOMPARE(next.Model.LongHandEnd(), longHandAfterOneTurn);
    }

    // Each level's show-clock interval is 135 below the previous one (2065 down to 1120), and its
    // problem-clock interval is 240 below (2160 down to 480). Lifetime is in show-clock ticks;
    // quota is the number of words cleared before the level rises.
    void levelTiming_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("showClock");
        QTest::addColumn<int>("problemClock");
        QTest::addColumn<int>("lifetime");
        QTest::addColumn<int>("quota");
        QTest::newRow("1") << 1 << 2065 << 2160 << 32 << 22;
        QTest::newRow("2") << 2 << 1930 << 1920 << 28 << 22;
        QTest::newRow("3") << 3 << 1795 << 1680 << 24 << 30;
        QTest::newRow("4") << 4 << 1660 << 1440 << 20 << 30;
        QTest::newRow("5") << 5 << 1525 << 1200 << 18 << 35;
        QTest::newRow("6") << 6 << 1390 << 960 << 15 << 35;
        QTest::newRow("7") << 7 << 1255 << 720 << 13 << 35;
        QTest::newRow("8") << 8 << 1120 << 480 << 11 << 100;
    }
    void levelTiming()
    {
        QFETCH(int, level);
        TGame g(level);
        QTEST(g.Model.Timers().ShowClockInterval, "showClock");
        QTEST(g.Model.Timers().ProblemClockInterval, "problemClock");
        QTEST(g.Model.WordLifetime(), "lifetime");
        QTEST(g.Model.LevelQuota(), "quota");
        // Starting a game runs both clocks and leaves the pause timer off.
        QVERIFY(g.Model.Timers().ShowClock && g.Model.Timers().ProblemClock && !g.Model.Timers().PauseTimer);
    }

    // Levels 0, 9 and -1 have no row, so SetTimerInterval leaves level 3's timers and its lifetime
    // of 24 as they were.
    void levelOutsideTheTableChangesNothing()
    {
        TGame g(3);
        const TGameTimers before = g.Model.Timers();
        for (int level : {0, 9, -1}) {
            g.Model.GameLevel = level;
            g.Model.SetTimerInterval();
            QCOMPARE(g.Model.Timers(), before);
            QCOMPARE(g.Model.WordLifetime(), 24);
        }
    }

    // The colour follows the lifetime: blue from lifetime minus 6 and red from lifetime minus 3.
    // At level 1 (lifetime 32) that is 26 and 29; at level 8 (lifetime 11) it is 5 and 8. Text is
    // black on white and white otherwise.
    void wordAgesFromWhiteThroughBlueToRed_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("fontColor");
        QTest::newRow("1: 0") << 1 << 0 << clWhite << clBlack;
        QTest::newRow("1: 25") << 1 << 25 << clWhite << clBlack;
        QTest::newRow("1: 26") << 1 << 26 << clBlue << clWhite;
        QTest::newRow("1: 28") << 1 << 28 << clBlue << clWhite;
        QTest::newRow("1: 29") << 1 << 29 << clRed << clWhite;
        QTest::newRow("1: 32") << 1 << 32 << clRed << clWhite;
        QTest::newRow("8: 4") << 8 << 4 << clWhite << clBlack;
        QTest::newRow("8: 5") << 8 << 5 << clBlue << clWhite;
        QTest::newRow("8: 8") << 8 << 8 << clRed << clWhite;
    }
    void wordAgesFromWhiteThroughBlueToRed()
    {
        QFETCH(int, level);
        QFETCH(int, age);
        TGame g(level);
        // Place leaves the word at age 0, so after the ticks its age equals their count.
        g.Place("water", 4);
        g.Ticks(age);
        QCOMPARE(g.Model.Slot(4).Age, age);
        QCOMPARE(g.Model.Slot(4).Caption, QStringLiteral("water"));
        QTEST(g.Model.Slot(4).Color, "color");
        QTEST(g.Model.Slot(4).FontColor, "fontColor");
    }

    // Level 1's lifetime is 32: a word of age 32 still stands, and the 33rd tick removes it.
    void wordExpiresOneTickAfterItsLifetimeAndCostsALife()
    {
        TGame g(1);
        g.Place("water", 4);
        g.Ticks(32);
        // A game starts with 9 lives.
        QCOMPARE(g.Model.Lives(), 9);
        QVERIFY(g.Host.Sounds.isEmpty());
        g.Ticks(1);
        QCOMPARE(g.Model.Lives(), 8);
        // A freed slot has age -1 and shows its own number again on white.
        QCOMPARE(g.Model.Slot(4).Age, -1);
        QCOMPARE(g.Model.Slot(4).Caption, QStringLiteral("4"));
        QCOMPARE(g.Model.Slot(4).Color, clWhite);
        QCOMPARE(g.Host.Sounds, QStringList{"WRONGKEY"});
        QVERIFY(!g.Model.Over());
    }

    // At level 8 the lifetime is 11, so each word expires on its 12th tick. Eight expired words
    // leave one life.
    void lastLifeEndsTheGameAndLaterSlotsAreNotAged()
    {
        TGame g(8);
        for (int k = 0; k < 8; ++k) {
            g.Place("water", 1);
            g.Ticks(12);
        }
        QCOMPARE(g.Model.Lives(), 1);
        // Clock is placed one tick before green, so clock is the one that expires on the tick
        // taking the last life.
        g.Place("clock", 3);
        g.Ticks(1);
        g.Place("green", 5);
        g.Ticks(10); // clock is 11 ticks old, green 10
        const int handIndex = g.Model.HandIndex();
        const int frame = g.Model.FigureFrame();
        g.Host.Sounds.clear();
        g.Ticks(1);
        QCOMPARE(g.Model.Lives(), 0);
        QCOMPARE(g.Model.End(), TGameEnd::LivesOut);
        // Slot 5 was not aged on that tick, so ageing stops at the slot that ended the game. The
        // final loss plays no WRONGKEY.
        QCOMPARE(g.Model.Slot(5).Age, 10);
        QVERIFY(g.Host.Sounds.isEmpty());
        // All three timers are stopped when the game ends.
        QCOMPARE(g.Model.Timers().ShowClock || g.Model.Timers().ProblemClock || g.Model.Timers().PauseTimer, false);
        // The tick that ended the game moves neither the hands nor the figure.
        QCOMPARE(g.Model.HandIndex(), handIndex);
        QCOMPARE(g.Model.FigureFrame(), frame);
        // A tick or a word arriving late changes nothing.
        g.Ticks(1);
        g.Judge("green");
        QCOMPARE(g.Model.Slot(5).Age, 10);
        QCOMPARE(g.Model.GameScore(), 0);
    }

    // Each Place call draws slot 11. Taken slots are skipped forward, and slot 12 is followed by
    // slot 1.
    void wordGoesToTheFirstFreeSlotFromTheDrawnOne()
    {
        TGame g(1);
        g.Place("water", 11);
        g.Place("clock", 11);
        g.Place("green", 11);
        QCOMPARE(g.Model.Slot(11).Caption, QStringLiteral("water"));
        QCOMPARE(g.Model.Slot(12).Caption, QStringLiteral("clock"));
        QCOMPARE(g.Model.Slot(1).Caption, QStringLiteral("green")); // wraps around to the start
    }

    // Draw 0 hides words, 1 makes the clock dizzy only while it turns, 3 stops the clock and 4
    // teases. Draws 5 and 16 give no special word. Draw 2 is the sweep, tested further down.
    void specialDraw_data()
    {
        QTest::addColumn<TRotation>("rotation");
        QTest::addColumn<int>("draw");
        QTest::addColumn<TSpecialKind>("kind");
        QTest::newRow("0") << TRotation::clockwise << 0 << TSpecialKind::HideWords;
        QTest::newRow("1 turning") << TRotation::CounterClockWise << 1 << TSpecialKind::Dizzy;
        QTest::newRow("1 standing") << TRotation::NoRotation << 1 << TSpecialKind::None;
        QTest::newRow("3 standing") << TRotation::NoRotation << 3 << TSpecialKind::StopClock;
        QTest::newRow("4") << TRotation::clockwise << 4 << TSpecialKind::Tease;
        QTest::newRow("5") << TRotation::clockwise << 5 << TSpecialKind::None;
        QTest::newRow("16") << TRotation::clockwise << 16 << TSpecialKind::None;
    }
    void specialDraw()
    {
        QFETCH(TRotation, rotation);
        QFETCH(int, draw);
        QFETCH(TSpecialKind, kind);
        TGame g(1, rotation);
        g.Place("water", 2, draw);
        QCOMPARE(g.Model.SpecialKind(), kind);
        // The special word is placed yellow with black text; a draw giving no special word leaves
        // no yellow slot.
        QCOMPARE(g.YellowSlot(), kind == TSpecialKind::None ? 0 : 2);
        QCOMPARE(g.Model.Slot(2).FontColor, clBlack);
        // While one is pending no other special word comes.
        g.Place("clock", 3, 0);
        QCOMPARE(g.Model.Slot(3).Color, kind == TSpecialKind::None ? clYellow : clWhite);
    }

    // Seeding the program's own generator fixes the sequence of draws, so the set of kinds found
    // is repeatable.
    void seededDrawGivesEveryKindButDizzinessOnAStandingClock()
    {
        RandSeed(20261210);
        TFakeHost host;
        TGameModel model(&host); // the program's own generator
        model.SetRotation(TRotation::NoRotation);
        model.SetTimerInterval();
        model.Start();
        QSet<TSpecialKind> kinds;
        for (int k = 0; k < 2000; ++k) {
            model.ProblemClockTimer();
            if (model.SpecialKind() != TSpecialKind::None) kinds << model.SpecialKind();
            // Without this the board would fill after twelve draws and placing would stop.
            model.SetRotation(TRotation::NoRotation); // clear the board for the next draw
        }
        // Dizziness never appears on a standing clock, while the other four kinds do within 2000
        // draws.
        QCOMPARE(kinds, (QSet<TSpecialKind>{TSpecialKind::HideWords, TSpecialKind::Sweep, TSpecialKind::StopClock,
                                            TSpecialKind::Tease}));
    }

    // Twelve words fill every slot, so the thirteenth finds no free one.
    void fullBoardPlacesNothingAndDropsTheSpecialWord()
    {
        TGame g(1);
        for (int i = 1; i <= 12; ++i)
            g.Place("water", i);
        // Draw 2 would make a sweep word. With no free slot the word is not placed and no special
        // word is left pending.
        g.Place("clock", 5, 2);
        QCOMPARE(g.Model.SpecialKind(), TSpecialKind::None);
        QCOMPARE(g.YellowSlot(), 0);
        QCOMPARE(g.Model.Slot(5).Caption, QStringLiteral("water"));
        QCOMPARE(g.Model.Slot(5).Age, 0);
    }

    // Typed text is trimmed of spaces only. A match clears every slot holding the word, with one
    // sound and one score each. Text that reads as a number, decimal or with $, is ignored without
    // a sound, as is empty or blank text. Anything else is a miss and plays WRONGKEY.
    void judging_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("clearedWords"); // words gone from the board
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<int>("score");
        const QStringList none;
        QTest::newRow("word") << "water" << QStringList{"water"} << QStringList{"CORRECTKEY"} << 6;
        QTest::newRow("blanks around") << "  water   " << QStringList{"water"} << QStringList{"CORRECTKEY"} << 6;
        QTest::newRow("capital") << "Water" << none << QStringList{"WRONGKEY"} << 0;
        QTest::newRow("tab is no blank") << "water\t" << none << QStringList{"WRONGKEY"} << 0;
        QTest::newRow("two of a kind") << "glass" << QStringList{"glass", "glass"}
                                       << QStringList{"CORRECTKEY", "CORRECTKEY"} << 12;
        QTest::newRow("not shown") << "cheese" << none << QStringList{"WRONGKEY"} << 0;
        QTest::newRow("number") << "3" << none << none << 0;
        QTest::newRow("number in blanks") << " 12 " << none << none << 0;
        QTest::newRow("hexadecimal") << "$1F" << none << none << 0;
        // "-1" is not taken as a number, so it is judged as a word and missed.
        QTest::newRow("minus one is a word") << "-1" << none << QStringList{"WRONGKEY"} << 0;
        QTest::newRow("blanks only") << "   " << none << none << 0;
        QTest::newRow("empty") << "" << none << none << 0;
    }
    void judging()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, clearedWords);
        // The board holds glass at slots 2 and 7 and water at slot 3, so "glass" matches twice.
        TGame g(1);
        g.Place("glass", 2);
        g.Place("water", 3);
        g.Place("glass", 7);
        g.Judge(typed);
        QStringList left;
        // Collects the captions of occupied slots in slot order, to compare with the placed words
        // minus the cleared ones.
        for (int i = 1; i <= 12; ++i)
            if (g.Model.Slot(i).Age >= 0) left << g.Model.Slot(i).Caption;
        QStringList expectedLeft{"glass", "water", "glass"};
        for (const QString& w : clearedWords)
            expectedLeft.removeOne(w);
        QCOMPARE(left, expectedLeft);
        // ClearedCount counts each cleared slot, so the two glasses count 2.
        QCOMPARE(g.Model.ClearedCount(), int(clearedWords.size()));
        QTEST(g.Host.Sounds, "sounds");
        QTEST(g.Model.GameScore(), "score");
    }

    // Counter-clockwise, slot 3 shows 14 - 3 = 11 once cleared. The history line names the word
    // and the number the slot shows.
    void clearedSlotShowsItsNumberAndTheHistoryLine()
    {
        TGame g(1, TRotation::CounterClockWise);
        // The first history line holds the start message with the clock's time.
        QCOMPARE(g.Model.History()[0], QStringLiteral("09:05:03   버그수정 시작!!"));
        g.Place("water", 3);
        g.Place("clock", 1);
        g.Judge("water");
        g.Judge("clock");
        QCOMPARE(g.Model.Slot(3).Caption, QStringLiteral("11"));
        QCOMPARE(g.Model.Slot(3).Color, clWhite);
        const auto& h = g.Model.History();
        // Each new line enters at the bottom and pushes the others up. The start line, at the top,
        // is pushed out by the first new line.
        QCOMPARE(h[5], QStringLiteral("09:05:03  water->11"));
        QCOMPARE(h[6], QStringLiteral("09:05:03  clock->1"));
        QVERIFY(h[0].isEmpty()); // the start line has scrolled up and out of the first line
        QCOMPARE(h[4], QString());
    }

    // Nine cleared words pass through the seven lines, leaving only cleared-word lines; slot 3
    // shows "3" when clockwise.
    void historyKeepsTheLastSevenLines()
    {
        TGame g(1);
        for (int k = 0; k < 9; ++k) {
            g.Place("water", 3);
            g.Judge("water");
        }
        for (const QString& line : g.Model.History())
            QCOMPARE(line, QStringLiteral("09:05:03  water->3"));
    }

    // The score is the word's length plus a bonus that grows with the level: 1 at level 1, 3 at 2,
    // 4 at 3, 6 at 5, 8 at 6, 9 at 7 and 10 at 8. Length counts characters, so 쌀 at level 2 gives
    // 1 + 3 = 4.
    void scoreIsLevelBonusPlusLength_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("score");
        QTest::newRow("1 water") << 1 << true << "water" << 6;
        QTest::newRow("5 water") << 5 << true << "water" << 11;
        QTest::newRow("2 쌀") << 2 << false << "쌀" << 4;
        QTest::newRow("3 말썽꾸러기") << 3 << false << "말썽꾸러기" << 9;
        QTest::newRow("6 tremendous") << 6 << true << "tremendous" << 18;
        QTest::newRow("7 kiss") << 7 << true << "kiss" << 13;
        QTest::newRow("8 love") << 8 << true << "love" << 14;
    }
    void scoreIsLevelBonusPlusLength()
    {
        QFETCH(int, level);
        QFETCH(bool, english);
        QFETCH(QString, word);
        TGame g(level, TRotation::clockwise, english);
        g.Place(word, 6);
        g.Judge(word);
        QTEST(g.Model.GameScore(), "score");
    }

    // Level 1's quota is 22: the 22nd word still leaves the game at level 1, and the 23rd raises
    // it.
    void levelRisesWithTheWordAfterTheQuota()
    {
        TGame g(1);
        for (int k = 0; k < 22; ++k) {
            g.Place("water", 1);
            g.Judge("water");
        }
        QVERIFY(g.Notices.isEmpty());
        g.Place("water", 1);
        // Strange goes to slot 2, since slot 1 is taken, and ages 5 ticks to show that ages
        // survive the level change.
        g.Place("strange", 1);
        g.Ticks(5);
        g.Judge("water");
        QCOMPARE(g.Notices, QList<int>{2});
        // Both clocks were stopped while the notice was up.
        QCOMPARE(g.TimersAtNotice.ShowClock || g.TimersAtNotice.ProblemClock, false);
        QCOMPARE(g.Model.GameLevel, 2);
        // The cleared count starts again from zero at the new level.
        QCOMPARE(g.Model.ClearedCount(), 0);
        QCOMPARE(g.Model.Timers().ShowClockInterval, 1930);
        QCOMPARE(g.Model.WordLifetime(), 28);
        QVERIFY(g.Model.Timers().ShowClock && g.Model.Timers().ProblemClock && !g.Model.Timers().PauseTimer);
        QCOMPARE(g.Model.Slot(2).Age, 5); // the words on the board keep their ages
        // All 23 words scored at level 1's bonus: 23 × (1 + 5) = 138.
        QCOMPARE(g.Model.GameScore(), 23 * 6);
    }

    void judgingWaitsForTheNoticeThenClearsTheOtherSlots()
    {
        TGame g(1);
        for (int k = 0; k < 22; ++k) {
            g.Place("water", 1);
            g.Judge("water");
        }
        g.Place("glass", 3);
        g.Place("glass", 3);
        g.Host.Sounds.clear();
        // The first "glass" reaches level 2: the model returns before the second is judged.
        QCOMPARE(g.Model.JudgeWord("glass"), TGameEvent::LevelReached);
        QCOMPARE(g.Model.GameLevel, 2);
        QCOMPARE(g.Host.Sounds, QStringList{"CORRECTKEY"});
        QCOMPARE(g.Model.Slot(3).Age, -1);
        QCOMPARE(g.Model.Slot(4).Caption, QStringLiteral("glass"));
        QCOMPARE(g.Model.Timers().ShowClock || g.Model.Timers().ProblemClock, false);
        QCOMPARE(g.Model.GameScore(), 23 * 6);
        // Nothing is judged while the notice is up.
        QCOMPARE(g.Model.JudgeWord("water"), TGameEvent::None);
        QCOMPARE(g.Host.Sounds.size(), 1);
        // After it the new level starts and the second slot scores at its bonus.
        QCOMPARE(g.Model.ResumeJudging(), TGameEvent::None);
        QCOMPARE(g.Model.Slot(4).Age, -1);
        QCOMPARE(g.Model.ClearedCount(), 1);
        QCOMPARE(g.Model.GameScore(), 23 * 6 + 3 + 5);
        QCOMPARE(g.Host.Sounds, (QStringList{"CORRECTKEY", "CORRECTKEY"}));
        QVERIFY(g.Model.Timers().ShowClock && g.Model.Timers().ProblemClock);
        // A second call with nothing waiting scores nothing.
        QCOMPARE(g.Model.ResumeJudging(), TGameEvent::None); // nothing waits any more
        QCOMPARE(g.Model.GameScore(), 23 * 6 + 3 + 5);
    }

    void lastLifeLostIsTheTicksGameOver()
    {
        TGame g(8);
        g.Place("water", 1);
        TGameEvent last = TGameEvent::None;
        // Each life runs lifetime + 1 ticks, which expires the word, then places a new one. The
        // loop stops at the first event that is not None.
        for (int life = 0; life < kStartLives && last == TGameEvent::None; ++life) {
            for (int t = 0; t <= g.Model.WordLifetime() && last == TGameEvent::None; ++t)
                last = g.Model.ShowClockTimer();
            g.Place("water", 1);
        }
        // The tick that took the last life is the one that returns GameOver.
        QCOMPARE(last, TGameEvent::GameOver);
        QCOMPARE(g.Model.End(), TGameEnd::LivesOut);
        QCOMPARE(g.Model.Lives(), 0);
        QCOMPARE(g.Model.ShowClockTimer(), TGameEvent::None); // it ends once
    }

    // Level 8's quota is 100, so the 101st cleared word passes it.
    void passingLevelEightEndsTheGameWithoutANotice()
    {
        TGame g(8);
        for (int k = 0; k < 100; ++k) {
            g.Place("water", 1);
            g.Judge("water");
        }
        QVERIFY(!g.Model.Over());
        g.Place("glass", 1);
        g.Place("glass", 1);
        g.Host.Sounds.clear();
        // Passing level 8 returns GameOver, sets the level to 9 and the end to AllLevels, and
        // shows no notice.
        QCOMPARE(g.Judge("glass"), TGameEvent::GameOver);
        QCOMPARE(g.Model.End(), TGameEnd::AllLevels);
        QCOMPARE(g.Model.GameLevel, 9);
        QVERIFY(g.Notices.isEmpty());
        QCOMPARE(g.Model.Slot(2).Caption, QStringLiteral("glass")); // judging stopped at the first
        QCOMPARE(g.Host.Sounds, QStringList{"CORRECTKEY"});
        QCOMPARE(g.Model.Timers().ShowClock || g.Model.Timers().ProblemClock, false);
    }

    // The kind is the special draw number. The sweep text ends in a blank, and the comparison
    // keeps it.
    void specialWordAnnouncesItsEffect_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("hide words") << 0 << QStringLiteral("깨비의 심술 - 시간표시 감추기");
        QTest::newRow("dizzy") << 1 << QStringLiteral("깨비의 심술 - 어지럽게 하기");
        QTest::newRow("sweep, a blank at the end") << 2 << QStringLiteral("깨비가 화면을 깨끗하게 청소했습니다. ");
        QTest::newRow("stop the clock") << 3 << QStringLiteral("깨비가 시계에서 건전지를 빼서 장난중...");
        QTest::newRow("tease") << 4 << QStringLiteral("깨비의 장난 - 메롱~~");
    }
    void specialWordAnnouncesItsEffect()
    {
        QFETCH(int, kind);
        TGame g(1);
        g.Place("water", 4, kind);
        // The status text stays empty until the special word is typed.
        QVERIFY(g.Model.StatusText().isEmpty());
        g.Judge("water");
        QTEST(g.Model.StatusText(), "text");
        QVERIFY(g.Model.EffectActive());
        // The special word scores like any other: 1 + 5 = 6 at level 1.
        QCOMPARE(g.Model.Slot(4).Color, clWhite);
        QCOMPARE(g.Model.GameScore(), 6);
        // Six ticks of the clock that runs during the effect end it.
        for (int t = 0; t < 6; ++t) {
            QVERIFY(g.Model.EffectActive());
            // The stopped clock's effect runs on the pause timer, so its ticks are counted there.
            if (TSpecialKind(kind) == TSpecialKind::StopClock)
                g.Model.PauseTimerTimer();
            else
                g.Model.ShowClockTimer();
        }
        QVERIFY(!g.Model.EffectActive());
        QCOMPARE(g.Model.SpecialKind(), TSpecialKind::None);
        QVERIFY(g.Model.StatusText().isEmpty());
        // The interval returns to level 1's value, undoing dizziness's 300.
        QCOMPARE(g.Model.Timers().ShowClockInterval, 2065);
        QVERIFY(g.Model.Timers().ShowClock && g.Model.Timers().ProblemClock && !g.Model.Timers().PauseTimer);
    }

    void hiddenWordsCannotBeReadButNumbersCan()
    {
        // Hiding words sets each word's text colour to its background colour, while cleared slots
        // show their numbers in black.
        TGame g(8);
        g.Place("clock", 2);
        g.Ticks(3);
        g.Place("water", 4, 0);
        g.Judge("water");
        // Clock, 3 ticks old at level 8, is still white, so its hidden text is white too.
        QCOMPARE(g.Model.Slot(2).FontColor, clWhite);
        QCOMPARE(g.Model.Slot(4).FontColor, clBlack);
        g.Ticks(2); // the hidden word turns blue underneath and stays unreadable
        QCOMPARE(g.Model.Slot(2).Color, clBlue);
        QCOMPARE(g.Model.Slot(2).FontColor, clBlue);
        g.Place("green", 7); // placed during the effect: hidden too
        QCOMPARE(g.Model.Slot(7).FontColor, clWhite);
        // 2 + 4 = 6 ticks end the effect. Clock is now 9 ticks old and red, and readable again in
        // white.
        g.Ticks(4);
        QVERIFY(!g.Model.EffectActive());
        QCOMPARE(g.Model.Slot(2).Color, clRed);
        QCOMPARE(g.Model.Slot(2).FontColor, clWhite);
        QCOMPARE(g.Model.Slot(7).FontColor, clBlack);
    }

    void dizzinessSpinsTheClockAndLevelUpSlowsItAtOnce()
    {
        TGame g(1);
        g.Place("water", 4, 1);
        g.Judge("water");
        // Dizziness sets the show clock to 300 while the problem clock keeps 2160.
        QCOMPARE(g.Model.Timers().ShowClockInterval, 300);
        QCOMPARE(g.Model.Timers().ProblemClockInterval, 2160);
        for (int k = 0; k < 22; ++k) {
            g.Place("clock", 1);
            g.Judge("clock");
        }
        // 1 + 22 = 23 cleared words pass level 1's quota of 22.
        QCOMPARE(g.Model.GameLevel, 2);
        // The level change sets level 2's interval at once, although the effect has not ended.
        QCOMPARE(g.Model.Timers().ShowClockInterval, 1930);
        // No ticks passed earlier, so the effect ends on its sixth tick, just after the level
        // change.
        g.Ticks(5);
        QVERIFY(g.Model.EffectActive());
        g.Ticks(1);
        QVERIFY(!g.Model.EffectActive());
    }

    void sweepClearsTheBoardWithoutCostOrGain()
    {
        TGame g(1);
        // Eleven clocks fill slots 1 to 11, and the sweep word takes slot 12.
        for (int i = 1; i <= 11; ++i)
            g.Place("clock", i);
        g.Place("water", 12, 2);
        g.Ticks(3);
        g.Judge("water");
        for (int i = 1; i <= 12; ++i) {
            QCOMPARE(g.Model.Slot(i).Age, -1);
            QCOMPARE(g.Model.Slot(i).Caption, QString::number(i));
            QCOMPARE(g.Model.Slot(i).Color, clWhite);
        }
        // Swept words cost no life and add nothing to score or count: only the special word
        // counts, with 6 points.
        QCOMPARE(g.Model.Lives(), 9);
        QCOMPARE(g.Model.ClearedCount(), 1);
        QCOMPARE(g.Model.GameScore(), 6);
    }

    void pauseStopsTheClockButNotTheTyping()
    {
        TGame g(1);
        g.Place("clock", 2);
        // Draw 3 on water means judging it stops both clocks and runs the pause timer instead.
        g.Place("water", 4, 3);
        g.Judge("water");
        QCOMPARE(g.Model.Timers().ShowClock || g.Model.Timers().ProblemClock, false);
        QVERIFY(g.Model.Timers().PauseTimer);
        g.Judge("clock");
        // Clock is still judged during the pause: 6 + 6 = 12.
        QCOMPARE(g.Model.GameScore(), 12);
        for (int t = 0; t < 5; ++t)
            g.Model.PauseTimerTimer();
        QVERIFY(g.Model.Timers().PauseTimer);
        // The sixth pause tick ends the effect and restarts both clocks.
        g.Model.PauseTimerTimer();
        QVERIFY(!g.Model.Timers().PauseTimer && g.Model.Timers().ShowClock && g.Model.Timers().ProblemClock);
    }

    void levelUpDuringThePauseRestartsTheClockAndBothTimersCount()
    {
        TGame g(1);
        // Twenty-one words plus the special word make 22, one short of level 1's quota.
        for (int k = 0; k < 21; ++k) {
            g.Place("clock", 1);
            g.Judge("clock");
        }
        g.Place("water", 4, 3);
        g.Judge("water"); // the 22nd word starts the pause
        g.Model.PauseTimerTimer();
        g.Place("clock", 1);
        g.Judge("clock"); // the 23rd raises the level
        QCOMPARE(g.Model.GameLevel, 2);
        // The level change restarts both clocks while the pause timer still runs.
        QVERIFY(g.Model.Timers().ShowClock && g.Model.Timers().ProblemClock && g.Model.Timers().PauseTimer);
        // The effect counts ticks of either timer: the pause tick before the level change plus
        // four here make five, and the next show tick is the sixth.
        g.Model.ShowClockTimer();
        g.Model.PauseTimerTimer();
        g.Model.ShowClockTimer();
        g.Model.PauseTimerTimer();
        QVERIFY(g.Model.EffectActive());
        g.Model.ShowClockTimer();
        QVERIFY(!g.Model.EffectActive());
        QVERIFY(!g.Model.Timers().PauseTimer);
    }

    void expiredSpecialWordIsLostWithALife()
    {
        // At level 8 the lifetime is 11, so the special word expires on its 12th tick.
        TGame g(8);
        g.Place("water", 4, 3);
        g.Ticks(11);
        QCOMPARE(g.YellowSlot(), 4); // a yellow word keeps its colour as it ages
        g.Ticks(1);
        QCOMPARE(g.Model.Lives(), 8);
        // The pending special kind is dropped with the word, so no effect starts and no status
        // text appears.
        QCOMPARE(g.Model.SpecialKind(), TSpecialKind::None);
        QCOMPARE(g.YellowSlot(), 0);
        QVERIFY(!g.Model.EffectActive());
        QVERIFY(g.Model.StatusText().isEmpty());
        QVERIFY(g.Model.Timers().ShowClock && !g.Model.Timers().PauseTimer);
    }

    void soundOffPlaysNothing()
    {
        TGame g(1);
        // SoundOff silences the correct, wrong and expiry sounds, but lives are still lost: 33
        // ticks expire clock at level 1.
        g.Model.SoundOff = true;
        g.Place("water", 4);
        g.Judge("water");
        g.Judge("cheese");
        g.Place("clock", 5);
        g.Ticks(33);
        QCOMPARE(g.Model.Lives(), 8);
        QVERIFY(g.Host.Sounds.isEmpty());
    }

    // The choices live in the clock section. A missing file gives speaker on, level 0, Korean and
    // clockwise. Rotation 1 is counter-clockwise and 2 is standing. Values out of range fall back
    // to these defaults.
    void storedChoices_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("speakerOff");
        QTest::addColumn<int>("level");
        QTest::addColumn<TGameLanguage>("language");
        QTest::addColumn<TRotation>("rotation");
        const TGameLanguage korean = TGameLanguage::Korean, english = TGameLanguage::English;
        const TRotation clockwise = TRotation::clockwise, still = TRotation::NoRotation;
        QTest::newRow("no file") << QString() << false << 0 << korean << clockwise;
        QTest::newRow("stored") << "[clock]\nspeaker_off=1\nstart_level=4\nLanguage=1\nrotation=2\n"
                                << true << 4 << english << still;
        QTest::newRow("counter-clockwise") << "[clock]\nrotation=1\n"
                                           << false << 0 << korean << TRotation::CounterClockWise;
        // start_level 8, Language 2 and rotation 3 are out of range, so each falls back to its
        // default.
        QTest::newRow("out of range") << "[clock]\nstart_level=8\nLanguage=2\nrotation=3\n"
                                      << false << 0 << korean << clockwise;
        QTest::newRow("negative") << "[Clock]\nSTART_LEVEL=-1\nlanguage=-1\nRotation=-1\n"
                                  << false << 0 << korean << clockwise;
        // Each unreadable value falls back on its own; Language=1 in the same file is still read.
        QTest::newRow("not numbers") << "[clock]\nstart_level=two\nrotation=\nLanguage=1\n"
                                     << false << 0 << english << clockwise;
        // Level 7, language 1 and rotation 2 are the highest values kept.
        QTest::newRow("last items") << "[clock]\nstart_level=7\nLanguage=1\nrotation=2\n"
                                    << false << 7 << english << still;
    }
    void storedChoices()
    {
        QFETCH(QString, ini);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zavlin.ini");
        // A null ini means no file is written, so TIniFile opens a path that does not exist.
        if (!ini.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini.toUtf8());
        }
        TIniFile file(path);
        const TGameChoices c = ReadGameChoices(file);
        QTEST(c.SpeakerOff, "speakerOff");
        QTEST(c.StartLevel, "level");
        QTEST(c.Language, "language");
        QTEST(c.Rotation, "rotation");
    }

    void choicesAreWrittenInTheirOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zavlin.ini");
        {
            // The block destroys the file object before the text is read back; the expected lines
            // assume they are on disk by then.
            TIniFile file(path);
            // The fields in order: SpeakerOff, StartLevel, Language, Rotation.
            WriteGameChoices(file, TGameChoices{true, 4, TGameLanguage::English, TRotation::NoRotation});
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Empty lines are skipped, so only the section header and the keys, in the order written,
        // are compared.
        QCOMPARE(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"[clock]", "speaker_off=1", "start_level=4", "Language=1", "rotation=2"}));
    }
};

// Creates a test main without a GUI application, since the model needs no window.
QTEST_GUILESS_MAIN(TestGameModel)
#include "tst_gamemodel.moc"
