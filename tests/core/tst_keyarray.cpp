// The key-layout tables: captions and caption positions of every cap in the four layouts, the number and
// symbol practice keys, and the finger of every key.
#include "screens/KeyArray.h"
#include "screens/KeyPractice.h"
#include "tests/support/UsKeys.h"

#include <QtTest>

using namespace KeyArray;

namespace {
// The on-screen rows as a US keyboard prints them: the order of the expected strings below.
const QString kUsRows = QStringLiteral("`1234567890-=\\QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,./");

// Builds a 47-character string, one caption per cap in kUsRows order, so a whole layout is checked
// in one comparison; each US character becomes its key code through KeyOfUs before the cap is
// looked up.
QString CaptionsOf(const TKeyCaps& caps)
{
    QString s;
    for (QChar c : kUsRows)
        s += caps.Cap(KeyOfUs(c)).Caption;
    return s;
}

// "M" middle, "B" bottom, "R" bottom right, per cap in row order.
QString AlignmentsOf(const TKeyCaps& caps)
{
    QString s;
    // The alignment's enum value indexes "MBR", so this relies on the middle, bottom, bottom-right
    // order given above; a cap whose value is 1 adds 'B'.
    for (QChar c : kUsRows)
        s += QLatin1Char("MBR"[int(caps.Cap(KeyOfUs(c)).Alignment)]);
    return s;
}

// The keys (as US characters) whose cap has the colour, in row order.
QString KeysColoured(const TKeyCaps& caps, TColor color)
{
    QString s;
    // The result keeps row order, so a check that every cap has one colour can compare it with
    // kUsRows itself.
    for (QChar c : kUsRows)
        if (caps.Cap(KeyOfUs(c)).Color == color) s += c;
    return s;
}

// Expected 2-set captions in kUsRows order: only the letter caps change, and every digit and
// punctuation cap keeps its US character.
const QString k2Set = QStringLiteral("`1234567890-=\\ㅂㅈㄷㄱㅅㅛㅕㅑㅐㅔ[]ㅁㄴㅇㄹㅎㅗㅓㅏㅣ;'ㅋㅌㅊㅍㅠㅜㅡ,./");
const QString kEnglish = kUsRows;
// Here the digit, semicolon, quote and slash caps carry jamo, while grave, minus, equals,
// backslash, the brackets, comma and period keep their US characters.
const QString k390 =
    QStringLiteral("`ㅎㅆㅂㅛㅠㅑㅖㅢㅜㅋ-=\\ㅅㄹㅕㅐㅓㄹㄷㅁㅊㅍ[]ㅇㄴㅣㅏㅡㄴㅇㄱㅈㅂㅌㅁㄱㅔㅗㅜㅅㅎ,.ㅗ");
// Final differs from 3-90 on exactly five caps: minus, equals, backslash and the two brackets get
// their own punctuation, and every other caption is the same.
const QString kFinal =
    QStringLiteral("`ㅎㅆㅂㅛㅠㅑㅖㅢㅜㅋ)>:ㅅㄹㅕㅐㅓㄹㄷㅁㅊㅍ(<ㅇㄴㅣㅏㅡㄴㅇㄱㅈㅂㅌㅁㄱㅔㅗㅜㅅㅎ,.ㅗ");
// kUsRows has 47 caps (14 + 12 + 11 + 10 per row), so 47 'M's mean every cap is centred.
const QString kAllMiddle = QString(47, QLatin1Char('M'));
//                                         `1234567890-=\QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,./
const QString k3SetAlign = QStringLiteral("MBBBMMMMMMMMMMBBMMMMMMMMMMBBMMMMMMMMMBBMMMMMMMM");
} // namespace

class TestKeyArray : public QObject
{
    Q_OBJECT
private slots:
    // Setups are runs of the setup dialog's OK, "layout:position" as the settings store them (layouts: 0 2-set,
    // 1 English, 2 3-90, 3 final).
    void captionsOfEveryCap_data()
    {
        QTest::addColumn<QString>("setups");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("alignments");
        QTest::newRow("2-set") << "0:0" << k2Set << kAllMiddle;
        QTest::newRow("English") << "1:0" << kEnglish << kAllMiddle;
        QTest::newRow("3-90") << "2:0" << k390 << k3SetAlign;
        QTest::newRow("final") << "3:0" << kFinal << k3SetAlign;
        // The 2-set symbols setup (position 8) writes a tilde on the grave cap and the final setup
        // leaves that cap alone, so the expectation is kFinal with index 0 replaced.
        QTest::newRow("final keeps the grave cap of 2-set symbols")
            << "0:8 3:0" << QString(kFinal).replace(0, 1, QStringLiteral("~")) << k3SetAlign;
        // 3-90 must put minus, equals, backslash and the brackets back over final's punctuation,
        // so the result equals a fresh 3-90 setup.
        QTest::newRow("3-90 after final writes its own punctuation") << "3:0 2:0" << k390 << k3SetAlign;
        QTest::newRow("2-set after the 3-90 Shift caps") << "2:10 0:0" << k2Set << kAllMiddle;
        QTest::newRow("English after final group 1") << "3:11 1:0" << kEnglish << kAllMiddle;
        // Only the chosen group is relabelled.
        QTest::newRow("final group 1")
            << "3:11"
            << QStringLiteral("`ㄲㄺㅈㄿㄾㅑㅖㅢㅜㅋ)>:ㅅㄹㅕㅐㅓㄹㄷㅁㅊㅍ(<ㅇㄴㅣㅏㅡㄴㅇㄱㅈㅂㅌㅁㄱㅔㅗㅜㅅㅎ,.ㅗ")
            << QStringLiteral("MBBBBBMMMMMMMMBBMMMMMMMMMMBBMMMMMMMMMBBMMMMMMMM");
        // Only A to F (indexes 26 to 29) move to the bottom; G at index 30 gets a new caption yet
        // stays middle, and the digit row keeps the plain final captions.
        QTest::newRow("final group 3: G in the middle")
            << "3:13"
            << QStringLiteral("`ㅎㅆㅂㅛㅠㅑㅖㅢㅜㅋ)>:ㅅㄹㅕㅐㅓㄹㄷㅁㅊㅍ(<ㄷㄶㄼㄻㅒㄴㅇㄱㅈㅂㅌㅁㄱㅔㅗㅜㅅㅎ,.ㅗ")
            << QStringLiteral("MBBBMMMMMMMMMMBBMMMMMMMMMMBBBBMMMMMMMBBMMMMMMMM");
        // Likewise Z to V (indexes 37 to 40) sit at the bottom, and B at index 41 stays middle.
        QTest::newRow("final group 4: B in the middle")
            << "3:14"
            << QStringLiteral("`ㅎㅆㅂㅛㅠㅑㅖㅢㅜㅋ)>:ㅅㄹㅕㅐㅓㄹㄷㅁㅊㅍ(<ㅇㄴㅣㅏㅡㄴㅇㄱㅈㅂㅌㅊㅄㅋㄳ?ㅅㅎ,.ㅗ")
            << QStringLiteral("MBBBMMMMMMMMMMBBMMMMMMMMMMBBMMMMMMMMMBBBBMMMMMM");
        // The relabelled caps are 1, Q W E, A S D F and Z X C V, the same twelve keys the 3-90
        // Shift picker asks, and each of them sits at the bottom.
        QTest::newRow("3-90 Shift caps")
            << "2:10"
            << QStringLiteral("`ㅈㅆㅂㅛㅠㅑㅖㅢㅜㅋ-=\\ㅍㅌㅋㅐㅓㄹㄷㅁㅊㅍ[]ㄷㄶㄺㄲㅡㄴㅇㄱㅈㅂㅌㅊㅄㄻㅀㅜㅅㅎ,.ㅗ")
            << QStringLiteral("MBBBMMMMMMMMMMBBBMMMMMMMMMBBBBMMMMMMMBBBBMMMMMM");
        // Digits replace the captions of U I O, J K L and N M comma period with the alignments
        // unchanged; these are the ten keys of the 3-90 number pairs below.
        QTest::newRow("3-90 numbers")
            << "2:7"
            << QStringLiteral("`ㅎㅆㅂㅛㅠㅑㅖㅢㅜㅋ-=\\ㅅㄹㅕㅐㅓㄹ789ㅍ[]ㅇㄴㅣㅏㅡㄴ456ㅂㅌㅁㄱㅔㅗㅜ0123ㅗ")
            << k3SetAlign;
        QTest::newRow("2-set symbols")
            << "0:8" << QStringLiteral("~!@#$%^&*()_+|ㅂㅈㄷㄱㅅㅛㅕㅑㅐㅔ[]ㅁㄴㅇㄹㅎㅗㅓㅏㅣ;'ㅋㅌㅊㅍㅠㅜㅡ,./")
            << kAllMiddle;
        // Caps 2 and 3, bottom in the plain 3-90 table, turn middle once they show symbols, while
        // 1 keeps its jamo and its bottom position.
        QTest::newRow("3-90 symbols: middle")
            << "2:8" << QStringLiteral("~ㅎ@#$%^&*()_+|ㅅㄹㅕㅐ;<ㄷㅁㅊ>{}ㅇㄴㅣㅏ/'ㅇㄱㅈ:\"ㅁㄱㅔㅗ!ㅅㅎ,.?")
            << QStringLiteral("MBMMMMMMMMMMMMBBMMMMMMMMMMBBMMMMMMMMMBBMMMMMMMM");
        QTest::newRow("final symbols: middle")
            << "3:8"
            << QStringLiteral("`ㅎㅆㅂㅛㅠ=\"\"'~;+\\ㅅㄹㅕㅐㅓㄹㄷㅁㅊㅍ%/ㅇㄴㅣㅏㅡㄴㅇㄱㅈㅂ'ㅁㄱㅔㅗ?-\",.!")
            << k3SetAlign;
    }
    // Every setup in the row is applied to the same TKeyPractice, so a later Configure starts from
    // the caps the earlier ones left; the last two arguments turn the speaker off and keep the key
    // guide on.
    void captionsOfEveryCap()
    {
        QFETCH(QString, setups);
        QFETCH(QString, captions);
        QFETCH(QString, alignments);
        TKeyPractice practice;
        for (const QString& setup : setups.split(u' ')) {
            const QStringList parts = setup.split(u':');
            practice.Configure(KeyLanguageOf(parts[0].toInt()), PracticePositionOf(parts[1].toInt()), true, false);
        }
        QCOMPARE(CaptionsOf(practice.Caps), captions);
        QCOMPARE(AlignmentsOf(practice.Caps), alignments);
    }

    // SetSpecialKeys gives some caps the practice colour, and a problem colour, a font colour and
    // a right Shift colour are set by hand; setCaption must return all 47 caps, that font colour
    // and both Shift caps to neutral.
    void setCaptionMakesEveryCapNeutral()
    {
        TKeyCaps caps;
        SetSpecialKeys(caps, TKeyLanguage::kl2Set);
        caps.Cap('A').Color = kProblemColor;
        caps.Cap('A').FontColor = 0xFF;
        caps.RShift.Color = kProblemColor;
        setCaption(caps, TKeyLanguage::klFinal);
        QCOMPARE(KeysColoured(caps, kNeutralColor), kUsRows);
        QCOMPARE(caps.Cap('A').FontColor, TColor(0));
        QCOMPARE(caps.RShift.Color, kNeutralColor);
        QCOMPARE(caps.LShift.Color, kNeutralColor);
    }

    // Pairs of (US character of the key, caption written on it), in table order.
    void practiceKeysAreCaptionedAndHighlighted_data()
    {
        QTest::addColumn<bool>("symbols");
        QTest::addColumn<TKeyLanguage>("language");
        QTest::addColumn<QString>("pairs");
        QTest::newRow("numbers 2-set") << false << TKeyLanguage::kl2Set << "11223344556677889900";
        QTest::newRow("numbers English") << false << TKeyLanguage::klEnglish << "11223344556677889900";
        QTest::newRow("numbers 3-90") << false << TKeyLanguage::kl390 << "U7I8O9J4K5L6N0M1,2.3";
        QTest::newRow("numbers final") << false << TKeyLanguage::klFinal << "Y5U6I7O8P9H0J1K2L3;4";
        QTest::newRow("symbols 2-set") << true << TKeyLanguage::kl2Set << "`~1!2@3#4$5%6^7&8*9(0)-_=+\\|[[]];;'',,..//";
        QTest::newRow("symbols English") << true << TKeyLanguage::klEnglish
                                         << "`~1!2@3#4$5%6^7&8*9(0)-_=+\\|[[]];;'',,..//";
        QTest::newRow("symbols 3-90") << true << TKeyLanguage::kl390
                                      << "`~2@3#4$5%6^7&8*9(0)-_=+\\|T;Y<P>[{]}G/H';:'\"B!/?";
        // The "\\\\" pair is the backslash key captioned with a backslash; the fifteen keys listed
        // are the ones the final symbols picker asks.
        QTest::newRow("symbols final") << true << TKeyLanguage::klFinal << "6=7\"8\"9'0~-;=+\\\\[%]/''B?N-M\"/!";
    }
    // setCaption runs first so that the only practice colours come from the number or symbol call;
    // sorting both key lists lets table order be compared with the row order KeysColoured returns,
    // so no unlisted cap may be highlighted.
    void practiceKeysAreCaptionedAndHighlighted()
    {
        QFETCH(bool, symbols);
        QFETCH(TKeyLanguage, language);
        QFETCH(QString, pairs);
        TKeyCaps caps;
        setCaption(caps, language);
        symbols ? SetSpecialKeys(caps, language) : SetNumberKeys(caps, language);
        QString expectedKeys;
        for (int i = 0; i < pairs.size(); i += 2) {
            QCOMPARE(caps.Cap(KeyOfUs(pairs[i])).Caption, QString(pairs[i + 1]));
            QCOMPARE(caps.Cap(KeyOfUs(pairs[i])).FontColor, TColor(0));
            expectedKeys += pairs[i];
        }
        QString highlighted = KeysColoured(caps, kPracticeColor);
        std::sort(highlighted.begin(), highlighted.end());
        std::sort(expectedKeys.begin(), expectedKeys.end());
        QCOMPARE(highlighted, expectedKeys);
    }

    // A bottom alignment put on 1 survives the 2-set symbols, while the 3-90 call moves 2 back to
    // the middle.
    void symbolsLeaveAlignmentIn2SetButCentreIn3Set()
    {
        TKeyCaps caps;
        caps.Cap('1').Alignment = TAlignment::alBottomCenter;
        SetSpecialKeys(caps, TKeyLanguage::kl2Set);
        QCOMPARE(caps.Cap('1').Alignment, TAlignment::alBottomCenter);
        caps.Cap('2').Alignment = TAlignment::alBottomCenter;
        SetSpecialKeys(caps, TKeyLanguage::kl390);
        QCOMPARE(caps.Cap('2').Alignment, TAlignment::alMiddleCenter);
    }

    void everyKeyHasItsFinger()
    {
        // Per cap in row order: 0 left little finger .. 3 left index, 4 right index .. 7 right little finger.
        const QString fingers = QStringLiteral("00123344556777012334456777012334456770123344567");
        // Each digit is checked against FingerOf and decides the hand: 5 and T map to 3, the left
        // index, while 6 and Y map to 4, the right index.
        for (int i = 0; i < kUsRows.size(); ++i) {
            const int key = KeyOfUs(kUsRows[i]);
            const int finger = fingers[i].digitValue();
            QCOMPARE(int(FingerOf(key)), finger);
            QCOMPARE(IsLeftHandKey(key), finger < 4);
        }
    }

    void keysWithoutACapHaveNoFingerAndNoHand_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("none") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("Shift") << 16;
        QTest::newRow("Space") << 32;
        QTest::newRow("47, below the digits") << 47;
        QTest::newRow("input method") << 229;
        QTest::newRow("ISO extra key") << 226;
    }
    // For a key with no cap, FingerOf answers kFingerCount, and neither the hand test nor the
    // character test accepts it.
    void keysWithoutACapHaveNoFingerAndNoHand()
    {
        QFETCH(int, key);
        QCOMPARE(FingerOf(key), kFingerCount);
        QVERIFY(!IsLeftHandKey(key));
        QVERIFY(!IsCharKey(key));
    }
};

// Qt Test builds a main that runs every private slot without creating an application object.
QTEST_APPLESS_MAIN(TestKeyArray)
#include "tst_keyarray.moc"
