// Keyboard practice without its window: problem pickers, what a problem lights, judging of key releases,
// the wrong-answer skip, sounds and the right/wrong lamp.
#include "platform/Clock.h"
#include "platform/Random.h"
#include "screens/KeyPractice.h"
#include "tests/support/UsKeys.h"

#include <QtTest>

#include <deque>
#include <set>

using namespace KeyArray;

namespace {
// Values of the Windows virtual-key codes of the same names; Shift is written as 16 inline below.
constexpr int VK_SPACE = 32, VK_RETURN = 13, VK_ESCAPE = 27, VK_LEFT = 37, VK_CONTROL = 17;

// Duplicate characters collapse, so the set's size is the number of distinct keys.
std::set<int> KeysOf(const QString& us)
{
    std::set<int> keys;
    for (QChar c : us)
        keys.insert(KeyOfUs(c));
    return keys;
}

// Types the problem as a person would: Shift down first when needed, released last.
TJudgement TypeProblem(TKeyPractice& p)
{
    // Shift is reported in the release's modifiers exactly when the problem needs it, and only the
    // problem key's judgement is returned, not that of Shift's release.
    const int key = p.ProblemKey;
    if (p.ShiftNeeded) p.KeyDown(16);
    p.KeyDown(key);
    const TJudgement j = p.KeyUp(key, p.ShiftNeeded ? unsigned(kmShift) : 0u);
    if (p.ShiftNeeded) p.KeyUp(16, 0);
    return j;
}

// A random source that answers from a script, then fails the test.
struct TScript
{
    std::deque<int> Answers;
    // Ranges records the range of every draw, so a test can check how many draws were made and
    // over how many choices.
    std::vector<int> Ranges;
    int operator()(int range)
    {
        Ranges.push_back(range);
        // An empty script only warns and answers 0, so the code under test keeps running.
        if (Answers.empty()) {
            qWarning("the script ran out");
            return 0;
        }
        const int a = Answers.front();
        Answers.pop_front();
        return a;
    }
};
} // namespace

class TestKeyPractice : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function; reseeding makes the default random draws repeat from run to
    // run.
    void init() { RandSeed(20261210); }

    // "always": keys asked with Shift every time; "coin": keys asked with and without Shift; the rest never
    // with Shift.
    void pickersDrawTheirKeysAndShift_data()
    {
        QTest::addColumn<TKeyLanguage>("language");
        QTest::addColumn<TPracticePosition>("position");
        QTest::addColumn<QString>("candidates");
        QTest::addColumn<QString>("always");
        QTest::addColumn<QString>("coin");
        QTest::newRow("home row 2-set") << TKeyLanguage::kl2Set << TPracticePosition::HomeRow << "ASDFJKL"
                                        << ""
                                        << "";
        QTest::newRow("home row 3-90") << TKeyLanguage::kl390 << TPracticePosition::HomeRow << "ASDFJKL;"
                                       << ""
                                       << "";
        QTest::newRow("left upper 2-set") << TKeyLanguage::kl2Set << TPracticePosition::LeftUpper << "QWER"
                                          << ""
                                          << "QWER";
        QTest::newRow("left upper English") << TKeyLanguage::klEnglish << TPracticePosition::LeftUpper << "QWER"
                                            << ""
                                            << "";
        QTest::newRow("left upper final") << TKeyLanguage::klFinal << TPracticePosition::LeftUpper << "QWER"
                                          << ""
                                          << "";
        QTest::newRow("left lower") << TKeyLanguage::kl2Set << TPracticePosition::LeftLower << "ZXCV"
                                    << ""
                                    << "";
        QTest::newRow("right upper 2-set") << TKeyLanguage::kl2Set << TPracticePosition::RightUpper << "UIOP"
                                           << ""
                                           << "OP";
        QTest::newRow("right upper 3-90") << TKeyLanguage::kl390 << TPracticePosition::RightUpper << "UIOP"
                                          << ""
                                          << "";
        QTest::newRow("right lower 2-set") << TKeyLanguage::kl2Set << TPracticePosition::RightLower << "BNM"
                                           << ""
                                           << "";
        QTest::newRow("right lower final") << TKeyLanguage::klFinal << TPracticePosition::RightLower << "BNM/"
                                           << ""
                                           << "";
        QTest::newRow("index rest 2-set") << TKeyLanguage::kl2Set << TPracticePosition::IndexRest << "TGYH"
                                          << ""
                                          << "T";
        QTest::newRow("index rest 3-90") << TKeyLanguage::kl390 << TPracticePosition::IndexRest << "TGYH56'"
                                         << ""
                                         << "";
        // The all-keys candidates are the union of the five area pickers, and its coin keys
        // QWEROPT are the union of the left upper, right upper and index rest coins.
        QTest::newRow("all 2-set") << TKeyLanguage::kl2Set << TPracticePosition::AllKeys << "ASDFJKLQWERZXCVUIOPBNMTGYH"
                                   << ""
                                   << "QWEROPT";
        QTest::newRow("all English") << TKeyLanguage::klEnglish << TPracticePosition::AllKeys
                                     << "ASDFJKLQWERZXCVUIOPBNMTGYH"
                                     << ""
                                     << "";
        // 3-90 all keys adds semicolon, slash, quote and every digit to the 2-set list.
        QTest::newRow("all 3-90") << TKeyLanguage::kl390 << TPracticePosition::AllKeys
                                  << "ASDFJKL;QWERZXCVUIOPBNM/TGYH56'90123478"
                                  << ""
                                  << "";
        QTest::newRow("numbers 2-set") << TKeyLanguage::kl2Set << TPracticePosition::Numbers << "1234567890"
                                       << ""
                                       << "";
        // The 3-90 numbers sit on ten letter and punctuation keys that always need Shift, matching
        // the digit captions on U I O, J K L and N M comma period.
        QTest::newRow("numbers 3-90") << TKeyLanguage::kl390 << TPracticePosition::Numbers << "UIOJKLNM,."
                                      << "UIOJKLNM,."
                                      << "";
        QTest::newRow("numbers final") << TKeyLanguage::klFinal << TPracticePosition::Numbers << "YUIOPHJKL;"
                                       << "YUIOPHJKL;"
                                       << "";
        // The six digit-row keys among the 2-set symbols are always shifted; period, slash, quote,
        // bracket and comma never are.
        QTest::newRow("symbols 2-set") << TKeyLanguage::kl2Set << TPracticePosition::Symbols << "1968./3'2],"
                                       << "196832"
                                       << "";
        QTest::newRow("symbols English") << TKeyLanguage::klEnglish << TPracticePosition::Symbols << "1968./3'2],"
                                         << "196832"
                                         << "";
        QTest::newRow("symbols 3-90") << TKeyLanguage::kl390 << TPracticePosition::Symbols << "24590=TYP]GH;B"
                                      << "24590=TYP]GH;B"
                                      << "";
        QTest::newRow("symbols final") << TKeyLanguage::klFinal << TPracticePosition::Symbols << "6789-=\\[]'BNM/0"
                                       << "6789-=\\[]'BNM/0"
                                       << "";
        QTest::newRow("3-set top row") << TKeyLanguage::klFinal << TPracticePosition::ThreeSetTopRow << "90123478"
                                       << ""
                                       << "";
        // These twelve keys are the caps the 3-90 Shift setup relabels.
        QTest::newRow("3-90 Shift") << TKeyLanguage::kl390 << TPracticePosition::Shift390 << "1QWEASDFZXCV"
                                    << "1QWEASDFZXCV"
                                    << "";
        QTest::newRow("final group 1") << TKeyLanguage::klFinal << TPracticePosition::FinalShiftRow1 << "12345"
                                       << "12345"
                                       << "";
        QTest::newRow("final group 2") << TKeyLanguage::klFinal << TPracticePosition::FinalShiftRow2 << "QWERT"
                                       << "QWERT"
                                       << "";
        QTest::newRow("final group 3") << TKeyLanguage::klFinal << TPracticePosition::FinalShiftRow3 << "ASDFG"
                                       << "ASDFG"
                                       << "";
        QTest::newRow("final group 4") << TKeyLanguage::klFinal << TPracticePosition::FinalShiftRow4 << "ZXCVB"
                                       << "ZXCVB"
                                       << "";
    }
    // Three thousand answered problems check each draw against the columns: always a candidate,
    // never the previous key, Shift as listed and the Shift label shown exactly when Shift is
    // needed; typing each answer right moves to the next problem.
    void pickersDrawTheirKeysAndShift()
    {
        QFETCH(TKeyLanguage, language);
        QFETCH(TPracticePosition, position);
        QFETCH(QString, candidates);
        QFETCH(QString, always);
        QFETCH(QString, coin);
        const std::set<int> keys = KeysOf(candidates), shifted = KeysOf(always), either = KeysOf(coin);
        TKeyPractice p;
        p.Configure(language, position, true, false);
        p.GoProblem();
        std::map<int, int> seen, seenShifted;
        int previous = -1;
        for (int i = 0; i < 3000; ++i) {
            const int key = p.ProblemKey;
            QVERIFY2(keys.count(key), qPrintable(QStringLiteral("key %1 is no candidate").arg(key)));
            QVERIFY(key != previous);
            ++seen[key];
            if (p.ShiftNeeded) ++seenShifted[key];
            if (shifted.count(key))
                QVERIFY(p.ShiftNeeded);
            else if (!either.count(key))
                QVERIFY(!p.ShiftNeeded);
            QCOMPARE(p.ShiftLabelVisible, p.ShiftNeeded);
            previous = key;
            QCOMPARE(TypeProblem(p), TJudgement::Right);
        }
        // Every candidate must turn up, and each coin key must appear both with and without Shift.
        QCOMPARE(seen.size(), keys.size());
        for (int key : either) {
            QVERIFY(seenShifted[key] > 0);
            QVERIFY(seenShifted[key] < seen[key]);
        }
    }

    // With X forced as the previous key before every draw, X must never come, and Z, C and V must
    // each land within 200 of 2000 out of 6000.
    void theOtherKeysAreEquallyLikely()
    {
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::LeftLower, true, false); // left lower: Z X C V
        std::map<int, int> count;
        const int runs = 6000;
        for (int i = 0; i < runs; ++i) {
            p.PrevProblemKey = 'X';
            p.GoProblem();
            ++count[p.ProblemKey];
        }
        QCOMPARE(count.count('X'), size_t(0));
        for (int key : {'Z', 'C', 'V'})
            QVERIFY2(qAbs(count[key] - runs / 3) < runs / 30, qPrintable(QString::number(count[key])));
    }

    void onlyTheAcceptedAttemptsCoinCounts()
    {
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::LeftUpper, true,
                    false); // 2-set left upper: Q W E R with a coin
        // The lambda holds a shared pointer, so the test still reads the same script after handing
        // the lambda over.
        auto script = std::make_shared<TScript>();
        p.SetRandomSource([script](int range) { return (*script)(range); });
        p.PrevProblemKey = 'Q';
        script->Answers = {0, 1, 1, 0}; // Q (the last problem) with Shift, then W without
        // Draws come in pairs of a key over 4 and a coin over 2: Q with Shift is drawn first and
        // rejected as the last problem, then W with coin 0; ShiftNeeded follows only the second
        // pair, and the rejected key still costs both draws.
        p.GoProblem();
        QCOMPARE(p.ProblemKey, int('W'));
        QCOMPARE(p.ShiftNeeded, false);
        QCOMPARE(script->Ranges, (std::vector<int>{4, 2, 4, 2}));
    }

    void shiftedProblemShowsItsJamoAndTheOtherShift()
    {
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::LeftUpper, true, false);
        auto script = std::make_shared<TScript>();
        p.SetRandomSource([script](int range) { return (*script)(range); });
        script->Answers = {0, 1}; // Q with Shift
        p.GoProblem();
        QCOMPARE(p.ProblemKey, int('Q'));
        QVERIFY(p.ShiftNeeded);
        QCOMPARE(p.Caps.Cap('Q').Caption, QStringLiteral("ㅃ"));
        QCOMPARE(p.ExLabelCaption, QStringLiteral("ㅃ"));
        QCOMPARE(p.Caps.Cap('Q').Color, kProblemColor);
        QCOMPARE(p.Caps.RShift.Color, kProblemColor); // Q is a left-hand key
        QCOMPARE(p.Caps.LShift.Color, kNeutralColor);
        QVERIFY(p.ShiftLabelVisible);
        QCOMPARE(p.FingerName, QStringLiteral("Left4"));
        QVERIFY(p.Fingers[Left4].Down);
        QCOMPARE(p.Fingers[Left4].Color, kFingerLitColor);

        // These answers feed the draw that the right answer inside TypeProblem triggers.
        script->Answers = {1, 0}; // W plain: Q keeps its ㅃ until asked again
        QCOMPARE(TypeProblem(p), TJudgement::Right);
        QCOMPARE(p.ProblemKey, int('W'));
        QCOMPARE(p.Caps.Cap('Q').Caption, QStringLiteral("ㅃ"));
        // The answered Q drops back to the practice colour but keeps its shifted caption; W's
        // finger is Left3, so Left4 rises and loses its light.
        QCOMPARE(p.Caps.Cap('Q').Color, kPracticeColor);
        QCOMPARE(p.Caps.RShift.Color, kNeutralColor);
        QVERIFY(!p.ShiftLabelVisible);
        QCOMPARE(p.FingerName, QStringLiteral("Left3"));
        QVERIFY(!p.Fingers[Left4].Down);
        QCOMPARE(p.Fingers[Left4].Color, kFingerColor);

        script->Answers = {0, 0}; // Q plain
        QCOMPARE(TypeProblem(p), TJudgement::Right);
        QCOMPARE(p.Caps.Cap('Q').Caption, QStringLiteral("ㅂ"));
        QCOMPARE(p.ExLabelCaption, QStringLiteral("ㅂ"));
    }

    // U is the first 3-90 number candidate, so index 0 picks it; it carries the 7 caption, needs
    // Shift, lights the left Shift as a right-hand key, and its finger 4 is named Right1.
    void number7Of390IsUWithTheLeftShift()
    {
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl390, TPracticePosition::Numbers, true, false);
        auto script = std::make_shared<TScript>();
        p.SetRandomSource([script](int range) { return (*script)(range); });
        script->Answers = {0};
        p.GoProblem();
        QCOMPARE(p.ProblemKey, int('U'));
        QCOMPARE(p.ExLabelCaption, QStringLiteral("7"));
        QVERIFY(p.ShiftNeeded);
        QCOMPARE(p.Caps.LShift.Color, kProblemColor);
        QCOMPARE(p.Caps.RShift.Color, kNeutralColor);
        QCOMPARE(p.FingerName, QStringLiteral("Right1"));
    }

    void labelSitsLowForALowCaption_data()
    {
        QTest::addColumn<TPracticePosition>("position");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bottom");
        QTest::newRow("group 3: A") << TPracticePosition::FinalShiftRow3 << 0 << "ㄷ" << true;
        QTest::newRow("group 3: G") << TPracticePosition::FinalShiftRow3 << 4 << "ㅒ" << false;
        QTest::newRow("group 4: Z") << TPracticePosition::FinalShiftRow4 << 0 << "ㅊ" << true;
        QTest::newRow("group 4: B") << TPracticePosition::FinalShiftRow4 << 4 << "?" << false;
    }
    // The random source answers the same index for every draw, choosing the group's first or fifth
    // key; ExLabelBottom follows the cap's alignment, which puts A and Z at the bottom and G and B
    // in the middle.
    void labelSitsLowForALowCaption()
    {
        QFETCH(TPracticePosition, position);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(bool, bottom);
        TKeyPractice p;
        p.Configure(TKeyLanguage::klFinal, position, true, false);
        p.SetRandomSource([index](int) { return index; });
        p.GoProblem();
        QCOMPARE(p.ExLabelCaption, caption);
        QCOMPARE(p.ExLabelBottom, bottom);
    }

    // Turning the key guide off on a practice that already shows a lit finger must clear every
    // highlight, while the label still takes the problem cap's caption and the Shift label stays,
    // because every group 3 key needs Shift.
    void keyGuideOffLightsNothingButTheLabelsFollow()
    {
        TKeyPractice p;
        p.Configure(TKeyLanguage::klFinal, TPracticePosition::FinalShiftRow3, true, false);
        p.GoProblem(); // a finger is lit now
        p.Configure(TKeyLanguage::klFinal, TPracticePosition::FinalShiftRow3, true, true);
        for (int i = 0; i < 20; ++i) {
            p.GoProblem();
            QVERIFY(!p.ExLabelCaption.isEmpty());
            QCOMPARE(p.ExLabelCaption, p.Caps.Cap(p.ProblemKey).Caption);
            QVERIFY(p.ShiftLabelVisible);
            for (int key : CharKeys)
                QVERIFY(p.Caps.Cap(key).Color != kProblemColor);
            QCOMPARE(p.Caps.LShift.Color, kNeutralColor);
            QCOMPARE(p.Caps.RShift.Color, kNeutralColor);
            for (const TFingerState& f : p.Fingers) {
                QCOMPARE(f.Color, kFingerColor);
                QVERIFY(!f.Down);
            }
        }
    }

    // PrevProblemKey is set after each Configure so the check does not rest on Configure keeping
    // it; fifty draws over four keys give the last key many chances to come back.
    void aNewSetupAsksAnotherKeyThanTheLast()
    {
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::LeftLower, true, false);
        p.GoProblem();
        const int last = p.ProblemKey;
        for (int i = 0; i < 50; ++i) {
            p.Configure(TKeyLanguage::kl2Set, TPracticePosition::LeftLower, true, false);
            p.PrevProblemKey = last;
            p.GoProblem();
            QVERIFY(p.ProblemKey != last);
        }
    }

    // Scripts: "d" key down, "u" key up, "r" auto-repeated key up, "g" a further release of a hold released once
    // already (an unmarked repeat, or the hold's end), "a" the window activated; a key is a US
    // character or a name; "+S", "+C", "+A", "+M" are the modifiers held at a release. The problem is A,
    // with or without Shift. Judgements: R right, W wrong, K wrong and skipped, - not judged.
    void judging_data()
    {
        QTest::addColumn<bool>("shiftNeeded");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("judgements");
        QTest::addColumn<int>("wrongCount");
        QTest::addColumn<bool>("moved"); // a new problem came

        QTest::newRow("plain right") << false << "dA uA"
                                     << "R" << 0 << true;
        // On a plain problem an extra Ctrl on the release still counts as right, but Ctrl's own
        // release is a wrong key.
        QTest::newRow("plain with Ctrl is right, Ctrl's release wrong") << false << "dCtrl dA uA+C uCtrl"
                                                                        << "RW" << 1 << true;
        // A Shift release is never judged, which is why it shows '-'.
        QTest::newRow("plain with Shift is wrong") << false << "dShift dA uA+S uShift"
                                                   << "W-" << 1 << false;
        QTest::newRow("Shift right") << true << "dShift dA uA+S uShift"
                                     << "R-" << 0 << true;
        // Releasing Shift first leaves A's release without the Shift modifier, so it is wrong.
        QTest::newRow("Shift released first") << true << "dShift dA uShift uA"
                                              << "-W" << 1 << false;
        QTest::newRow("Shift with Ctrl is not Shift alone") << true << "dA uA+SC"
                                                            << "W" << 1 << false;
        QTest::newRow("Shift with Alt") << true << "dA uA+SA"
                                        << "W" << 1 << false;
        QTest::newRow("Shift with Meta") << true << "dA uA+SM"
                                         << "W" << 1 << false;
        QTest::newRow("wrong key") << false << "dS uS"
                                   << "W" << 1 << false;
        // Space, Enter and Left count as wrong keys like any other.
        QTest::newRow("other keys count") << false << "dSpace uSpace dEnter uEnter dLeft uLeft"
                                          << "WWW" << 3 << false;
        // The Escape release is the fourth wrong answer: it is marked K, resets WrongCount to 0
        // and moves on.
        QTest::newRow("fourth wrong skips") << false << "dS uS dS uS dS uS dEsc uEsc"
                                            << "WWWK" << 0 << true;
        // A right answer resets the count, so the last S is the first wrong answer again.
        QTest::newRow("right resets the count") << false << "dS uS dS uS dA uA dS uS"
                                                << "WWRW" << 1 << true;
        // Releases with no press seen by the practice are not judged.
        QTest::newRow("releases from another window") << false << "uEsc uA uAlt uY"
                                                      << "----" << 0 << false;
        // Activation forgets the A pressed before it, so that release is not judged; the next full
        // press is.
        QTest::newRow("pressed before the window was activated") << false << "dA a uA dA uA"
                                                                 << "-R" << 0 << true;
        // Repeats marked 'r' are not judged; only the final real release is.
        QTest::newRow("held key repeats its press, is judged once") << false << "dA dA rA dA rA dA uA"
                                                                    << "--R" << 0 << true;
        // After a wrong answer, further releases of the same hold marked 'g' are not judged, so
        // the count stays at 1.
        QTest::newRow("held wrong key repeats unmarked after its answer") << false << "dS uS dS gS dS gS"
                                                                          << "W--" << 1 << false;
        // The same holds after a right answer: the extra release of A does not judge the new
        // problem.
        QTest::newRow("held right key repeats unmarked after its answer") << false << "dA uA dA gA"
                                                                          << "R-" << 0 << true;
        // The input-method key code is never judged.
        QTest::newRow("input method key") << false << "dIme uIme"
                                          << "-" << 0 << false;
    }
    void judging()
    {
        QFETCH(bool, shiftNeeded);
        QFETCH(QString, script);
        QFETCH(QString, judgements);
        QFETCH(int, wrongCount);
        QFETCH(bool, moved);
        TFakeClock clock;
        TKeyPractice p;
        QStringList sounds;
        p.SetSoundOutput([&sounds](const QString& name) { sounds << name; });
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::HomeRow, false, false);
        // PrevProblemKey A makes GoProblem choose another key; forcing A back afterwards means any
        // later draw must differ from A, so "moved" is simply ProblemKey != 'A'.
        p.PrevProblemKey = 'A';
        p.GoProblem();
        p.ProblemKey = p.PrevProblemKey = 'A';
        p.ShiftNeeded = shiftNeeded;

        const QHash<QString, int> names = {{"Shift", 16},       {"Ctrl", VK_CONTROL},  {"Alt", 18},
                                           {"Space", VK_SPACE}, {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},
                                           {"Left", VK_LEFT},   {"Ime", VK_PROCESSKEY}};
        QString got;
        QStringList expectedSounds;
        for (const QString& step : script.split(u' ')) {
            if (step == QLatin1String("a")) {
                p.Activated();
                continue;
            }
            const QStringList parts = step.mid(1).split(u'+');
            // Names are looked up first; a single character goes through KeyOfUs, and anything
            // else becomes -1.
            const int key = names.value(parts[0], parts[0].size() == 1 ? KeyOfUs(parts[0][0]) : -1);
            unsigned mods = 0;
            if (parts.size() > 1) {
                for (QChar m : parts[1])
                    mods |= m == u'S' ? kmShift : m == u'C' ? kmCtrl : m == u'A' ? kmAlt : kmMeta;
            }
            if (step[0] == u'd') {
                p.KeyDown(key);
                continue;
            }
            const TKeyRelease release = step[0] == u'r'   ? TKeyRelease::Repeat
                                        : step[0] == u'g' ? TKeyRelease::Again
                                                          : TKeyRelease::Up;
            const TJudgement j = p.KeyUp(key, mods, release);
            // The judgement's enum value indexes "-RWK", so the order none, right, wrong, skipped
            // is assumed.
            got += QLatin1Char("-RWK"[int(j)]);
            if (j == TJudgement::Right) expectedSounds << QStringLiteral("CORRECTKEY");
            if (j == TJudgement::Wrong || j == TJudgement::WrongSkipped) expectedSounds << QStringLiteral("WRONGKEY");
        }
        QCOMPARE(got, judgements);
        QCOMPARE(sounds, expectedSounds);
        QCOMPARE(p.WrongCount, wrongCount);
        QCOMPARE(p.ProblemKey != 'A', moved);
        // Every key has come up: no cap stays down.
        for (int key : CharKeys)
            QVERIFY2(!p.Caps.Cap(key).Lowered, qPrintable(QString(QChar(key))));
    }

    // A true third argument turns the speaker off: judging still answers Right and Wrong, but
    // nothing is played.
    void speakerOffPlaysNothingButJudges()
    {
        TKeyPractice p;
        int played = 0;
        p.SetSoundOutput([&played](const QString&) { ++played; });
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::HomeRow, true, false);
        p.GoProblem();
        QCOMPARE(TypeProblem(p), TJudgement::Right);
        p.KeyDown(VK_SPACE);
        QCOMPARE(p.KeyUp(VK_SPACE, 0), TJudgement::Wrong);
        QCOMPARE(played, 0);
    }

    // Shift lowers and raises both Shift caps together, while a character cap follows its own key.
    void capsGoDownAndUpWithTheKeys()
    {
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::HomeRow, true, false);
        p.GoProblem();
        p.KeyDown(16);
        QVERIFY(p.Caps.LShift.Lowered && p.Caps.RShift.Lowered);
        p.KeyDown('S');
        QVERIFY(p.Caps.Cap('S').Lowered);
        p.KeyUp('S', kmShift);
        QVERIFY(!p.Caps.Cap('S').Lowered);
        p.KeyDown('D');
        p.KeyUp(16, 0);
        QVERIFY(!p.Caps.LShift.Lowered && !p.Caps.RShift.Lowered);
        // A key still down when the window lost the keyboard does not stay drawn down.
        p.Activated();
        QVERIFY(!p.Caps.Cap('D').Lowered);
    }

    void skippedAndAnsweredCapsReturnToTheirPracticeColour_data()
    {
        QTest::addColumn<TPracticePosition>("position");
        QTest::addColumn<TColor>("colour");
        QTest::newRow("a practice") << TPracticePosition::HomeRow << kPracticeColor;
        QTest::newRow("all keys") << TPracticePosition::AllKeys << kNeutralColor;
    }
    // After a right answer the answered cap returns to the practice colour, or to neutral when all
    // keys are asked; four wrong releases then skip the problem, its cap returns likewise, and the
    // new problem is the single problem-coloured cap.
    void skippedAndAnsweredCapsReturnToTheirPracticeColour()
    {
        QFETCH(TPracticePosition, position);
        QFETCH(TColor, colour);
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, position, true, false);
        p.GoProblem();
        int key = p.ProblemKey;
        QCOMPARE(TypeProblem(p), TJudgement::Right);
        QCOMPARE(p.Caps.Cap(key).Color, colour);
        key = p.ProblemKey;
        // Space is no home-row or all-keys candidate, so the guard only keeps the wrong key
        // distinct from the problem.
        const int wrong = key == VK_SPACE ? 'A' : VK_SPACE;
        for (int i = 0; i < 4; ++i) {
            p.KeyDown(wrong);
            p.KeyUp(wrong, 0);
        }
        QVERIFY(p.ProblemKey != key);
        QCOMPARE(p.Caps.Cap(key).Color, colour);
        // The problem cap is the one lit cap.
        int lit = 0;
        for (int k : CharKeys)
            lit += p.Caps.Cap(k).Color == kProblemColor;
        QCOMPARE(lit, 1);
    }

    // A wrong answer shows red for 300 ms: after 299 ms one remains, and at 300 the lamp is back
    // to yellow with 0 left.
    void lampShowsEveryAnswerForItsPeriod()
    {
        TFakeClock clock;
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::HomeRow, true, false);
        p.GoProblem();
        QCOMPARE(p.Lamp(), TLamp::Yellow);
        p.KeyDown(VK_SPACE);
        p.KeyUp(VK_SPACE, 0);
        QCOMPARE(p.Lamp(), TLamp::Red);
        clock.Advance(299);
        QCOMPARE(p.Lamp(), TLamp::Red);
        QCOMPARE(p.LampRemaining(), 1);
        clock.Advance(1);
        QCOMPARE(p.Lamp(), TLamp::Yellow);
        QCOMPARE(p.LampRemaining(), 0);

        // A right answer 250 ms after a wrong one shows green, for a whole period.
        p.KeyDown(VK_SPACE);
        p.KeyUp(VK_SPACE, 0);
        clock.Advance(250);
        // The green period counts from the right answer, not from the earlier wrong one, so it
        // lasts the full 300 ms.
        QCOMPARE(TypeProblem(p), TJudgement::Right);
        QCOMPARE(p.Lamp(), TLamp::Green);
        clock.Advance(299);
        QCOMPARE(p.Lamp(), TLamp::Green);
        clock.Advance(1);
        QCOMPARE(p.Lamp(), TLamp::Yellow);
    }

    // The clock starts 256 ms before a 32-bit count runs out; 512 ms later the lamp must be yellow
    // although the count has wrapped, and a new wrong answer shows red again.
    void lampSurvivesTheClockWrapping()
    {
        TFakeClock clock(0xFFFFFF00u);
        TKeyPractice p;
        p.Configure(TKeyLanguage::kl2Set, TPracticePosition::HomeRow, true, false);
        p.GoProblem();
        p.KeyDown(VK_SPACE);
        p.KeyUp(VK_SPACE, 0);
        clock.Advance(0x200);
        QCOMPARE(p.Lamp(), TLamp::Yellow);
        p.KeyDown(VK_SPACE);
        p.KeyUp(VK_SPACE, 0);
        QCOMPARE(p.Lamp(), TLamp::Red);
    }
};

// Runs every private slot without an application object.
QTEST_APPLESS_MAIN(TestKeyPractice)
#include "tst_keypractice.moc"
