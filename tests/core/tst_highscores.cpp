// The score file: record bytes, damaged files, ranks and the way a finished game enters the list.
#include "game/HighScores.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Fixed moment that every test record is stamped with, so the date texts it produces can be
// compared exactly.
const QDateTime When(QDate(2009, 3, 7), QTime(14, 5, 9));

// An old score file that cannot be read whole: bytes that are no list, bytes that may not be read, or a FIFO.
enum class TOldFile { Damaged, Unreadable, Fifo };

// One record written by hand: "김철수", 1234, level 3, a Korean game, each field scrambled with a key
// rising from 0 and stored in CP949.
const QByteArray KimRecord =
    QByteArray::fromHex("06b1e8ab4a99f8000000000000000000000000000004313331370000000000000000000000"
                        "143231323a2935352a383e2a2b3d39343f252b222a00000000000000000000000000000000"
                        "00000000013304c7d1b1dc000000000000");

// Builds one record for a test, with its date text taken from When; rank and You keep whatever
// defaults TScoreRec gives them, and the game language defaults to 영어 unless a row passes another.
TScoreRec Entry(const QString& name, int score, int level = 1, const QString& language = QStringLiteral("영어"))
{
    // Filled field by field rather than by aggregate, so the helper follows TScoreRec's member
    // names and not their order.
    TScoreRec r;
    r.name = name;
    r.score = score;
    r.DateTime = ScoreDateTimeText(When);
    r.Level = uint16_t(level);
    r.GameLanguage = language;
    return r;
}

// The records are named p0, p1 and so on and written in the order given, not in score order, so
// tests that read such a file check the sorting done on reading.
QByteArray FileOf(const QList<int>& scores)
{
    // An empty list gives an empty byte array, and an empty file.
    QByteArray bytes;
    for (int i = 0; i < scores.size(); ++i)
        bytes += EncodeScoreRecord(Entry(QStringLiteral("p%1").arg(i), scores[i]));
    return bytes;
}

// Keeps the list's order, so a comparison also checks the order the list was sorted into.
QList<int> ScoresOf(const TScoreList& list)
{
    QList<int> out;
    for (const TScoreRec& r : list)
        out << r.score;
    return out;
}

// Returns each entry's rank field as it stands in the list after reading or entering.
QList<int> RanksOf(const TScoreList& list)
{
    QList<int> out;
    for (const TScoreRec& r : list)
        out << r.rank;
    return out;
}

// count entries of one score, dated a second apart from When on, the oldest first.
TScoreList Dated(int score, int count, int fromSecond = 0)
{
    // Names are t followed by the second offset, so tiesNeverMakeAFileTooLargeToRead can tell by
    // name which tie survived; with fromSecond 5000 and count 1 the single entry is t5000, dated
    // 5000 seconds after When.
    TScoreList list;
    for (int i = 0; i < count; ++i) {
        TScoreRec r = Entry(QStringLiteral("t%1").arg(fromSecond + i), score);
        // Replaces the date that Entry set, so each entry carries its own age.
        r.DateTime = ScoreDateTimeText(When.addSecs(fromSecond + i));
        list << r;
    }
    return list;
}

// Unlike FileOf, the records keep their own names and dates, so the age of each entry on file is
// under the test's control.
QByteArray FileOfList(const TScoreList& list)
{
    QByteArray bytes;
    for (const TScoreRec& r : list)
        bytes += EncodeScoreRecord(r);
    return bytes;
}

// Arithmetic sequence: Range(2000, -10, 20) gives 2000, 1990, ..., 1810, and Range(1900, -100, 19)
// ends at 100.
QList<int> Range(int from, int step, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << from + i * step;
    return out;
}

} // namespace

// Each slot works in its own QTemporaryDir, so no test sees another's score file.
class TestHighScores : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a plain text with its scrambled form; the empty row checks that an empty text
    // stays empty both ways.
    void scramblingXorsARisingKey_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << QString() << QString();
        // Worked through with a key of 0, 1, 2, 3: '1'^0 is '1', '2'^1 is '3', '3'^2 is '1' and
        // '4'^3 is '7'.
        QTest::newRow("digits") << QStringLiteral("1234") << QStringLiteral("1317");
        QTest::newRow("hangul") << QStringLiteral("한글") << QStringLiteral("한긁");
    }
    // Scrambling and unscrambling are checked both ways, so each must undo the other for these
    // rows.
    void scramblingXorsARisingKey()
    {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        QCOMPARE(ScrambleScoreText(plain), scrambled);
        QCOMPARE(UnscrambleScoreText(scrambled), plain);
    }

    // Holds the encoder to the hand-written KimRecord bytes and decodes them again.
    void recordBytesAsStored()
    {
        TScoreRec kim = Entry(QStringLiteral("김철수"), 1234, 3, QStringLiteral("한글"));
        // Rank and You are set only to show that they do not reach the bytes: they come back as 0
        // and false.
        kim.rank = 7;
        kim.You = true;
        // Compared as hex, so a failure shows the differing bytes as readable text.
        QCOMPARE(EncodeScoreRecord(kim).toHex(), KimRecord.toHex());

        TScoreRec back;
        // DecodeScoreRecord reports success with an empty string and a failure with a message.
        QCOMPARE(DecodeScoreRecord(KimRecord, back), QString());
        QCOMPARE(back.name, QStringLiteral("김철수"));
        QCOMPARE(back.score, 1234);
        QCOMPARE(back.DateTime, QStringLiteral("2009-03-07  14:05:09"));
        QCOMPARE(back.Level, uint16_t(3));
        QCOMPARE(back.GameLanguage, QStringLiteral("한글"));
        // Rank is not stored; it is worked out when the list is ordered.
        QCOMPARE(back.rank, 0);
        QCOMPARE(back.You, false);
    }

    // Rows push the name, score and level to the edges of their fields; nameBack is what the
    // record holds after the cut.
    void fieldsAtTheirLimitsRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("nameBack");
        QTest::newRow("empty name") << QString() << 1 << 1 << QStringLiteral("영어") << QString();
        QTest::newRow("20 latin bytes") << QStringLiteral("abcdefghijklmnopqrst") << 0 << 9 << QStringLiteral("한글")
                                        << QStringLiteral("abcdefghijklmnopqrst");
        // The name field holds 20 bytes, so a 21st Latin letter is dropped.
        QTest::newRow("21 latin bytes cut") << QStringLiteral("abcdefghijklmnopqrstu") << 5 << 8
                                            << QStringLiteral("영어") << QStringLiteral("abcdefghijklmnopqrst");
        // Each Hangul syllable takes two bytes in CP949, so ten fill the 20-byte field exactly;
        // the score is the largest int.
        QTest::newRow("ten syllables") << QStringLiteral("가나다라마바사아자차") << 2147483647 << 2
                                       << QStringLiteral("한글") << QStringLiteral("가나다라마바사아자차");
        QTest::newRow("eleven syllables cut to ten")
            << QStringLiteral("가나다라마바사아자차카") << 77 << 4 << QStringLiteral("한글")
            << QStringLiteral("가나다라마바사아자차");
        // 'a' plus nine syllables make 19 bytes, and the tenth syllable would need bytes 20 and
        // 21, so it is dropped whole and not cut in half; the score is the smallest int.
        QTest::newRow("cut never splits a syllable") << QStringLiteral("a가나다라마바사아자차") << -2147483647 - 1 << 1
                                                     << QStringLiteral("영어") << QStringLiteral("a가나다라마바사아자");
        // Leading and trailing blanks are kept, so the name is not trimmed.
        QTest::newRow("blanks and symbols")
            << QStringLiteral(" a-b:c ") << 42 << 3 << QStringLiteral("영어") << QStringLiteral(" a-b:c ");
    }
    void fieldsAtTheirLimitsRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, score);
        QFETCH(int, level);
        QFETCH(QString, language);
        QFETCH(QString, nameBack);
        const QByteArray bytes = EncodeScoreRecord(Entry(name, score, level, language));
        // Every record is 91 bytes, whatever the lengths of its texts.
        QCOMPARE(bytes.size(), 91);
        // The first byte is the name's length and must never claim more than the 20-byte field.
        QVERIFY(uint8_t(bytes[0]) <= 20);
        TScoreRec back;
        QCOMPARE(DecodeScoreRecord(bytes, back), QString());
        QCOMPARE(back.name, nameBack);
        QCOMPARE(back.score, score);
        QCOMPARE(back.Level, uint16_t(level));
        QCOMPARE(back.GameLanguage, language);
        QCOMPARE(back.DateTime, QStringLiteral("2009-03-07  14:05:09"));
    }

    // What the list shows for a new name is what the file gives back.
    void nameStoredAsShown_data()
    {
        // Characters with no CP949 code come back as '?', and the list shows the name already
        // converted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lone letters") << QStringLiteral("ㅋㄱ") << QStringLiteral("ㅋ?");
        QTest::newRow("hanja kept") << QStringLiteral("李明") << QStringLiteral("李明");
        QTest::newRow("hanja lost") << QStringLiteral("金英國") << QStringLiteral("金??");
        QTest::newRow("last syllables late") << QStringLiteral("힣힣힣힣힣") << QStringLiteral("힣힣힣힣?");
        QTest::newRow("beyond the code page") << QStringLiteral("a😀b") << QStringLiteral("a?b");
        QTest::newRow("no code at all") << QStringLiteral("Zoë") << QStringLiteral("Zo?");
    }
    void nameStoredAsShown()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        // The file does not exist yet; AddHighScore works on the list without ReadScore being
        // called first.
        THighScores scores(dir.filePath(QStringLiteral("cscore.dat")));
        scores.AddHighScore(typed, 10, 1, false, When);
        // The name is converted as it is added, so the list and the file show the same text.
        QCOMPARE(scores.List().first().name, shown);
        QVERIFY(scores.SaveScore());
        // A second object reads what the first one saved, so nothing is shared between them but
        // the file.
        THighScores again(scores.FileName());
        QVERIFY(again.ReadScore());
        QCOMPARE(again.List().first().name, shown);
    }

    void readFromAnOldFileSavedToANewFolder()
    {
        // An installed copy reads the list it found beside the program and saves into the user's data folder.
        QTemporaryDir dir;
        // The old path stands for the list beside the program and holds one record.
        const QString old = dir.filePath(QStringLiteral("cscore.dat"));
        WriteAll(old, KimRecord);
        // This folder does not exist yet, so the save has to create it.
        const QString own = dir.filePath(QStringLiteral("share/vornix/cscore.dat"));
        // The second argument is where the list is read from while the first path has no file.
        THighScores scores(own, old);
        QVERIFY(scores.ReadScore());
        QCOMPARE(scores.List().size(), 1);
        scores.AddHighScore(QStringLiteral("Lee"), 2000, 2, true, When);
        QVERIFY2(scores.SaveScore(), qPrintable(scores.Error()));
        // The old file is read but never written.
        QCOMPARE(ReadAll(old), KimRecord);
        THighScores again(own);
        QVERIFY(again.ReadScore());
        QCOMPARE(again.List().size(), 2);
        // Lee's 2000 ranks above the record read from the old file.
        QCOMPARE(again.List().first().name, QStringLiteral("Lee"));
    }

    // A length byte larger than its field is cut down to the field's size rather than making the
    // record damaged.
    void lengthByteBeyondItsFieldIsClamped()
    {
        QByteArray bytes = EncodeScoreRecord(Entry(QStringLiteral("abcdefghijklmnopqrst"), 99));
        // 255 would run past the 20 name bytes; after the clamp the name still ends at byte 20 and
        // the score still reads as 99.
        bytes[0] = char(0xFF); // would reach into the score field
        // Byte 78 is the level's length byte, and 9 is cut down to the one digit the field holds,
        // so the level still reads as 1.
        bytes[78] = char(9);   // the level's one digit
        TScoreRec back;
        QCOMPARE(DecodeScoreRecord(bytes, back), QString());
        QCOMPARE(back.name, QStringLiteral("abcdefghijklmnopqrst"));
        QCOMPARE(back.score, 99);
        // The level stays 1 because only the one digit after the length byte is read.
        QCOMPARE(back.Level, uint16_t(1));
    }

    void fieldThatIsNoNumberDamagesTheFile_data()
    {
        // Each row overwrites a length byte and the text after it at a field's offset; what is the
        // word the error must use for that field.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("what");
        QTest::newRow("letters in the score") << 21
                                              << QByteArray("\x02"
                                                            "ab")
                                              << QStringLiteral("점수");
        // A zero length leaves the score with no digits, which is damage too.
        QTest::newRow("empty score") << 21 << QByteArray("\x00", 1) << QStringLiteral("점수");
        // Eleven digits are more than an int can hold.
        QTest::newRow("score too large") << 21
                                         << QByteArray("\x0b"
                                                       "98765432109")
                                         << QStringLiteral("점수");
        QTest::newRow("letter as level") << 78
                                         << QByteArray("\x01"
                                                       "x")
                                         << QStringLiteral("단계");
    }
    void fieldThatIsNoNumberDamagesTheFile()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, field);
        QFETCH(QString, what);
        QByteArray bad = EncodeScoreRecord(Entry(QStringLiteral("bad"), 50));
        // replace with an equal length overwrites bytes in place, so the record stays 91 bytes and
        // the records behind it stay aligned.
        bad.replace(offset, field.size(), field);
        // The bad record is the second in the file, which the message must number as 2번째.
        const QByteArray bytes = FileOf({300}) + bad + FileOf({100});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        WriteAll(path, bytes);

        THighScores scores(path);
        QVERIFY(!scores.ReadScore());
        QVERIFY(!scores.Readable());
        // The message names the file, the record's number and the field.
        QVERIFY2(scores.Error().contains(path) && scores.Error().contains(QStringLiteral("2번째")) &&
                     scores.Error().contains(what),
                 qPrintable(scores.Error()));
        // The good records are kept in the list, sorted, even though the read failed.
        QCOMPARE(ScoresOf(scores.List()), (QList<int>{300, 100}));

        // A damaged file is never overwritten, not even by a game that would enter it.
        bool asked = false;
        // The first callback asks for a name and returns whether the player confirmed; the second
        // gives the time to stamp.
        const TScoreEntry entry = EnterScore(
            scores, 500, 2, true,
            [&](QString& name) {
                asked = true;
                name = QStringLiteral("x");
                return true;
            },
            [] { return When; });
        // No name is asked while the file cannot be read, since the entry could never be saved.
        QVERIFY(!asked);
        QVERIFY(!entry.added);
        // Saving is refused, so the damaged file stays as it was.
        QVERIFY(!scores.SaveScore());
        QCOMPARE(ReadAll(path), bytes);
    }

    void garbageFileGivesAShortMessage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        // Ten records' worth of 'x', each one damaged.
        WriteAll(path, QByteArray(10 * 91, 'x'));
        THighScores scores(path);
        QVERIFY(!scores.ReadScore());
        QVERIFY(scores.List().isEmpty());
        const QString error = scores.Error();
        // The message names the first three bad records and counts the other seven, instead of
        // listing all ten.
        QVERIFY2(error.contains(QStringLiteral("3번째")) && !error.contains(QStringLiteral("4번째")) &&
                     error.contains(QStringLiteral("7개")),
                 qPrintable(error));
    }

    void cutOffLastRecordIsReportedAndTheFileKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        // Two whole records, then the first 50 bytes of a third.
        const QByteArray bytes = FileOf({100, 300}) + FileOf({200}).left(50);
        WriteAll(path, bytes);
        THighScores scores(path);
        QVERIFY(!scores.ReadScore());
        // The two whole records are kept, sorted by score.
        QCOMPARE(ScoresOf(scores.List()), (QList<int>{300, 100}));
        // The message gives the cut record's number and the number of bytes found.
        QVERIFY2(scores.Error().contains(path) && scores.Error().contains(QStringLiteral("3번째 기록")) &&
                     scores.Error().contains(QStringLiteral("50바이트")),
                 qPrintable(scores.Error()));
        // Saving is refused, so the cut-off bytes are not lost.
        QVERIFY(!scores.SaveScore());
        QCOMPARE(ReadAll(path), bytes);
    }

    void damagedFileMessageShowsNoRawBytesAndSaysWhatToDo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        QByteArray record = KimRecord;
        // Byte 21 is the score's length byte; the three bytes after it are no digits.
        record[21] = 3; // score: a bell, an escape and a byte that is no CP949
        record[22] = '\x07';
        record[23] = '\x1b';
        record[24] = '\xff';
        WriteAll(path, record);
        THighScores scores(path);
        QVERIFY(!scores.ReadScore());
        const QString error = scores.Error();
        // The message names the file and tells the user to rename it.
        QVERIFY2(error.contains(path) && error.contains(QStringLiteral("이름을 바꾸")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("\\u0007")), qPrintable(error));
        // Every character is printable and no replacement character is allowed; carriage return is
        // the only other one accepted.
        for (const QChar c : error)
            QVERIFY2(c == u'\r' || (c.isPrint() && c != QChar::ReplacementCharacter), qPrintable(error));
    }

    // A record whose date does not decode still counts, and goes back to the file byte for byte.
    void recordsReadAreWrittenBackAsTheyWere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        QByteArray record = KimRecord;
        // Byte 40 falls inside the date text, and 0xff is no CP949 character.
        record[40] = '\xff'; // inside the date's text: no CP949 character
        QCOMPARE(record.size(), 91);
        WriteAll(path, record);
        THighScores scores(path);
        // The read still succeeds, because the date is not checked as a number.
        QVERIFY(scores.ReadScore());
        QCOMPARE(scores.List().size(), 1);
        scores.AddHighScore(QStringLiteral("new"), 5000, 2, true, When);
        QVERIFY(scores.SaveScore());
        const QByteArray saved = ReadAll(path);
        QCOMPARE(saved.size(), 2 * 91);
        // 5000 takes the first place, so the old record is the second 91 bytes and is compared
        // whole.
        QCOMPARE(saved.mid(91), record); // 5000 ranks first
    }

    // The limit itself is readable; one record over it, or far over it, is refused.
    void tooLargeFileIsRefusedWithoutReadingIt_data()
    {
        // size is the length of file to build, and readable says whether ReadScore should succeed
        // on it.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a full list of equal scores") << ScoreFile::MaxFileBytes << true;
        QTest::newRow("one record more") << ScoreFile::MaxFileBytes + 91 << false;
        QTest::newRow("100 MB") << qint64(100) * 1024 * 1024 << false;
    }
    void tooLargeFileIsRefusedWithoutReadingIt()
    {
        QFETCH(qint64, size);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray record = FileOf({7});
            // Readable sizes are written as whole copies of one record, so every record decodes.
            if (readable) {
                // Appends 91 bytes until at reaches size, so a size that is a multiple of 91 gives
                // exactly size / 91 records.
                for (qint64 at = 0; at < size; at += 91)
                    file.write(record);
            } else {
                // resize makes a large file without writing it, so the test would be slow only if
                // the reader read it all.
                QVERIFY(file.resize(size)); // sparse: zeros, as garbage
            }
        }
        THighScores scores(path);
        // Refused files fail before their contents are looked at, so the zeros are never reported
        // as damage.
        QCOMPARE(scores.ReadScore(), readable);
        if (readable) {
            // A file at the limit loads every record, even though all of them tie.
            QCOMPARE(scores.List().size(), int(size / 91));
            return;
        }
        QVERIFY(scores.List().isEmpty());
        QVERIFY2(scores.Error().contains(path) && scores.Error().contains(QStringLiteral("너무 큽니다")) &&
                     scores.Error().contains(QStringLiteral("이름을 바꾸")),
                 qPrintable(scores.Error()));
        // An entry is added only to show that the save is refused afterwards.
        scores.AddHighScore(QStringLiteral("x"), 5, 1, true, When);
        QVERIFY(!scores.SaveScore());
        // The oversized file keeps its size, so it was not rewritten.
        QCOMPARE(QFileInfo(path).size(), size);
    }

    void fifoIsNotWaitedFor()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        // mkfifo returns 0 on success and creates the FIFO with owner read and write.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        THighScores scores(path);
        // Opening a FIFO for reading can wait for a writer; ReadScore must return without one.
        QVERIFY(!scores.ReadScore()); // returns: nothing writes into the FIFO
        QVERIFY2(scores.Error().contains(path), qPrintable(scores.Error()));
        scores.AddHighScore(QStringLiteral("x"), 5, 1, true, When);
        // A FIFO is no regular file, so saving there is refused.
        QVERIFY(!scores.SaveScore());
    }

    void missingFileIsAnEmptyList()
    {
        QTemporaryDir dir;
        THighScores scores(dir.filePath(QStringLiteral("cscore.dat")));
        // A missing file reads as an empty list and ReadScore still succeeds.
        QVERIFY(scores.ReadScore());
        QVERIFY(scores.List().isEmpty());
        // A save with nothing to write succeeds and creates no file.
        QVERIFY(scores.SaveScore()); // nothing to write
        QVERIFY(!QFile::exists(scores.FileName()));
    }

    void unreadableFileIsReportedAndKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        // A folder stands where the file should be, so opening it as a file fails.
        QVERIFY(QDir().mkdir(path)); // a folder where the file should be
        THighScores scores(path);
        QVERIFY(!scores.ReadScore());
        QVERIFY2(scores.Error().contains(path), qPrintable(scores.Error()));
        scores.AddHighScore(QStringLiteral("x"), 5, 1, true, When);
        QVERIFY(!scores.SaveScore());
        // The folder is still there after the refused save.
        QVERIFY(QFileInfo(path).isDir());
    }

    void failedSaveLeavesTheOldFileWhole_data()
    {
        // step is the point of the save at which the failure is injected, and error the errno it
        // fails with.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("read-only folder") << int(TSaveStep::Opened) << EACCES;
        QTest::newRow("full disk while writing") << int(TSaveStep::Written) << ENOSPC;
        QTest::newRow("full disk at the flush") << int(TSaveStep::Flushed) << ENOSPC;
        QTest::newRow("killed before the rename") << int(TSaveStep::Committing) << EIO;
    }
    void failedSaveLeavesTheOldFileWhole()
    {
        QFETCH(int, step);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        const QByteArray old = FileOf({10, 20});
        WriteAll(path, old);
        THighScores scores(path);
        QVERIFY(scores.ReadScore());
        scores.AddHighScore(QStringLiteral("new"), 30, 1, true, When);
        {
            // The failures are injected only while this object lives, so the later save in this
            // test runs normally.
            TFailingSaves failing(error, TSaveStep(step));
            QVERIFY(!scores.SaveScore());
        }
        // The message names the file and the system's text for the errno.
        QVERIFY2(scores.Error().contains(path) && scores.Error().contains(qt_error_string(error)),
                 qPrintable(scores.Error()));
        // The old file still holds its two records.
        QCOMPARE(ReadAll(path), old);
        // Hidden entries are listed too, so a temporary file left behind under a dot name would
        // fail this comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cscore.dat")});
        QVERIFY(scores.SaveScore()); // the next save, with room again, takes the new entry
        // Three records: the two old ones and the new 30.
        QCOMPARE(ReadAll(path).size(), 3 * 91);
    }

    // Where no small disk can be mounted, the disk's refusal is injected.
    void fullDiskLeavesTheOldFileWhole()
    {
        // A disk of small size is made for the test, and its path gives files on it.
        TSmallDisk disk;
        const QString path = disk.Path(QStringLiteral("cscore.dat"));
        // Twenty records, scores 2000 down to 1810.
        const QByteArray old = FileOf(Range(2000, -10, 20));
        WriteAll(path, old);
        THighScores scores(path);
        QVERIFY(scores.ReadScore());
        scores.AddHighScore(QStringLiteral("new"), 5000, 1, true, When);
        // Fill takes the disk's free room, so the next write runs out of space.
        disk.Fill();
        QVERIFY(!scores.SaveScore());
        // The message carries the system text for ENOSPC.
        QVERIFY2(scores.Error().contains(qt_error_string(ENOSPC)), qPrintable(scores.Error()));
        QCOMPARE(ReadAll(path), old);
        // Only the old file and the filler remain, so no temporary file is left beside them.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("cscore.dat"), QStringLiteral("filler")}));
    }

    // What stands where "cscore.dat" was read when the save comes is replaced only when it is a regular file; a
    // link to an ordinary file is written through and stays a link.
    void aSaveReplacesOnlyARegularFile_data() { AddNodeRows(); }
    // AddNodeRows supplies the node and link columns that the rows use.
    void aSaveReplacesOnlyARegularFile()
    {
        QFETCH(TNode, node);
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        WriteAll(path, FileOf({10}));
        THighScores scores(path);
        QVERIFY(scores.ReadScore());
        scores.AddHighScore(QStringLiteral("new"), 30, 1, true, When);
        // The file read is removed, so that whatever PlaceNode makes stands there when the save
        // comes.
        QVERIFY(QFile::remove(path));
        // at is where the node really is; it differs from path when path is made a link.
        const QString at = PlaceNode(node, link, path);
        // An empty path means the node could not be made here.
        if (at.isEmpty()) QSKIP("no device node can be made here");
        // The node's type, link state and folder entries are taken before the save, and the save
        // must change none of them.
        const unsigned type = NodeType(path);
        const bool linked = QFileInfo(path).isSymLink(); // a device may be /dev/null itself
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        // Only a regular file, or a link to one, may be saved into.
        const bool ordinary = node == TNode::File;
        QCOMPARE(scores.SaveScore(), ordinary);
        QCOMPARE(NodeType(path), type);
        QCOMPARE(QFileInfo(path).isSymLink(), linked);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), entries);
        if (ordinary) {
            // The two records went into the file at the link's target.
            QCOMPARE(ReadAll(at).size(), 2 * 91);
            return;
        }
        // The message names the path and says it is not a regular file.
        QVERIFY2(scores.Error().contains(path) && scores.Error().contains(QStringLiteral("보통 파일이 아니라")),
                 qPrintable(scores.Error()));
    }

    void leftoverTemporariesGoAtTheNextSave()
    {
        // Left by saves killed between writing the temporary file and the rename; the user's own copies stay.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        // The user's own copies, whose names differ from a temporary by their suffix or case, must
        // survive the save.
        const QStringList kept = {QStringLiteral("cscore.dat"), QStringLiteral("cscore.dat.backup"),
                                  QStringLiteral("cscore.dat.Backup"), QStringLiteral("cscore.dat.old")};
        // The sixth name stands for a temporary left by a killed save and is the only one expected
        // to go.
        for (const QString& name : kept + QStringList{QStringLiteral("cscore.dat.guTPnc")})
            WriteAll(dir.filePath(name), FileOf({10}));
        THighScores scores(path);
        QVERIFY(scores.ReadScore());
        scores.AddHighScore(QStringLiteral("new"), 30, 1, true, When);
        QVERIFY(scores.SaveScore());
        QStringList expected = kept;
        expected.sort();
        // Sorted by name on both sides, so the order of the folder listing does not matter.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // An installed copy reads the old list beside the program until the data folder has one. When that old file
    // cannot be read whole it stays as it is, the list starts empty in the data folder and the message says so.
    void aDamagedOldFileStartsANewListElsewhere_data()
    {
        // old holds the bytes of the old file; why is a text that the message must contain.
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<TOldFile>("kind");
        QTest::addColumn<QString>("why");
        QByteArray bad = FileOf({300, 200});
        // Byte 21 of the second record is its score's length byte; 0 leaves the score empty and
        // the record damaged.
        bad[21 + 91] = char(0);
        QTest::newRow("a damaged record") << bad << TOldFile::Damaged << QStringLiteral("2번째 기록");
        // Three bytes after one whole record are a cut-off record.
        QTest::newRow("cut off") << FileOf({300}) + "abc" << TOldFile::Damaged << QStringLiteral("잘려서");
        QTest::newRow("too large") << QByteArray(int(ScoreFile::MaxFileBytes) + 91, 'x') << TOldFile::Damaged
                                   << QStringLiteral("너무 큽니다");
        // The file can be read by its bytes, but opening it fails with EACCES.
        QTest::newRow("not to be read") << FileOf({300}) << TOldFile::Unreadable << qt_error_string(EACCES);
        // A FIFO needs no bytes; MakeNode makes it at the old path.
        QTest::newRow("a FIFO") << QByteArray() << TOldFile::Fifo << QStringLiteral("FIFO");
    }
    void aDamagedOldFileStartsANewListElsewhere()
    {
        QFETCH(QByteArray, old);
        QFETCH(TOldFile, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString oldPath = dir.filePath(QStringLiteral("cscore.dat"));
        const QString own = dir.filePath(QStringLiteral("share/vornix/cscore.dat"));
        if (kind == TOldFile::Fifo)
            QVERIFY(MakeNode(TNode::Fifo, oldPath));
        else
            WriteAll(oldPath, old);
        std::unique_ptr<TUnreadableFile> unreadable;
        // Held in a unique_ptr so that it can be dropped before the old file is read back below.
        if (kind == TOldFile::Unreadable) unreadable = std::make_unique<TUnreadableFile>(oldPath, EACCES);

        THighScores scores(own, oldPath);
        // The read fails, yet the list starts empty, and the data folder is used from now on.
        QVERIFY(!scores.ReadScore());
        QVERIFY(scores.List().isEmpty());
        const QString error = scores.Error();
        // The message names both files and the reason, says the old file is left as it is, and
        // does not ask for a rename.
        QVERIFY2(error.contains(oldPath) && error.contains(why) && error.contains(own) &&
                     error.contains(QStringLiteral("그대로 두고")) && !error.contains(QStringLiteral("이름을 바꾸")),
                 qPrintable(error));
        // The new list is there at once, so the old file is read no more.
        QVERIFY(QFileInfo(own).isFile());
        // The new file is created at once and empty, so later starts read it rather than the old
        // file.
        QCOMPARE(QFileInfo(own).size(), 0);

        const TScoreEntry entry = EnterScore(
            scores, 500, 2, true,
            [](QString& name) {
                name = QStringLiteral("Lee");
                return true;
            },
            [] { return When; });
        // Unlike a damaged file in the same folder, the new list may be saved into.
        QVERIFY(entry.added && !entry.saveFailed);
        // Removes the injected failure so the old file can be read for the comparison.
        unreadable.reset();
        if (kind == TOldFile::Fifo)
            QCOMPARE(NodeType(oldPath), unsigned(S_IFIFO));
        else
            QCOMPARE(ReadAll(oldPath), old);
        THighScores again(own);
        QVERIFY(again.ReadScore());
        // Only the new game is listed; nothing from the old file was carried over.
        QCOMPARE(ScoresOf(again.List()), QList<int>{500});
    }

    // The list keeps every entry of the top twenty ranks, and ties have no bound of their own: at the reader's
    // limit the oldest ties of the lowest tied rank give way, so a saved file is always read back.
    void tiesNeverMakeAFileTooLargeToRead_data()
    {
        // distinct entries rank 1 to distinct, each named t5000 upward.
        QTest::addColumn<int>("distinct"); // entries of scores 2000, 1990, ... above the ties
        QTest::addColumn<int>("tied");     // entries of score 100
        QTest::addColumn<int>("score");
        // An empty list means that no tie gave way.
        QTest::addColumn<QList<int>>("goneTies"); // the ties that went, by their second after When
        QTest::addColumn<int>("youRank");
        // With 1000 ties already on file, one more tie makes 1001, and t0, the oldest, gives way,
        // so the rows expect 1000 records at most.
        QTest::newRow("1,000 tied, one more") << 0 << 1000 << 100 << QList<int>{0} << 1;
        QTest::newRow("1,000 tied, a new best") << 0 << 1000 << 200 << QList<int>{0} << 1;
        // 50 ranks 2 by itself and stays; the lowest tied rank is rank 1, so t0 gives way from
        // there.
        QTest::newRow("1,000 tied, one below") << 0 << 1000 << 50 << QList<int>{0} << 2;
        // Nineteen distinct entries plus 981 ties at rank 20 make 1000, so one more tie pushes out
        // t0.
        QTest::newRow("981 tied at rank 20, one more") << 19 << 981 << 100 << QList<int>{0} << 20;
        // 999 ties plus the new one make 1000, so nothing has to go.
        QTest::newRow("999 tied, one more") << 0 << 999 << 100 << QList<int>{} << 1;
    }
    void tiesNeverMakeAFileTooLargeToRead()
    {
        QFETCH(int, distinct);
        QFETCH(int, tied);
        QFETCH(int, score);
        QFETCH(QList<int>, goneTies);
        QFETCH(int, youRank);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        TScoreList onFile;
        for (int i = 0; i < distinct; ++i)
            onFile << Dated(2000 - 10 * i, 1, 5000 + i);
        // Written newest first, so that the order of the file does not pass for the age.
        TScoreList ties = Dated(100, tied);
        // Reversed so that t0 is written last; only its date, not its position, can mark it as the
        // oldest.
        std::reverse(ties.begin(), ties.end());
        // The distinct scores come first, then the reversed ties.
        WriteAll(path, FileOfList(onFile + ties));
        THighScores scores(path);
        QVERIFY(scores.ReadScore());
        const TScoreEntry entry = EnterScore(
            scores, score, 2, true,
            [](QString& name) {
                name = QStringLiteral("Lee");
                return true;
            },
            [] { return When.addDays(1); });
        QVERIFY(entry.added && !entry.saveFailed);
        // The file as saved is within the limit that a read accepts.
        QVERIFY(QFileInfo(path).size() <= ScoreFile::MaxFileBytes);
        THighScores reread(path);
        QVERIFY2(reread.ReadScore(), qPrintable(reread.Error()));
        // The count is capped at ScoreFile::MaxRecords.
        QCOMPARE(reread.List().size(), std::min(distinct + tied + 1, ScoreFile::MaxRecords));
        QSet<QString> names;
        for (const TScoreRec& r : reread.List())
            names.insert(r.name);
        QVERIFY(names.contains(QStringLiteral("Lee")));
        for (int i = 0; i < distinct; ++i)
            QVERIFY(names.contains(QStringLiteral("t%1").arg(5000 + i)));
        for (int i = 0; i < tied; ++i)
            QCOMPARE(names.contains(QStringLiteral("t%1").arg(i)), !goneTies.contains(i));
        // SelectYouEntry gives the index of the player's entry in the list, or -1 when there is
        // none.
        const int you = scores.SelectYouEntry();
        QVERIFY(you >= 0);
        QCOMPARE(scores.List()[you].rank, youRank);
    }

    // Ranks are dense: equal scores share a rank, and the next score takes the next number.
    void denseRanks_data()
    {
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<QList<int>>("sorted");
        QTest::addColumn<QList<int>>("ranks");
        QTest::newRow("ties share a rank")
            << QList<int>{300, 400, 500, 400} << QList<int>{500, 400, 400, 300} << QList<int>{1, 2, 2, 3};
        QTest::newRow("all equal") << QList<int>{7, 7, 7} << QList<int>{7, 7, 7} << QList<int>{1, 1, 1};
        QTest::newRow("one") << QList<int>{0} << QList<int>{0} << QList<int>{1};
        // Negative scores sort below zero, so a plain descending order is expected.
        QTest::newRow("negative last") << QList<int>{-5, 0, 5} << QList<int>{5, 0, -5} << QList<int>{1, 2, 3};
    }
    void denseRanks()
    {
        QFETCH(QList<int>, scores);
        QFETCH(QList<int>, sorted);
        QFETCH(QList<int>, ranks);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        WriteAll(path, FileOf(scores));
        THighScores list(path);
        QVERIFY(list.ReadScore());
        QCOMPARE(ScoresOf(list.List()), sorted);
        QCOMPARE(RanksOf(list.List()), ranks);
    }

    // The end of a game against a list on file: whether the name is asked, what stays, where the
    // player's entry lands.
    void gameEntersTheList_data()
    {
        // onFile is written before the game, after is the list expected once it ends, and youRank
        // 0 stands for no entry of the player's.
        QTest::addColumn<QList<int>>("onFile");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("youRank");

        // Twenty distinct scores fill ranks 1 to 20 exactly.
        const QList<int> twenty = Range(2000, -100, 20); // 2000 .. 100, ranks 1 .. 20
        QTest::newRow("first game") << QList<int>{} << 10 << true << true << QList<int>{10} << 1;
        // A score of 0 never enters, so the player is not asked for a name.
        QTest::newRow("score 0") << QList<int>{50} << 0 << true << false << QList<int>{50} << 0;
        QTest::newRow("score 0, no file") << QList<int>{} << 0 << true << false << QList<int>{} << 0;
        // 50 is below rank 20's 100 in a full list, so nothing changes.
        QTest::newRow("below a full list") << twenty << 50 << true << false << twenty << 0;
        // 100 ties rank 20 and is kept beside it, making 21 entries.
        QTest::newRow("equal to rank 20 joins it") << twenty << 100 << true << true << (twenty + QList<int>{100}) << 20;
        // 150 takes rank 20, and the old 100 falls to rank 21 and is removed.
        QTest::newRow("above rank 20 pushes it out")
            << twenty << 150 << true << true << (twenty.mid(0, 19) + QList<int>{150}) << 20;
        QTest::newRow("new best") << twenty << 5000 << true << true << (QList<int>{5000} + twenty.mid(0, 19)) << 1;
        // With only 19 ranks taken, the 20th is free for any score above 0.
        QTest::newRow("rank 19 list takes anything")
            << Range(1900, -100, 19) << 1 << true << true << (Range(1900, -100, 19) + QList<int>{1}) << 20;
        QList<int> tiedAtTwenty = Range(2000, -100, 19) + QList<int>{50, 50, 50};
        // 60 takes rank 20, and the three 50s fall to rank 21 and go together.
        QTest::newRow("three tied at rank 20 pushed out by one above")
            << tiedAtTwenty << 60 << true << true << (Range(2000, -100, 19) + QList<int>{60}) << 20;
        QTest::newRow("tied at rank 20 joined")
            << tiedAtTwenty << 50 << true << true << (tiedAtTwenty + QList<int>{50}) << 20;
        const QList<int> equal25(25, 500);
        // All 25 share rank 1, so 400 is only rank 2 and enters even though the list has more than
        // 20 entries.
        QTest::newRow("25 equal, lower") << equal25 << 400 << true << true << (equal25 + QList<int>{400}) << 2;
        QTest::newRow("25 equal, same") << equal25 << 500 << true << true << (equal25 + QList<int>{500}) << 1;
        // Cancelling at the name prompt leaves the list as it was.
        QTest::newRow("cancel keeps the list") << QList<int>{30, 20} << 25 << false << true << QList<int>{30, 20} << 0;
        // Cancelling still trims ranks 21 and 22, and the file is rewritten with 20 entries.
        QTest::newRow("cancel with ranks beyond 20 drops them")
            << Range(2200, -100, 22) << 2500 << false << true << Range(2200, -100, 20) << 0;
        // A score too low to be asked for a name still trims the list.
        QTest::newRow("too low with ranks beyond 20 drops them")
            << Range(2200, -100, 22) << 10 << true << false << Range(2200, -100, 20) << 0;
    }
    void gameEntersTheList()
    {
        QFETCH(QList<int>, onFile);
        QFETCH(int, score);
        QFETCH(bool, confirm);
        QFETCH(bool, asked);
        QFETCH(QList<int>, after);
        QFETCH(int, youRank);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cscore.dat"));
        // No file is written for an empty list, so the missing-file case is covered.
        if (!onFile.isEmpty()) WriteAll(path, FileOf(onFile));

        THighScores scores(path);
        QVERIFY(scores.ReadScore());
        bool wasAsked = false;
        // Level 9; the fourth argument picks the game language stored, which
        // newEntryIsTheOnlyPlayersOwn checks.
        const TScoreEntry entry = EnterScore(
            scores, score, 9, true,
            [&](QString& name) {
                wasAsked = true;
                name = QStringLiteral("나");
                return confirm;
            },
            [] { return When; });
        QCOMPARE(wasAsked, asked);
        QCOMPARE(entry.asked, asked);
        QVERIFY(!entry.saveFailed);

        QCOMPARE(ScoresOf(scores.List()), after);
        const int you = scores.SelectYouEntry();
        // The rank falls back to 0 when there is no player's entry, which matches the rows'
        // youRank.
        QCOMPARE(you >= 0 ? scores.List()[you].rank : 0, youRank);
        if (you >= 0) QCOMPARE(scores.List()[you].name, QStringLiteral("나"));

        // The file holds the list as shown.
        THighScores reread(path);
        QVERIFY(reread.ReadScore());
        QCOMPARE(ScoresOf(reread.List()), after);
        // The file is the list's entries at 91 bytes each, with no header.
        QCOMPARE(ReadAll(path).size(), after.size() * 91);
    }

    void newEntryIsTheOnlyPlayersOwn()
    {
        QTemporaryDir dir;
        THighScores scores(dir.filePath(QStringLiteral("cscore.dat")));
        QVERIFY(scores.ReadScore());
        // The same answer is given for both games, so only the You marking tells them apart.
        auto answer = [](QString& name) {
            name = QStringLiteral("Lee");
            return true;
        };
        // false stores 한글 as the game language, as the second record shows below.
        EnterScore(scores, 100, 3, false, answer, [] { return When; });
        // The clock gives 61 seconds after When, and that time is what the entry's date text
        // holds.
        EnterScore(scores, 300, 5, true, answer, [] { return When.addSecs(61); });
        // 300 sorts first, so the player's entry is at index 0.
        QCOMPARE(scores.SelectYouEntry(), 0);
        const TScoreRec& you = scores.List()[0];
        QCOMPARE(you.score, 300);
        QCOMPARE(you.Level, uint16_t(5));
        QCOMPARE(you.GameLanguage, QStringLiteral("영어"));
        QCOMPARE(you.DateTime, QStringLiteral("2009-03-07  14:06:10"));
        // The earlier game is no longer marked as the player's own.
        QVERIFY(!scores.List()[1].You);
        QCOMPARE(scores.List()[1].GameLanguage, QStringLiteral("한글"));

        // A game scoring 0 adds nothing, yet clears the previous player's mark, so no entry is
        // selected.
        EnterScore(scores, 0, 1, true, answer, [] { return When; });
        QCOMPARE(scores.SelectYouEntry(), -1);
    }

    // Texts measured at 7 pixels a character; the list's items start inside its 2-pixel border.
    void rowTextsInTheirColumns_data()
    {
        // rank sets the digit count of the first text; widths are column widths, and xs and rights
        // are expected text starts and column right edges.
        QTest::addColumn<int>("rank");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QList<int>>("rights");
        const QList<int> designed{45, 90, 120, 41, 150, 50};
        // The rights are running sums from the item's left edge at 2: 2+45=47, 47+90=137,
        // 137+120=257, 257+41=298, 298+150=448, 448+50=498.
        const QList<int> rights{47, 137, 257, 298, 448, 498};
        // The rank's "3" is 7 pixels wide and starts at 28, so it ends at 35.
        QTest::newRow("rank 3") << 3 << designed << QList<int>{28, 48, 222, 271, 299, 449} << rights;
        QTest::newRow("rank 9") << 9 << designed << QList<int>{28, 48, 222, 271, 299, 449} << rights;
        // "10" is 14 pixels wide and starts at 21, so it also ends at 35: the rank's right end
        // stays put.
        QTest::newRow("rank 10 starts a digit further left")
            << 10 << designed << QList<int>{21, 48, 222, 271, 299, 449} << rights;
        QTest::newRow("rank 20") << 20 << designed << QList<int>{21, 48, 222, 271, 299, 449} << rights;
        // Widening the level column by 39 pixels moves the level text and every column after it to
        // the right.
        QTest::newRow("level column widened")
            << 1 << QList<int>{45, 90, 120, 80, 150, 50} << QList<int>{28, 48, 222, 291, 338, 488}
            << QList<int>{47, 137, 257, 337, 487, 537};
    }
    void rowTextsInTheirColumns()
    {
        QFETCH(int, rank);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, xs);
        QFETCH(QList<int>, rights);
        TScoreRec rec = Entry(QStringLiteral("홍길동"), 1234, 3, QStringLiteral("한글"));
        rec.rank = rank;
        // The item's rectangle starts at x 2 and y 20 and is 18 pixels high.
        const QRect item(2, 20, 493, 18);
        const QList<TScoreCell> cells =
            ScoreRowCells(rec, item, widths, [](const QString& text) { return 7 * int(text.size()); });
        QCOMPARE(cells.size(), 6);
        const QStringList texts{QString::number(rank),
                                QStringLiteral("홍길동"),
                                QStringLiteral("1234"),
                                QStringLiteral("3"),
                                QStringLiteral("2009-03-07  14:05:09"),
                                QStringLiteral("한글")};
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(cells[c].Text, texts[c]);
            QCOMPARE(cells[c].X, xs[c]);
            // Each text's y is one pixel below the item's top edge.
            QCOMPARE(cells[c].Y, 21);
            // Clipped from the text's start to its column's right edge, over the item's height.
            QCOMPARE(cells[c].Clip, QRect(xs[c], 20, rights[c] - xs[c], 18));
        }
    }

    // The text is zero-padded, with two spaces between date and time.
    void dateAndTimeText_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << When << QStringLiteral("2009-03-07  14:05:09");
        QTest::newRow("two-digit parts") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))
                                         << QStringLiteral("2026-12-31  23:59:59");
        QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0))
                                  << QStringLiteral("2027-01-01  00:00:00");
    }
    void dateAndTimeText()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(ScoreDateTimeText(when), text);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestHighScores)
#include "tst_highscores.moc"
