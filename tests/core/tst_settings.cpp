// The settings store: "Zavlin.ini" beside the program, the sentence settings record, the INI rules.
#include "engine/SettingsStore.h"
#include "engine/VornixMisc.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/ProgramPath.h"
#include "platform/TextFile.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// A refused save, in the words every window shows it with.
QString SaveRefused(const QString& path, int error)
{
    // The message's three lines are joined by CR, not LF, and the last line is the system's own
    // text for the errno value, so the tests compare whole messages against this rather than
    // fragments.
    return QStringLiteral("설정을 저장할 수 없습니다.\rUnable to write to %1\r%2").arg(path, qt_error_string(error));
}

// Everything in a folder, FIFOs, sockets and devices included, to see that nothing came or went.
QStringList Entries(const QString& folder)
{
    // Sorted by name and without "." and "..", so two listings of the same folder compare equal
    // however the directory orders its entries.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// Every slot runs between init and cleanup, which reset the shared globals ProgramFolder,
// DataFolderOverride, SentenceSetup and SettingsFile, so no test sees another's files or open
// settings.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Stands in as the program's folder; each init replaces it, which deletes the previous test's
    // folder with everything in it.
    std::unique_ptr<QTemporaryDir> FTemp;
    // Root under which the user data folder is placed through DataFolderOverride, so saves never
    // touch the real home folder.
    std::unique_ptr<QTemporaryDir> FData;
    QString Folder() const { return FTemp->path(); }
    // Built from ProgramFolder on every call, not from FTemp, because some tests point
    // ProgramFolder elsewhere (the small disk) and the path must follow.
    QString IniPath() const { return ProgramFolder + QStringLiteral("Zavlin.ini"); }

private slots:
    void init()
    {
        // Closes what an earlier test left open while ProgramFolder still names that test's
        // folder, so its pending writes can never land in the new one.
        CloseSettings();
        FTemp = std::make_unique<QTemporaryDir>();
        // The trailing slash is needed because IniPath and the tests append file names to
        // ProgramFolder directly.
        ProgramFolder = Folder() + u'/';
        FData = std::make_unique<QTemporaryDir>();
        DataFolderOverride = FData->path() + QStringLiteral("/share/vornix/"); // made by the first save
        // A fresh record, so values a previous test put into SentenceSetup cannot pass for loaded
        // ones.
        SentenceSetup = TSentenceSetupRec();
    }
    // Closing here saves anything a test left pending before the next init swaps the folders.
    void cleanup() { CloseSettings(); }

    void programFolderIsTheExecutablesWithOneSlash()
    {
        // On Linux /proc/self/exe links to the running binary; canonicalPath resolves links and
        // gives its folder without a trailing slash.
        const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QCOMPARE(ExecutableFolder(), exe + u'/');
        // Exactly one slash is added, even if the folder path already ends in one.
        QVERIFY(!ExecutableFolder().endsWith(QStringLiteral("//")));
    }

    void defaultsWithoutFile()
    {
        // Non-default values first, so the checks below prove that loading without a file writes
        // every default rather than leaving fields alone.
        SentenceSetup.SpeedLimit = 1; // must be overwritten by the defaults
        SentenceSetup.FontName = QStringLiteral("x");
        LoadSentenceSetup();
        const TSentenceSetupRec& r = SentenceSetup;
        QCOMPARE(r.SpeedLimit, 150);
        QCOMPARE(r.UseSpeedLimit, false);
        QCOMPARE(r.UseSound, true);
        QCOMPARE(r.ShowWrongJohap, true);
        QCOMPARE(r.BackImage, QString());
        QCOMPARE(r.FontColor, clWindowText);
        QCOMPARE(r.FontSize, 22);
        QCOMPARE(r.FontName, QStringLiteral("굴림체"));
        QCOMPARE(r.FontBold, true);
        QCOMPARE(r.FontItalic, false);
        QCOMPARE(r.WrongMarkColor, clRed);
        // Loading leaves the settings object open for a following save, but creates no file on
        // disk by itself.
        QVERIFY(SettingsFile); // left open
        QVERIFY(!QFile::exists(IniPath()));
    }

    void saveWritesTheElevenKeysInOrder()
    {
        LoadSentenceSetup();
        SaveSentenceSetup();
        // Keys come out in a fixed order, Booleans as 0 and 1, colours as signed decimal integers,
        // lines end in LF for a new file, and the Korean font name is written as UTF-8.
        QCOMPARE(QString::fromUtf8(ReadAll(IniPath())), QStringLiteral("[SentenceSetup]\n"
                                                                       "SpeedLimit=150\n"
                                                                       "UseSpeedLimit=0\n"
                                                                       "UseSound=1\n"
                                                                       "ShowWrongJohap=1\n"
                                                                       "BackImage=\n"
                                                                       "FontColor=-16777208\n"
                                                                       "FontSize=22\n"
                                                                       "FontName=굴림체\n"
                                                                       "FontBold=1\n"
                                                                       "FontItalic=0\n"
                                                                       "WrongMarkColor=255\n"));
    }

    void koreanNamesAndLongPathsRoundTrip()
    {
        // Each entry carries 200 copies of one Hangul syllable; ten entries joined by '|' make a
        // value well over 2047 characters, which must come back unshortened.
        QString images;
        for (int i = 0; i < 10; ++i)
            images += QStringLiteral("1/home/사용자/사진/바탕 그림 모음/%1 아주 긴 이름의 배경 그림 파일입니다 %2.png|")
                          .arg(i)
                          .arg(QString(200, u'가'));
        QVERIFY(images.size() > 2047);
        SentenceSetup.FontName = QStringLiteral("나눔고딕코딩");
        SentenceSetup.BackImage = images;
        // Three different channel values, so a swapped byte order would change the number read
        // back.
        SentenceSetup.FontColor = RGB(1, 2, 3);
        SentenceSetup.UseSpeedLimit = true;
        SaveSentenceSetup();
        // Closing and clearing the record forces the load below to read the file on disk instead
        // of the object still in memory.
        CloseSettings();
        SentenceSetup = TSentenceSetupRec();
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.FontName, QStringLiteral("나눔고딕코딩"));
        QCOMPARE(SentenceSetup.BackImage, images);
        QCOMPARE(SentenceSetup.FontColor, RGB(1, 2, 3));
        QCOMPARE(SentenceSetup.UseSpeedLimit, true);
    }

    void openTwiceKeepsTheFirstObject()
    {
        // A second OpenSettings while one is open keeps the same TIniFile, so writes made through
        // the first pointer stay pending in it.
        OpenSettings();
        TIniFile* first = SettingsFile.get();
        OpenSettings();
        QCOMPARE(SettingsFile.get(), first);
        CloseSettings();
        QVERIFY(!SettingsFile);
        // CloseSettings with nothing open must neither throw nor save.
        CloseSettings(); // nothing open: nothing happens
    }

    void lenientReads_data()
    {
        // The text stored after "k="; ReadInteger must give "number" and ReadBool must give
        // "boolean" for it.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("boolean");
        // Default number 7, default Boolean true.
        QTest::newRow("plain") << "42" << 42 << true;
        // Spaces around the digits are dropped before parsing.
        QTest::newRow("blanks around") << "  -5  " << -5 << true;
        QTest::newRow("zero is false") << "0" << 0 << false;
        // ReadBool treats any readable non-zero integer as true and only 0 as false.
        QTest::newRow("any non-zero is true") << "2" << 2 << true;
        QTest::newRow("negative colour") << "-16777208" << -16777208 << true;
        QTest::newRow("hex with dollar") << "$FF" << 255 << true;
        // A hex value with the top bit set is taken as a 32-bit pattern, so it comes back as a
        // negative int.
        QTest::newRow("hex bit pattern") << "$FF000008" << int(0xFF000008u) << true;
        // Anything that is not a whole integer gives the default 7, and then ReadBool gives its
        // default true.
        QTest::newRow("not a number") << "abc" << 7 << true;
        QTest::newRow("word true is no number") << "true" << 7 << true;
        QTest::newRow("trailing junk") << "12px" << 7 << true;
        QTest::newRow("empty") << "" << 7 << true;
        // Values outside the 32-bit range are refused outright rather than wrapped.
        QTest::newRow("beyond 32 bits") << "99999999999" << 7 << true;
        QTest::newRow("lowest") << "-2147483648" << int(-2147483647 - 1) << true;
        QTest::newRow("highest") << "2147483647" << 2147483647 << true;
        // One past INT_MAX, 2147483648, already gives the default, while INT_MAX itself above is
        // accepted.
        QTest::newRow("one above int") << "2147483648" << 7 << true;
        QTest::newRow("one below int") << "-2147483649" << 7 << true;
        QTest::newRow("lowest 64-bit") << "-9223372036854775808" << 7 << true;
        QTest::newRow("beyond 64 bits") << "18446744073709551616" << 7 << true;
        QTest::newRow("many leading zeros") << "000000000000000000000000042" << 42 << true;
        // Eight hex digits fill all 32 bits and read as -1; a ninth digit, as in the next row, is
        // out of range.
        QTest::newRow("hex all bits") << "$FFFFFFFF" << -1 << true;
        QTest::newRow("hex beyond 32 bits") << "$100000000" << 7 << true;
        // Both "$" and "0x" introduce hex digits.
        QTest::newRow("0x prefix") << "0x7fffffff" << 2147483647 << true;
        // A minus sign may come before the hex prefix: "-$10" is -16.
        QTest::newRow("negative hex") << "-$10" << -16 << true;
        QTest::newRow("negative hex lowest") << "-$80000000" << int(-2147483647 - 1) << true;
        // Negating a hex value is range-checked like decimal: -$80000000 is INT_MIN, one more
        // overflows and gives the default.
        QTest::newRow("negative hex beyond") << "-$80000001" << 7 << true;
        QTest::newRow("prefix alone") << "0x" << 7 << true;
        QTest::newRow("sign alone") << "-" << 7 << true;
        QTest::newRow("plus sign") << "+8" << 8 << true;
        // A blank inside the number or after the sign makes the whole value unreadable rather than
        // reading the part before the blank.
        QTest::newRow("blank inside") << "1 2" << 7 << true;
        QTest::newRow("blank after sign") << "- 5" << 7 << true;
        QTest::newRow("two signs") << "--5" << 7 << true;
        // Tabs around the value are accepted here although TrimLeftSpaces and TrimRightSpaces,
        // tested at the end, keep tabs.
        QTest::newRow("tabs around") << "\t12\t" << 12 << true;
        // Only ASCII digits count: full-width digits give the default.
        QTest::newRow("full-width digits") << "１２" << 7 << true;
    }
    void lenientReads()
    {
        QFETCH(QString, stored);
        QFETCH(int, number);
        QFETCH(bool, boolean);
        // A one-key file written afresh for each row; the TIniFile built next reads it from disk.
        WriteAll(IniPath(), ("[s]\nk=" + stored + "\n").toUtf8());
        TIniFile ini(IniPath());
        QCOMPARE(ini.ReadInteger(QStringLiteral("s"), QStringLiteral("k"), 7), number);
        QCOMPARE(ini.ReadBool(QStringLiteral("s"), QStringLiteral("k"), true), boolean);
    }

    void namesMatchRegardlessOfAsciiCase()
    {
        // Section and key names are in lower case, and blanks around "=" and after the value
        // surround the number.
        WriteAll(IniPath(), "[sentencesetup]\nspeedlimit = 300 \n");
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.SpeedLimit, 300);
        SentenceSetup.SpeedLimit = 310;
        SaveSentenceSetup();
        const QString text = QString::fromUtf8(ReadAll(IniPath()));
        // The section header keeps the spelling found in the file, while the key is rewritten once
        // with the program's spelling and no second SpeedLimit line is added.
        QVERIFY(text.startsWith(QStringLiteral("[sentencesetup]\nSpeedLimit=310\n")));
        QVERIFY(!text.contains(QStringLiteral("speedlimit")));
        QCOMPARE(text.count(QStringLiteral("\nSpeedLimit=")), 1);
    }

    void writesKeepUnknownSectionsKeysAndComments()
    {
        // A CR LF file with comments, a blank line between sections, sections the program does not
        // know and a key it does not use.
        const QByteArray before = "; kept comment\r\n"
                                  "[mainform]\r\n"
                                  "width=900\r\n"
                                  "\r\n"
                                  "[SentenceSetup]\r\n"
                                  "; about the speed\r\n"
                                  "SpeedLimit=200\r\n"
                                  "Unknown=yes\r\n"
                                  "\r\n"
                                  "[Other]\r\n"
                                  "x=1\r\n";
        WriteAll(IniPath(), before);
        LoadSentenceSetup();
        SaveSentenceSetup();
        const QString after = QString::fromUtf8(ReadAll(IniPath()));
        // Lines already there stay byte for byte and in place; the missing keys are added after
        // the section's last key with the file's CR LF ending, before the blank line that
        // separates it from the next section.
        QVERIFY2(after.startsWith(
                     QStringLiteral("; kept comment\r\n[mainform]\r\nwidth=900\r\n\r\n[SentenceSetup]\r\n"
                                    "; about the speed\r\nSpeedLimit=200\r\nUnknown=yes\r\nUseSpeedLimit=0\r\n")),
                 qPrintable(after));
        // The missing keys end with WrongMarkColor, and the blank line and the following section
        // come after them as before.
        QVERIFY(after.endsWith(QStringLiteral("WrongMarkColor=255\r\n\r\n[Other]\r\nx=1\r\n")));
    }

    void namesThatWouldBreakTheFileAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row is a key or value that, once written, would be read back differently: a line
        // break, a CR, an "=" in a key, or a key that starts like a section header or a comment,
        // even after blanks.
        QTest::newRow("line break in value") << "a.txt"
                                             << "3\n[x]";
        QTest::newRow("carriage return in key") << "b\r.txt"
                                                << "1";
        QTest::newRow("equals sign in key") << "c=d"
                                            << "1";
        // Read back as a section header, which would hide every key after it.
        QTest::newRow("key like a section") << "[x]y"
                                            << "1";
        QTest::newRow("key like a section after blanks") << "  [x"
                                                         << "1";
        QTest::newRow("key like a comment") << ";note"
                                            << "1";
        QTest::newRow("key like a hash comment") << "#note"
                                                 << "1";
    }
    void namesThatWouldBreakTheFileAreRefused()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        TIniFile ini(IniPath());
        // One valid entry saved first, so there is a file whose bytes must survive the refused
        // write unchanged.
        ini.WriteString(QStringLiteral("FileHistory"), QStringLiteral("a.txt"), QStringLiteral("3"));
        ini.UpdateFile();
        const QByteArray before = ReadAll(IniPath());
        try {
            // The refused WriteString must throw an Exception whose message names the offending
            // key.
            ini.WriteString(QStringLiteral("FileHistory"), key, value);
            QFAIL("a name or value that breaks the file was accepted");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().contains(key), qPrintable(e.Message()));
        }
        // Nothing is left pending after the refusal: Modified stays false, the next UpdateFile
        // leaves the bytes as they were and the section still holds only the first key.
        QVERIFY(!ini.Modified());
        ini.UpdateFile();
        QCOMPARE(ReadAll(IniPath()), before);
        QCOMPARE(ini.ReadSection(QStringLiteral("FileHistory")), QStringList{QStringLiteral("a.txt")});
    }

    void refusedSaveRaisesAndLeavesTheOldFile()
    {
        const QByteArray before = "[keyboard]\nLayout=1\n";
        WriteAll(IniPath(), before);
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("keyboard"), QStringLiteral("Layout"), 2);
        // Called while OpenSettings is in effect, SaveSentenceSetup only adds its keys to the open
        // object; the disk is written by the outer CloseSettings.
        SaveSentenceSetup(); // inside a caller's open and close: saved when the caller closes
        QCOMPARE(ReadAll(IniPath()), before);
        {
            // For the life of this object saves fail with EACCES.
            TFailingSaves readOnly(EACCES);
            try {
                // The close reports the failure as an exception, yet still drops the settings
                // object, as the check after the catch shows.
                CloseSettings();
                QFAIL("a refused save was reported as success");
            } catch (const Exception& e) {
                QCOMPARE(e.Message(), SaveRefused(IniPath(), EACCES));
            }
            QVERIFY(!SettingsFile);
            // With nothing open, a second close after a failed one must not throw again.
            CloseSettings(); // a caller's error path closes again: nothing more happens
        }
        QCOMPARE(ReadAll(IniPath()), before);
        // The failed save leaves no temporary file behind, only the original.
        QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zavlin.ini")});
    }

    // A real "Zavlin.ini" is smaller than a write buffer: the disk's refusal shows only when the bytes go out.
    // (Where no small disk can be mounted, the disk's refusal is injected.)
    void fullDiskRaisesAndLeavesTheOldFile()
    {
        TSmallDisk disk;
        // ProgramFolder is moved onto the small disk, and IniPath follows it there.
        ProgramFolder = QFileInfo(disk.Path(QStringLiteral("Zavlin.ini"))).path() + u'/';
        LoadSentenceSetup();
        SaveSentenceSetup();
        CloseSettings();
        const QByteArray before = ReadAll(IniPath());
        // The first save wrote every key of the record, so the old file has real content that a
        // cut-short save would visibly lose.
        QVERIFY(before.size() > 100);
        // From here every new byte on the disk is refused with ENOSPC.
        disk.Fill();
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("keyboard"), QStringLiteral("language"), 1);
        try {
            CloseSettings();
            QFAIL("a save onto a full disk was reported as success");
        } catch (const Exception& e) {
            // The full disk is reported in the same words as any refused save, with the system's
            // text for ENOSPC.
            QCOMPARE(e.Message(), SaveRefused(IniPath(), ENOSPC));
        }
        QCOMPARE(ReadAll(IniPath()), before);
        // Only the old file and the filler made by Fill remain; the temporary file of the failed
        // save is gone.
        QCOMPARE(QDir(ProgramFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("Zavlin.ini"), QStringLiteral("filler")}));
    }

    // A settings file that is there but cannot be read is never replaced: the first refused save says so, once,
    // with the system's reason, and the program goes on with the settings it has.
    void unreadableSettingsAreNeverReplaced_data()
    {
        // Which kind of node stands at IniPath; "link" puts a symbolic link there that points to
        // such a node instead.
        QTest::addColumn<TNode>("node"); // an ordinary file here is one that may not be read
        QTest::addColumn<bool>("link");
        QTest::newRow("no read permission") << TNode::File << false;
        QTest::newRow("a FIFO") << TNode::Fifo << false;
        QTest::newRow("a folder") << TNode::Folder << false;
        QTest::newRow("a link to a FIFO") << TNode::Fifo << true;
        QTest::newRow("a link to a device node") << TNode::Device << true;
    }
    void unreadableSettingsAreNeverReplaced()
    {
        QFETCH(TNode, node);
        QFETCH(bool, link);
        const QByteArray stored = "[keyboard]\nlanguage=2\nposition=5\n\n[SentenceSetup]\nSpeedLimit=420\n";
        std::unique_ptr<TUnreadableFile> unreadable;
        // A plain file is written first and then made unreadable with EACCES; the other kinds are
        // placed by PlaceNode, which returns an empty path when it cannot make the node here.
        if (node == TNode::File) {
            WriteAll(IniPath(), stored);
            unreadable = std::make_unique<TUnreadableFile>(IniPath(), EACCES);
        } else if (PlaceNode(node, link, IniPath()).isEmpty()) {
            QSKIP("no device node can be made here");
        }
        // Type, link state and folder listing are taken before any save, so the checks at the end
        // can show that nothing was replaced or added.
        const unsigned type = NodeType(IniPath());
        const bool linked = QFileInfo(IniPath()).isSymLink(); // a device may be /dev/null itself
        const QStringList entries = Entries(Folder());

        // An unreadable file is treated as absent for reading: the defaults are loaded, 150 rather
        // than the stored 420.
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.SpeedLimit, 150);
        // Closing with no pending writes saves nothing, so no report is made yet.
        CloseSettings(); // nothing written: nothing to say
        // The keyboard setup's OK.
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("keyboard"), QStringLiteral("language"), 1);
        try {
            // The first save that has something to write throws EIniFileException instead of
            // replacing the node.
            CloseSettings();
            QFAIL("settings that cannot be kept were not reported");
        } catch (const EIniFileException& e) {
            // These words name the kind of node in the message; the File case uses the errno text
            // instead.
            const QString kind = node == TNode::Folder ? QStringLiteral("폴더")
                                 : node == TNode::Fifo ? QStringLiteral("FIFO")
                                                       : QStringLiteral("장치");
            // For a plain file the reason is the system's text for EACCES; for other nodes a
            // sentence between CRs says it is not a regular file.
            const QString reason = node == TNode::File ? qt_error_string(EACCES)
                                                       : QStringLiteral("\r보통 파일이 아니라 %1입니다.\r").arg(kind);
            QVERIFY2(e.Message().startsWith(QStringLiteral("설정 파일 %1을(를) 읽을 수 없습니다.\r").arg(IniPath())) &&
                         e.Message().contains(reason) &&
                         e.Message().endsWith(QStringLiteral("이 파일을 다시 읽을 수 있게 될 때까지 설정은 저장되지 "
                                                             "않습니다.")),
                     qPrintable(e.Message()));
        }
        // Said once: the sentence setup's save and the main window's close are refused without a word.
        SentenceSetup.SpeedLimit = 300;
        // Both later saves are expected to stay silent: neither sits in a try, so a second report
        // would fail the test.
        SaveSentenceSetup();
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("mainform"), QStringLiteral("width"), 1000);
        CloseSettings();

        // Node type, link state and folder listing are unchanged: no save replaced the node or
        // left a file beside it.
        QCOMPARE(NodeType(IniPath()), type);
        QCOMPARE(QFileInfo(IniPath()).isSymLink(), linked);
        QCOMPARE(Entries(Folder()), entries);
        // Only a plain file has content that can be read back and compared.
        if (node != TNode::File) return;
        QCOMPARE(ReadAll(IniPath()), stored);
        // Readable again, the file takes the new settings beside its own.
        unreadable.reset();
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("keyboard"), QStringLiteral("language"), 1);
        // This save reads the file first, so the stored keys survive next to the new value.
        CloseSettings();
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.SpeedLimit, 420);
        // LoadSentenceSetup leaves SettingsFile open, so the keyboard keys are read through it
        // directly.
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("keyboard"), QStringLiteral("position"), 0), 5);
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("keyboard"), QStringLiteral("language"), 0), 1);
    }

    // The case seen: a file of mode 000, as a run under sudo with umask 077 leaves it, for the user who starts the
    // program next. Root reads any file, so as root the child takes on user nobody first.
    void aFileOfModeZeroIsKept()
    {
        // The user id the child takes on when the test runs as root.
        constexpr uid_t nobody = 65534;
        const QByteArray stored = "[keyboard]\nlanguage=2\nposition=5\n\n[SentenceSetup]\nSpeedLimit=420\n";
        WriteAll(IniPath(), stored);
        // Mode 000: neither read nor write for anyone but root.
        QVERIFY(::chmod(QFile::encodeName(IniPath()).constData(), 0) == 0);
        // As root the folder and file are handed to nobody, so that after the switch a save could
        // replace the file if it wanted to, and only the mode keeps it from being read.
        if (::geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(Folder()).constData(), nobody, nobody) == 0 &&
                    ::chown(QFile::encodeName(IniPath()).constData(), nobody, nobody) == 0);
        // The user switch happens in a child process, so the test process keeps its own ids.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Exit code 3 means the child could not change user, which the parent turns into a
            // skip.
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) _exit(3);
            // Exit code 4 means the file was still readable, so the case under test was not
            // reached.
            if (::access(QFile::encodeName(IniPath()).constData(), R_OK) == 0) _exit(4);
            int reports = 0;
            bool withReason = false;
            // Two open-write-close rounds: the first must report, the second must stay silent.
            for (int i = 0; i < 2; ++i) {
                try {
                    OpenSettings();
                    SettingsFile->WriteInteger(QStringLiteral("keyboard"), QStringLiteral("language"), i);
                    CloseSettings();
                } catch (const EIniFileException& e) {
                    ++reports;
                    // Set from the latest report; since exactly one report is required, it is the
                    // first round's.
                    withReason = e.Message().contains(qt_error_string(EACCES));
                }
            }
            // _exit leaves the child without running the parent's exit handlers or Qt teardown.
            _exit(reports == 1 && withReason ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Exit code 3 from the child: no second user is available, so the case cannot be built
        // here.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3) QSKIP("cannot become another user here");
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QString::number(status)));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(IniPath()).constData(), &st) == 0);
        // The mode is still 000, which a replaced file would not have.
        QCOMPARE(st.st_mode & 07777, 0u);
        // Made readable again only to compare the bytes and so the temporary folder can be
        // removed.
        QVERIFY(::chmod(QFile::encodeName(IniPath()).constData(), 0600) == 0);
        QCOMPARE(ReadAll(IniPath()), stored);
    }

    // Whatever stands where "Zavlin.ini" was read when the save comes is replaced only when it is a regular file; a
    // link to an ordinary file is written through and stays a link.
    void aSaveReplacesOnlyARegularFile_data() { AddNodeRows(); }
    void aSaveReplacesOnlyARegularFile()
    {
        QFETCH(TNode, node);
        QFETCH(bool, link);
        WriteAll(IniPath(), "[mainform]\nwidth=900\n");
        // The open reads the regular file now, before anything else is put in its place.
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("keyboard"), QStringLiteral("language"), 1);
        // The file is removed and another node put at its path while the write is still pending.
        QVERIFY(QFile::remove(IniPath()) || QDir(IniPath()).removeRecursively());
        // PlaceNode returns where the placed node lives: for a link that is the link's target,
        // empty when it cannot be made.
        const QString at = PlaceNode(node, link, IniPath());
        if (at.isEmpty()) QSKIP("no device node can be made here");
        const unsigned type = NodeType(IniPath());
        const bool linked = QFileInfo(IniPath()).isSymLink(); // a device may be /dev/null itself
        const QStringList entries = Entries(Folder());
        // A link to an ordinary file is written through: the link stays and its target gets the
        // content.
        if (node == TNode::File) {
            CloseSettings();
            QVERIFY(QFileInfo(IniPath()).isSymLink());
            // The target holds the content read at open time plus the new section after a blank
            // line, not the target's own earlier content.
            QCOMPARE(ReadAll(at), QByteArray("[mainform]\nwidth=900\n\n[keyboard]\nlanguage=1\n"));
            QCOMPARE(Entries(Folder()), entries);
            return;
        }
        try {
            CloseSettings();
            QFAIL("a save replaced what is no regular file");
        } catch (const EIniFileException& e) {
            // For any other node the save throws, naming the path and saying it is not a regular
            // file.
            QVERIFY2(e.Message().contains(QStringLiteral("Unable to write to %1\r").arg(IniPath())) &&
                         e.Message().contains(QStringLiteral("보통 파일이 아니라")),
                     qPrintable(e.Message()));
        }
        // Nothing was replaced, unlinked or added next to it.
        QCOMPARE(NodeType(IniPath()), type);
        QCOMPARE(QFileInfo(IniPath()).isSymLink(), linked);
        QCOMPARE(Entries(Folder()), entries);
    }

    // The data home follows the XDG rules: a relative XDG_DATA_HOME is ignored.
    void dataFolderFollowsTheXdgRules_data()
    {
        QTest::addColumn<QByteArray>("xdg"); // null: unset
        QTest::addColumn<QString>("expected");
        // Unset, empty and relative values all fall back to HOME/.local/share; "HOME" in the
        // expected text is replaced by the test folder.
        QTest::newRow("unset") << QByteArray() << "HOME/.local/share/vornix/";
        QTest::newRow("empty") << QByteArray("") << "HOME/.local/share/vornix/";
        QTest::newRow("absolute") << QByteArray("/srv/학습/data") << "/srv/학습/data/vornix/";
        // A trailing slash in XDG_DATA_HOME does not double the slash before "vornix".
        QTest::newRow("absolute with a slash") << QByteArray("/srv/data/") << "/srv/data/vornix/";
        QTest::newRow("relative") << QByteArray("data") << "HOME/.local/share/vornix/";
        QTest::newRow("relative to here") << QByteArray("./share") << "HOME/.local/share/vornix/";
    }
    void dataFolderFollowsTheXdgRules()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(QString, expected);
        // HOME and XDG_DATA_HOME are saved, including whether XDG_DATA_HOME was set at all, so
        // they can be put back exactly.
        const QByteArray oldHome = qgetenv("HOME");
        const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(Folder()));
        if (xdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdg);
        // Cleared so UserDataFolder works from the environment instead of the override set in
        // init.
        DataFolderOverride.clear();
        const QString folder = UserDataFolder();
        // The environment is restored before comparing, because a failed QCOMPARE returns at once
        // and would leave it changed.
        qputenv("HOME", oldHome);
        if (hadXdg)
            qputenv("XDG_DATA_HOME", oldXdg);
        else
            qunsetenv("XDG_DATA_HOME");
        QCOMPARE(folder, expected.replace(QStringLiteral("HOME"), Folder()));
    }

    // Where "Zavlin.ini" and "cscore.dat" are written and read from: beside the program while its folder takes
    // new files, else in the user's data folder, read from the old copy beside the program until there is one.
    void userFilesLiveWhereTheyCanBeWritten_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("writtenBeside");
        QTest::addColumn<bool>("readBeside");
        // Columns: the program folder refuses files, an old file exists beside it, a file exists
        // in the data folder, then whether writes and reads go beside the program.
        QTest::newRow("writable folder") << false << false << true << true << true;
        QTest::newRow("read-only, no file") << true << false << false << false << false;
        // Read-only with only the old copy beside the program: writes go to the data folder, reads
        // still come from the old copy.
        QTest::newRow("read-only, an old file beside") << true << true << false << false << true;
        // Once the data folder has its own copy, it is used for both reading and writing.
        QTest::newRow("read-only, both") << true << true << true << false << false;
    }
    void userFilesLiveWhereTheyCanBeWritten()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, beside);
        QFETCH(bool, own);
        QFETCH(bool, writtenBeside);
        QFETCH(bool, readBeside);
        const QString name = QStringLiteral("cscore.dat");
        if (beside) WriteAll(ProgramFolder + name, "old");
        if (own) {
            QDir().mkpath(UserDataFolder());
            WriteAll(UserDataFolder() + name, "own");
        }
        std::unique_ptr<TFolderRefusesFiles> locked;
        // From here the program folder takes no new files.
        if (readOnly) locked = std::make_unique<TFolderRefusesFiles>(Folder());
        const TUserFile file = UserFile(name);
        QCOMPARE(file.Path, (writtenBeside ? ProgramFolder : UserDataFolder()) + name);
        QCOMPARE(file.ReadFrom, (readBeside ? ProgramFolder : UserDataFolder()) + name);
        // Whatever UserFile does to find out whether the folder takes files must leave no file
        // with "probe" in its name.
        QVERIFY(QDir(Folder()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral("probe")).isEmpty());
    }

    void aReadOnlyProgramFolderKeepsTheSettingsInTheDataFolder_data()
    {
        QTest::addColumn<bool>("real");
        QTest::newRow("a folder that takes no new file") << false;
        // Root writes into a 0555 folder: an immutable one, which needs a capability a container may lack.
        QTest::newRow("a read-only folder") << true;
    }
    void aReadOnlyProgramFolderKeepsTheSettingsInTheDataFolder()
    {
        QFETCH(bool, real);
        const QByteArray old = "[SentenceSetup]\nSpeedLimit=300\n";
        // Old settings beside the program, which the data folder does not have yet.
        WriteAll(IniPath(), old);
        std::unique_ptr<TFolderRefusesFiles> refusing;
        std::unique_ptr<TReadOnlyFolder> readOnly;
        if (real) {
            readOnly = std::make_unique<TReadOnlyFolder>(Folder());
            // Some runs, such as root without the needed capability, can still write to the
            // folder; then the case cannot be built here.
            if (readOnly->Writable()) QSKIP("the folder cannot be made read-only here");
        } else {
            refusing = std::make_unique<TFolderRefusesFiles>(Folder());
        }
        const QString own = UserDataFolder() + QStringLiteral("Zavlin.ini");
        LoadSentenceSetup();
        // With no copy in the data folder yet, the old file beside the program is read.
        QCOMPARE(SentenceSetup.SpeedLimit, 300);       // the old settings are not lost
        QVERIFY(!QFileInfo::exists(UserDataFolder())); // nothing is made before the first save
        SentenceSetup.SpeedLimit = 200;
        SaveSentenceSetup();
        CloseSettings();
        // The save does not touch the old file beside the program.
        QCOMPARE(ReadAll(IniPath()), old);
        // The save goes into a new file in the data folder, starting with the section and the new
        // speed limit.
        QVERIFY(ReadAll(own).startsWith("[SentenceSetup]\nSpeedLimit=200\nUseSpeedLimit=0\n"));
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.SpeedLimit, 200);
        // The next load reads the data folder's copy, which now exists.
        QCOMPARE(SettingsFile->FileName(), own);
    }

    // The data folder is made at the first save; when it cannot be, the reason given is why, not that the file's
    // folder is missing.
    void aDataFolderThatCannotBeMadeSaysWhy()
    {
        // The program folder refuses files, so the save has to go to the data folder.
        TFolderRefusesFiles installed(Folder());
        // FData read-only, so the data folder under it cannot be made.
        TReadOnlyFolder home(FData->path());
        if (home.Writable()) QSKIP("the folder cannot be made read-only here");
        LoadSentenceSetup();
        try {
            SaveSentenceSetup();
            QFAIL("a save into a folder that could not be made was reported as success");
        } catch (const EIniFileException& e) {
            // The message names the target in the data folder and must not blame a missing folder.
            QVERIFY2(
                e.Message().startsWith(QStringLiteral("설정을 저장할 수 없습니다.\rUnable to write to %1Zavlin.ini\r")
                                           .arg(UserDataFolder())) &&
                    !e.Message().contains(qt_error_string(ENOENT)),
                qPrintable(e.Message()));
        }
        // The failed save leaves no partly made data folder behind.
        QVERIFY(!QFileInfo::exists(UserDataFolder()));
    }

    void unchangedWriteTouchesNothing()
    {
        // Closing a window with unchanged settings in a read-only folder must not raise.
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("mainform"), QStringLiteral("width"), 900);
        // This close writes width 900 to disk.
        CloseSettings();
        OpenSettings();
        // The folder turns read-only only after the file has been read.
        TReadOnlyFolder readOnly(Folder());
        SettingsFile->WriteInteger(QStringLiteral("mainform"), QStringLiteral("width"), 900);
        // Writing the value already stored marks nothing as changed, so the close that follows has
        // nothing to save and no read-only error to raise.
        QVERIFY(!SettingsFile->Modified());
        CloseSettings();
    }

    void theFileIsReadOncePerOpen()
    {
        WriteAll(IniPath(), "[mainform]\nwidth=900\n");
        OpenSettings();
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("mainform"), QStringLiteral("width"), 0), 900);
        // A change made on disk while the settings are open is not seen; only the next open reads
        // the file again.
        WriteAll(IniPath(), "[mainform]\nwidth=1000\n");
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("mainform"), QStringLiteral("width"), 0), 900);
        CloseSettings();
        OpenSettings();
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("mainform"), QStringLiteral("width"), 0), 1000);
    }

    void writesReachTheDiskTogetherWhenTheSaveEnds()
    {
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("mainform"), QStringLiteral("width"), 1300);
        // Inside a caller's open, the sentence setup joins the pending writes instead of being
        // saved on its own.
        SaveSentenceSetup();
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("mainform"), QStringLiteral("width"), 0), 1300);
        // Nothing has reached the disk yet.
        QVERIFY(!QFile::exists(IniPath()));
        CloseSettings();
        TIniFile saved(IniPath());
        QCOMPARE(saved.ReadInteger(QStringLiteral("mainform"), QStringLiteral("width"), 0), 1300);
        // The single save at close wrote both the caller's key and all eleven sentence setup keys.
        QCOMPARE(saved.ReadSection(QStringLiteral("SentenceSetup")).size(), 11);

        // On its own (the sentence setup dialog after LoadSentenceSetup) the save is at once.
        SentenceSetup.SpeedLimit = 320;
        // The load reads 150 from the file, replacing the 320 set above, and leaves the settings
        // open.
        LoadSentenceSetup();
        SentenceSetup.SpeedLimit = 330;
        // With the settings opened by LoadSentenceSetup, the save goes straight to disk and the
        // object stays open.
        SaveSentenceSetup();
        QVERIFY(SettingsFile);
        // A separate TIniFile reads the disk, not the open object.
        QCOMPARE(TIniFile(IniPath()).ReadInteger(QStringLiteral("SentenceSetup"), QStringLiteral("SpeedLimit"), 0),
                 330);
    }

    void interruptedSaveLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("step");
        // Each row names the save step at which the save is made to fail.
        QTest::newRow("temporary file opened") << int(TIniFile::TSaveStep::Opened);
        QTest::newRow("temporary file written") << int(TIniFile::TSaveStep::Written);
        QTest::newRow("flushed to the disk") << int(TIniFile::TSaveStep::Flushed);
        QTest::newRow("before the rename") << int(TIniFile::TSaveStep::Committing);
    }
    void interruptedSaveLeavesTheOldFile()
    {
        QFETCH(int, step);
        LoadSentenceSetup();
        SaveSentenceSetup();
        const QByteArray before = ReadAll(IniPath());
        int calls = 0;
        // The hook is called once per step in turn, and the save stops at the first step for which
        // it returns false; failing step k therefore takes k + 1 calls.
        TIniFile::SetSaveHook([&](TIniFile::TSaveStep s) {
            ++calls;
            return int(s) != step;
        });
        SentenceSetup.SpeedLimit = 400;
        SentenceSetup.FontName = QStringLiteral("나눔명조");
        SentenceSetup.WrongMarkColor = clBlue;
        try {
            SaveSentenceSetup();
            // Cleared before QFAIL, which returns at once, so a hook left behind cannot fail saves
            // in later tests.
            TIniFile::SetSaveHook({});
            QFAIL("a failed save was reported as success");
        } catch (const Exception& e) {
            TIniFile::SetSaveHook({});
            // A failure at any step is reported as ENOSPC in the usual words.
            QCOMPARE(e.Message(), SaveRefused(IniPath(), ENOSPC));
        }
        QCOMPARE(calls, step + 1);
        QCOMPARE(ReadAll(IniPath()), before);
        // The temporary file of the broken save is gone.
        QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zavlin.ini")});
        // The writes are still pending: the next save takes them.
        CloseSettings();
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.SpeedLimit, 400);
        QCOMPARE(SentenceSetup.FontName, QStringLiteral("나눔명조"));
        QCOMPARE(SentenceSetup.WrongMarkColor, clBlue);
    }

    void killedSavesLeaveTheOldOrTheNewRecord()
    {
        // A child saves two records in turn and is killed at a random moment; the file always holds one
        // whole record, never a mix.
        const auto record = [](int n) {
            TSentenceSetupRec r;
            r.SpeedLimit = 100 * n;
            r.UseSpeedLimit = n % 2;
            r.BackImage = QStringLiteral("1/그림/%1.png").arg(n);
            r.FontSize = 10 + n;
            r.FontName = QStringLiteral("글꼴%1").arg(n);
            r.WrongMarkColor = RGB(n, n, n);
            return r;
        };
        SentenceSetup = record(0);
        SaveSentenceSetup();
        CloseSettings();
        // A fixed seed, so every run kills the child at the same series of delays.
        std::mt19937 random(20261210);
        for (int round = 0; round < 25; ++round) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                try {
                    // The child alternates between record 1 and record 2 until it is killed.
                    for (int n = 1;; n = 3 - n) {
                        SentenceSetup = record(n);
                        SaveSentenceSetup();
                    }
                } catch (...) {
                }
                _exit(1);
            }
            // Between 0 and 3999 microseconds, so kills land at different points of a save.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            // The child must have died from the signal; exiting on its own means a save threw.
            QVERIFY(WIFSIGNALED(status));
            LoadSentenceSetup();
            CloseSettings();
            const TSentenceSetupRec& r = SentenceSetup;
            // SpeedLimit is 100 times the record number, so 0, 100 or 200 give records 0, 1 or 2.
            const int n = r.SpeedLimit / 100;
            QVERIFY2(n >= 0 && n <= 2, qPrintable(QString::number(r.SpeedLimit)));
            // Every other field must belong to that same record, so a file mixing two records
            // fails here.
            const TSentenceSetupRec e = record(n);
            QCOMPARE(r.UseSpeedLimit, e.UseSpeedLimit);
            QCOMPARE(r.BackImage, e.BackImage);
            QCOMPARE(r.FontSize, e.FontSize);
            QCOMPARE(r.FontName, e.FontName);
            QCOMPARE(r.WrongMarkColor, e.WrongMarkColor);
        }
    }

    void leftoverTemporariesGoAtTheNextSave()
    {
        // Left by saves killed between linking the temporary file and the rename.
        const QStringList leftovers = {QStringLiteral("Zavlin.ini.guTPnc"), QStringLiteral("Zavlin.ini.KabYAx")};
        // Names close to the leftovers, among them two with six letters after the dot, which a
        // save must still keep.
        const QStringList kept = {QStringLiteral("Zavlin.ini"), QStringLiteral("Zavlin.ini.Backup"),
                                  QStringLiteral("Zavlin.ini.backup"), QStringLiteral("Zavlin.ini.old"),
                                  QStringLiteral("Zavlin.ini.bak123")};
        for (const QString& name : leftovers + kept)
            WriteAll(Folder() + u'/' + name, "[SentenceSetup]\nSpeedLimit=1");
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("SentenceSetup"), QStringLiteral("SpeedLimit"), 1);
        // The value matches the stored 1, so nothing is pending, no save happens and all files
        // stay.
        CloseSettings(); // nothing changed: no save, nothing touched
        QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).size(), leftovers.size() + kept.size());
        LoadSentenceSetup();
        // A save that really writes removes the two leftovers and keeps every other file.
        SaveSentenceSetup();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    void linesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The whole file expected after FontSize=30 has been written.
        QTest::addColumn<QByteArray>("expected"); // after FontSize=30 is written
        QTest::addColumn<bool>("korean");         // FontName and BackImage are there to read
        const QString text = QStringLiteral("; 설정\n[SentenceSetup]\nFontName=굴림체\nFontSize=22\n"
                                            "BackImage=1/home/사용자/그림.png\n\n[Other]\nx=1\n");
        QString after = text;
        after.replace(QStringLiteral("FontSize=22"), QStringLiteral("FontSize=30"));
        // UTF-16 text with its byte-order mark, one code unit at a time, in the byte order chosen
        // by "little".
        const auto utf16 = [](const QString& t, bool little) {
            QByteArray out = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
            for (QChar c : t) {
                const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
                out.append(little ? lo : hi).append(little ? hi : lo);
            }
            return out;
        };
        QTest::newRow("UTF-8") << text.toUtf8() << after.toUtf8() << true;
        // A comment line in CP949, in front of UTF-8 text, so the file mixes both encodings.
        const QByteArray ansiComment = ToAnsi(QStringLiteral("; 메모장에서 고친 줄\r\n"));
        QTest::newRow("UTF-8 with a CP949 comment")
            << ansiComment + text.toUtf8() << ansiComment + after.toUtf8() << true;
        QString crlf = text;
        crlf.replace(u'\n', QStringLiteral("\r\n"));
        QByteArray ansi = ToAnsi(crlf);
        // The left "<<" is evaluated first, so the "file" column gets FontSize=22 before replace
        // changes "ansi" in place for the "expected" column.
        QTest::newRow("CP949 with CR LF") << ansi << ansi.replace("FontSize=22", "FontSize=30") << true;
        QTest::newRow("UTF-16LE") << utf16(text, true) << utf16(after, true) << true;
        QTest::newRow("UTF-16BE") << utf16(text, false) << utf16(after, false) << true;
        // An unpaired high surrogate that does not form a valid code point must still keep its
        // bytes.
        const QString lone = QStringLiteral("; ") + QChar(0xD800) + QStringLiteral("\n");
        QTest::newRow("UTF-16LE with an unpaired surrogate")
            << utf16(lone + text, true) << utf16(lone + after, true) << true;
        std::mt19937 random(7);
        QByteArray junk;
        while (junk.size() < 4096) {
            // Random bytes without CR or "[", so no line in them can read as a section header and
            // no CR alters their line breaks.
            const char c = char(random() & 0xFF);
            if (c != '\r' && c != '[') junk += c;
        }
        junk += "x\n";
        // The random lines are kept byte for byte, and the new section follows after a blank line.
        QTest::newRow("random bytes") << junk << junk + "\n[SentenceSetup]\nFontSize=30\n" << false;
        QTest::newRow("empty") << QByteArray() << QByteArray("[SentenceSetup]\nFontSize=30\n") << false;
        // With only a UTF-8 byte-order mark, the mark stays and the new section follows it
        // directly.
        QTest::newRow("byte-order mark only")
            << QByteArray("\xEF\xBB\xBF") << QByteArray("\xEF\xBB\xBF[SentenceSetup]\nFontSize=30\n") << false;
        // A last line without a break gets one before the blank line and the new section.
        QTest::newRow("last line without a break")
            << QByteArray("[Other]\nx=1") << QByteArray("[Other]\nx=1\n\n[SentenceSetup]\nFontSize=30\n") << false;
    }
    void linesKeepTheirBytes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        QFETCH(bool, korean);
        WriteAll(IniPath(), file);
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("SentenceSetup"), QStringLiteral("FontSize"), 30);
        CloseSettings();
        QCOMPARE(ReadAll(IniPath()), expected);
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.FontSize, 30);
        // Only the rows holding the Korean keys check that they read back in each encoding.
        if (korean) {
            QCOMPARE(SentenceSetup.FontName, QStringLiteral("굴림체"));
            QCOMPARE(SentenceSetup.BackImage, QStringLiteral("1/home/사용자/그림.png"));
        }
    }

    // A UTF-16 file with a byte too many: new lines go before that byte, so they read back, and the byte stays.
    void utf16FileWithAnOddByteCountTakesNewSections_data()
    {
        QTest::addColumn<bool>("little");
        QTest::newRow("UTF-16LE") << true;
        QTest::newRow("UTF-16BE") << false;
    }
    void utf16FileWithAnOddByteCountTakesNewSections()
    {
        QFETCH(bool, little);
        QByteArray file = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        // Three CR LF lines of 12 characters each: 36 UTF-16 code units, 72 bytes, plus the 2-byte
        // mark makes 74.
        for (QChar c : QStringLiteral("[keyboard]\r\nlanguage=1\r\nposition=3\r\n")) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            file.append(little ? lo : hi).append(little ? hi : lo);
        }
        // One extra byte makes the file 75 bytes, an odd count that is no whole UTF-16 code unit.
        file += '\x0d';
        QCOMPARE(file.size(), 75);
        WriteAll(IniPath(), file);
        OpenSettings();
        SettingsFile->WriteInteger(QStringLiteral("clock"), QStringLiteral("level"), 8);
        CloseSettings();
        const QByteArray saved = ReadAll(IniPath());
        // The first 74 bytes stay as they were, the odd byte stays last and the new lines go
        // between them in whole code units.
        QVERIFY(saved.startsWith(file.left(74)));
        QVERIFY(saved.endsWith('\x0d'));
        QCOMPARE(saved.size() % 2, 1);
        OpenSettings();
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("clock"), QStringLiteral("level"), 1), 8);
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("keyboard"), QStringLiteral("position"), 0), 3);
        // Found again, so the next save changes the key in place instead of adding another section.
        SettingsFile->WriteInteger(QStringLiteral("clock"), QStringLiteral("level"), 5);
        CloseSettings();
        // 8 and 5 are of the same width, so changing the key in place keeps the file's size.
        QCOMPARE(ReadAll(IniPath()).size(), saved.size());
        OpenSettings();
        QCOMPARE(SettingsFile->ReadInteger(QStringLiteral("clock"), QStringLiteral("level"), 1), 5);
        QCOMPARE(SettingsFile->ReadSection(QStringLiteral("clock")), QStringList{QStringLiteral("level")});
    }

    void cp949FileFromAnOldInstallationIsRead()
    {
        // FontName stored as CP949 bytes instead of UTF-8 must still load as the expected Unicode
        // name.
        WriteAll(IniPath(), QByteArray("[SentenceSetup]\r\nFontName=") + QByteArray::fromHex("b1bcb8b2c3bc") + "\r\n");
        LoadSentenceSetup();
        QCOMPARE(SentenceSetup.FontName, QStringLiteral("굴림체"));
    }

    // Columns: the input and the expected results of TrimLeftSpaces and TrimRightSpaces.
    void trimming_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("both sides") << "  a b  "
                                    << "a b  "
                                    << "  a b";
        QTest::newRow("all blanks") << "   "
                                    << ""
                                    << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Only the space character is trimmed; a tab at either end stops the trimming.
        QTest::newRow("tab stays") << "\ta \t"
                                   << "\ta \t"
                                   << "\ta \t";
        QTest::newRow("korean") << " 한글 "
                                << "한글 "
                                << " 한글";
    }
    void trimming()
    {
        QFETCH(QString, input);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(TrimLeftSpaces(input), left);
        QCOMPARE(TrimRightSpaces(input), right);
    }
};

// GUI-less main: the tests run with no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
