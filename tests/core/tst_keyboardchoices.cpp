// The keyboard setup's choices as kept in "Zavlin.ini", read and written without a window.
#include "platform/IniFile.h"
#include "screens/KeyboardChoices.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using KeyArray::TKeyLanguage;
using KeyArray::TPracticePosition;
// The checked position box; none when the stored number is no box.
using TBox = std::optional<TPracticePosition>;

class TestKeyboardChoices : public QObject
{
    Q_OBJECT

private slots:
    // A null byte array means no ini file is written at all, as on a first run; in every other row
    // the array is the file's whole text.
    void storedChoicesAreRead_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<TKeyLanguage>("language");
        QTest::addColumn<TBox>("position");
        QTest::addColumn<bool>("speakerOff");
        QTest::addColumn<bool>("keyGuideOff");
        const TKeyLanguage k2Set = TKeyLanguage::kl2Set;
        const TBox home = TPracticePosition::HomeRow, none;
        // With no file the choices are 2-set, the home-row box, speaker off and the key guide on.
        QTest::newRow("first run") << QByteArray() << k2Set << home << true << false;
        QTest::newRow("all stored") << QByteArray("[keyboard]\nlanguage=3\nposition=13\nspeaker off=0\n"
                                                  "[keyguide]\noff=1\n")
                                    << TKeyLanguage::klFinal << TBox(TPracticePosition::FinalShiftRow3) << false
                                    << true;
        // Section and key names match without regard to case.
        QTest::newRow("names in another case")
            << QByteArray("[KEYBOARD]\nLanguage=2\nPOSITION=10\n") << TKeyLanguage::kl390
            << TBox(TPracticePosition::Shift390) << true << false;
        QTest::newRow("English") << QByteArray("[keyboard]\nlanguage=1\n") << TKeyLanguage::klEnglish << home << true
                                 << false;
        // An out-of-range language falls back to 2-set, yet the position is still read, so 2 gives
        // the left-lower box.
        QTest::newRow("language past the layouts") << QByteArray("[keyboard]\nlanguage=4\nposition=2\n") << k2Set
                                                   << TBox(TPracticePosition::LeftLower) << true << false;
        QTest::newRow("language -1") << QByteArray("[keyboard]\nlanguage=-1\n") << k2Set << home << true << false;
        // An out-of-range position gives no box at all rather than falling back to the home row.
        QTest::newRow("position past the boxes")
            << QByteArray("[keyboard]\nposition=15\n") << k2Set << none << true << false;
        QTest::newRow("position -1") << QByteArray("[keyboard]\nposition=-1\n") << k2Set << none << true << false;
        // Text that is no number counts as absent, so every default stands.
        QTest::newRow("not a number") << QByteArray("[keyboard]\nlanguage=x\nposition=y\nspeaker off=z\n") << k2Set
                                      << home << true << false;
    }
    void storedChoicesAreRead()
    {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        // The null check leaves the first-run row with only a path in the empty directory and no
        // file behind it.
        const QString path = ini.isNull() ? dir.filePath(QStringLiteral("Zavlin.ini")) : WriteIniFixture(dir, ini);
        const TIniFile file(path);
        const TKeyboardChoices c = ReadKeyboardChoices(file);
        QTEST(c.Language, "language");
        QTEST(c.Position, "position");
        QTEST(c.SpeakerOff, "speakerOff");
        QTEST(c.KeyGuideOff, "keyGuideOff");
    }

    // Writing updates language in place, keeps the comment line and the unknown key, appends the
    // new keys after them in the section and starts [keyguide] after a blank line; reading back
    // maps language 2 to 3-90 and position 11 to group 1.
    void choicesAreWrittenBesideOtherLinesAndReadBack()
    {
        QTemporaryDir dir;
        const QString path = WriteIniFixture(dir, "; mine\n[keyboard]\nlanguage=0\nother=x\n");
        {
            // This TIniFile is destroyed at the end of its block, before the raw bytes are read.
            TIniFile file(path);
            WriteKeyboardChoices(file,
                                 TKeyboardChoices{TKeyLanguage::kl390, TPracticePosition::FinalShiftRow1, false, true});
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("; mine\n[keyboard]\nlanguage=2\nother=x\nposition=11\nspeaker off=0\n\n"
                                         "[keyguide]\noff=1\n"));
        const TIniFile again(path);
        const TKeyboardChoices c = ReadKeyboardChoices(again);
        QCOMPARE(c.Language, TKeyLanguage::kl390);
        QCOMPARE(c.Position, TBox(TPracticePosition::FinalShiftRow1));
        QCOMPARE(c.SpeakerOff, false);
        QCOMPARE(c.KeyGuideOff, true);
    }
};

// Runs every private slot with a core application and no GUI.
QTEST_GUILESS_MAIN(TestKeyboardChoices)
#include "tst_keyboardchoices.moc"
