// Every key of "Zavlin.ini" as the program has always stored it: sections, names, case, value forms and
// defaults. A file written before reads the same and is written back byte for byte.
#include "engine/SettingsStore.h"
#include "game/GameChoices.h"
#include "platform/IniFile.h"
#include "screens/KeyboardChoices.h"
#include "screens/MainWindowPlacement.h"
#include "screens/SentenceModel.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// The practice texts the fixtures keep a resume line for.
const QStringList kTexts{QStringLiteral("/t/[한글]봄날의 산책.txt"), QStringLiteral("/t/[영어]A Small Garden.txt"),
                         QStringLiteral("/t/notes.txt")};

QString Fixture(const QString& name)
{
    return QStringLiteral(VORNIX_SOURCE_DIR "/tests/core/data/") + name;
}

// Everything the program keeps, as its windows read it.
struct TStored
{
    TSentenceSetupRec Sentence;
    TKeyboardChoices Keyboard;
    TGameChoices Game;
    QSize MainForm;
    QList<int> Lines;
};

TStored ReadEvery()
{
    TStored s;
    LoadSentenceSetup();
    s.Sentence = SentenceSetup;
    s.Keyboard = ReadKeyboardChoices(*SettingsFile);
    s.Game = ReadGameChoices(*SettingsFile);
    s.MainForm = ReadMainWindowSize(*SettingsFile);
    for (const QString& text : kTexts)
        s.Lines << ReadResumeLine(*SettingsFile, text);
    CloseSettings();
    return s;
}

// Each section saved as its window saves it, one after the other.
void WriteEvery(const TStored& s)
{
    SentenceSetup = s.Sentence;
    SaveSentenceSetup();
    CloseSettings();
    OpenSettings();
    WriteKeyboardChoices(*SettingsFile, s.Keyboard);
    CloseSettings();
    OpenSettings();
    WriteGameChoices(*SettingsFile, s.Game);
    CloseSettings();
    OpenSettings();
    WriteMainWindowSize(*SettingsFile, s.MainForm);
    CloseSettings();
    for (int i = 0; i < kTexts.size(); ++i) {
        OpenSettings();
        WriteResumeLine(*SettingsFile, kTexts[i], s.Lines[i]);
        CloseSettings();
    }
}
} // namespace

class TestStoredSettings : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CloseSettings(); }

    // "every key set" holds a value other than the default in every key, so a key read or written under
    // another name, or read into another field, changes the bytes written back.
    void everyKeyIsWrittenAsItWasStored_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("every key set") << "Zavlin-every-key.ini"
                                       << "Zavlin-every-key.ini";
        QTest::newRow("no file: the defaults") << ""
                                               << "Zavlin-defaults.ini";
    }
    void everyKeyIsWrittenAsItWasStored()
    {
        QFETCH(QString, read);
        QFETCH(QString, written);
        QTemporaryDir from, to, data;
        DataFolderOverride = data.path() + u'/';
        ProgramFolder = from.path() + u'/';
        if (!read.isEmpty()) QVERIFY(QFile::copy(Fixture(read), ProgramFolder + QStringLiteral("Zavlin.ini")));
        const TStored stored = ReadEvery();

        ProgramFolder = to.path() + u'/';
        WriteEvery(stored);
        const QByteArray expected = ReadAll(Fixture(written));
        QVERIFY(!expected.isEmpty());
        // Line by line, so a failure names the line.
        QCOMPARE(ReadAll(ProgramFolder + QStringLiteral("Zavlin.ini")).split('\n'), expected.split('\n'));
    }
};

QTEST_GUILESS_MAIN(TestStoredSettings)
#include "tst_storedsettings.moc"
