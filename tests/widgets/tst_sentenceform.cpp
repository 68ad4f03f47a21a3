// The sentence practice window: start, resume, blocks, speeds and sounds, the target repeat, Esc, the end
// of the text, the resume line stored on close, the layout and the tiled background.
#include "components/ZavaduMeter.h"
#include "engine/SettingsStore.h"
#include "engine/ThreadTimer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/PracticeWindows.h"
#include "platform/Sound.h"
#include "screens/SentenceUnit.h"
#include "tests/support/MessageBoxLog.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetTestUtil.h"

#include <QPointer>
#include <QtTest>

#include <cerrno>

namespace {
// Names handed to the sound hook, in the order they play, so a test can check which sounds a step
// caused; init clears it.
QStringList gSounds;

// The box expected at the end of the text, in the caption:text form that every box expected in
// this file uses.
const QString kEnd = QStringLiteral("확인:선택된 글의 끝까지 연습했습니다.");
// The question a start asks when a positive resume line is stored for its text; gAnswer answers
// it.
const QString kResume = QStringLiteral("확인:기존에 연습하던 것에 이어서 하시겠습니까?");
} // namespace

// Each test runs in a fresh temporary program folder set up by init, and cleanup requires the form
// to be gone and the global form pointer to be null again.
class TestSentenceForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FTemp;
    // A QPointer so that cleanup sees null when a test has already deleted the form with delete f.
    QPointer<TSentenceForm> FForm;

    // Texts live in the Text folder under ProgramFolder, which init points at the temporary
    // directory.
    QString TextPath(const QString& name) const { return ProgramFolder + QStringLiteral("Text/") + name; }
    QString WriteText(const QString& name, const QStringList& lines)
    {
        QDir().mkpath(ProgramFolder + QStringLiteral("Text"));
        // The lines are joined with '\n', with no newline after the last one, behind a fixed byte
        // prefix.
        WriteAll(TextPath(name), "\xef\xbb\xbf" + lines.join(u'\n').toUtf8());
        return TextPath(name);
    }
    TSentenceForm* NewForm()
    {
        FForm = new TSentenceForm();
        // The global pointer is set as the application sets it; cleanup checks that destroying the
        // form clears it.
        SentenceForm = FForm;
        return FForm;
    }
    // Types what the first empty slots still need, one committed character at a time, then Enter on the last line.
    static void TypeBlock(TSentencePractice* c, TFakeClock& clock, int msPerChar, bool wrong = false)
    {
        // Fills slots in order and stops at the first empty one, so a short block or the last
        // block of a text is typed only as far as it has lines.
        for (int i = 0; i < c->SentenceCount(); ++i) {
            const QString problem = c->Sentences()[size_t(i)]->problem;
            if (problem.isEmpty()) break;
            for (QChar ch : problem) {
                // The fake clock moves before each key, so every character, the first one too,
                // comes msPerChar after the one before.
                clock.Advance(msPerChar);
                c->KeyChar(wrong ? u'#' : ch.unicode());
            }
            // Slots are separated by a space only when another filled slot follows, so no stray
            // space is typed after the last line.
            if (i + 1 < c->SentenceCount() && !c->Sentences()[size_t(i + 1)]->problem.isEmpty()) c->KeyChar(u' ');
        }
        // 13 is the Enter key code; it finishes the block, and the form then measures speed and
        // moves on.
        c->KeyChar(13);
    }
    QStringList Problems() const
    {
        QStringList p;
        // Reads the current block from the typing control; an empty slot gives an empty string, so
        // tests can compare whole blocks.
        for (const auto& s : FForm->SenEx->Sentences())
            p << s->problem;
        return p;
    }
    int StoredHistory(const QString& key)
    {
        // -99 is only the default this helper reads back, so a test can tell a missing key from a
        // stored zero.
        return TIniFile(ProgramFolder + QStringLiteral("Zavlin.ini"))
            .ReadInteger(QStringLiteral("FileHistory"), key, -99);
    }

private slots:
    void initTestCase()
    {
        SetMessageBoxHook(RecordBox);
        // Playing records the sound name instead of making a sound.
        SetSoundHook([](const QString& name) { gSounds << name; });
    }
    void cleanupTestCase()
    {
        SetMessageBoxHook(nullptr);
        SetSoundHook(nullptr);
    }
    void init()
    {
        // Closes any settings file left open by an earlier test before ProgramFolder moves to the
        // new directory.
        CloseSettings();
        FTemp = std::make_unique<QTemporaryDir>();
        ProgramFolder = FTemp->path() + u'/';
        DataFolderOverride = ProgramFolder + QStringLiteral("data/"); // refuses files with the program folder
        SentenceSetup = TSentenceSetupRec();
        // A fixed font name keeps the measured layout the same from run to run; tests that need
        // the first-start font reset SentenceSetup themselves.
        SentenceSetup.FontName = QStringLiteral("DejaVu Sans Mono");
        gBoxes.clear();
        gSounds.clear();
        // Every question is answered yes unless a test says otherwise.
        gAnswer = IDYES;
    }
    void cleanup()
    {
        if (FForm) {
            FForm->close();
            delete FForm;
        }
        // Runs pending deleteLater deletions so that a form closed but not yet deleted is
        // destroyed before the null check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(SentenceForm, nullptr);
        CloseSettings();
    }

    void startShowsTheFirstBlockAndFixesTheHeight()
    {
        // The blank third line is skipped, so the four slots of a long practice take the first
        // four non-blank lines. The bracketed prefix of the name selects the typing language.
        const QString path = WriteText(QStringLiteral("[영어]six.txt"), {"one", "two", "", "three", "four", "five"});
        TSentenceForm* f = NewForm();
        f->StartExercise(true, path);
        QCOMPARE(Problems(), (QStringList{"one", "two", "three", "four"}));
        // The speed meter takes the left 176 pixels and the typing control takes the rest of the
        // width; with the fixed font both are 500 high.
        QCOMPARE(f->SenEx->geometry(), QRect(176, 0, f->width() - 176, 500));
        QCOMPARE(f->SpeedMeter->geometry(), QRect(0, 0, 176, 500));
        // Equal minimum and maximum heights fix the window's height, while its width stays free.
        QCOMPARE(f->minimumHeight(), 500);
        QCOMPARE(f->maximumHeight(), 500);
        QVERIFY(gBoxes.isEmpty()); // nothing stored: no question
        f->show();
        // The language is checked after show(); the English prefix gives tlEng.
        QCOMPARE(f->SenEx->TypingLang(), tlEng);
        // The width stays free and the typing control follows it.
        f->resize(600, 500);
        QCOMPARE(f->SenEx->width(), 600 - 176);
    }

    void showingAndClosingAreReportedToTheMenu()
    {
        QSignalSpy opened(&TPracticeWindows::Instance(), &TPracticeWindows::Opened);
        QSignalSpy closed(&TPracticeWindows::Instance(), &TPracticeWindows::Closed);
        TSentenceForm* f = NewForm();
        f->StartExercise(true, WriteText(QStringLiteral("[영어]a.txt"), {"one"}));
        // Starting an exercise alone reports nothing; Opened comes with show() and Closed with
        // close(), one of each.
        QCOMPARE(opened.size(), 0);
        f->show();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(closed.size(), 0);
        f->close();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(opened.size(), 1);
    }

    // The texts that come with the program, in the practice font a first start uses: every line fits the typing
    // control of a window as wide as a 1024-pixel screen, so its end is never cut off. They are read from the
    // sources: the build's Text/ is the learner's, who may add a text with longer lines.
    void everyBundledLineFitsASmallScreen()
    {
        // Reads the texts from the source tree, not from the build's Text folder.
        const QDir bundled(QStringLiteral(VORNIX_SOURCE_DIR "/Text"));
        const QStringList texts = bundled.entryList({QStringLiteral("*.txt")}, QDir::Files);
        QVERIFY2(!texts.isEmpty(), qPrintable(bundled.path()));
        // Resets the options to their first-start values, which replaces the fixed font set by
        // init with the default practice font.
        SentenceSetup = TSentenceSetupRec();
        for (const QString& name : texts) {
            QDir().mkpath(ProgramFolder + QStringLiteral("Text"));
            // Removes any earlier copy first, because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(TextPath(name));
            QVERIFY(QFile::copy(bundled.filePath(name), TextPath(name)));
            TSentenceForm* f = NewForm();
            f->resize(1024, 500);
            // resize happens before StartExercise, so the layout is computed for a window 1024
            // pixels wide.
            f->StartExercise(true, TextPath(name));
            const QFontMetrics fm(f->SenEx->font());
            for (int i = 0; i < f->Text().Lines().size(); ++i) {
                const QString line = f->Text().Lines()[i].trimmed();
                // Each trimmed line, plus the 2 pixels this check adds, must fit the control's
                // width; a failure names the file, the 1-based line and its width.
                QVERIFY2(2 + fm.horizontalAdvance(line) <= f->SenEx->width(),
                         qPrintable(
                             QStringLiteral("%1 line %2: %3 px").arg(name).arg(i + 1).arg(fm.horizontalAdvance(line))));
            }
            // Deleting the form before the next text also nulls FForm, so cleanup finds nothing
            // left to close.
            delete f;
        }
    }

    void layoutForFontHeights_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("longPractice");
        QTest::newRow("default font, long") << 22 << true;
        QTest::newRow("large font, long") << 40 << true;
        QTest::newRow("large font, short") << 40 << false;
        QTest::newRow("huge font, short") << 200 << false;
    }
    void layoutForFontHeights()
    {
        QFETCH(int, points);
        QFETCH(bool, longPractice);
        SentenceSetup.FontSize = points;
        const QString path = WriteText(QStringLiteral("t.txt"), {"Hello"});
        TSentenceForm* f = NewForm();
        f->StartExercise(longPractice, path);
        const int h = QFontMetrics(f->SenEx->font()).height();
        // The expected layout comes from the same function the form uses, with 4 slots for long
        // practice and 1 for short, so the test checks that the form applies it.
        const TSentenceLayout l = ComputeSentenceLayout(h, longPractice ? 4 : 1, 5);
        QCOMPARE(f->SenEx->height(), l.Height);
        QCOMPARE(f->SpeedMeter->height(), l.Height);
        QCOMPARE(f->maximumHeight(), l.Height);
        QCOMPARE(f->SenEx->TextOffsetY(), l.TextOffsetY);
        // Slots are spaced one font height plus 3 pixels apart.
        QCOMPARE(f->SenEx->SentenceSpace(), h + 3);
        // A layout taller than 500 pixels starts its text at the top, with no offset.
        if (l.Height > 500) QCOMPARE(l.TextOffsetY, 0);
        // The block fits: the last slot's typed line ends inside the control.
        const int last = f->SenEx->SentenceCount() - 1;
        // The last slot's problem line and typed line take two font heights; with the 5 pixels
        // this check allows, they must end inside the control.
        QVERIFY(f->SenEx->ProblemTop(last) + 2 * h + 5 <= f->SenEx->height());
    }

    void resume_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("first");
        // With a stored 7 and only five lines, yes resumes at the last line, e. An in-range 2
        // picks the third line, c, so the stored value is a 0-based line index.
        QTest::newRow("beyond the text, yes: the last line") << 7 << int(IDYES) << true << "e";
        QTest::newRow("beyond the text, no: the start") << 7 << int(IDNO) << true << "a";
        QTest::newRow("inside, yes") << 2 << int(IDYES) << true << "c";
        QTest::newRow("zero: no question") << 0 << int(IDYES) << false << "a";
        QTest::newRow("negative: no question") << -4 << int(IDYES) << false << "a";
    }
    void resume()
    {
        QFETCH(int, stored);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, first);
        const QString path = WriteText(QStringLiteral("[한글]문장.txt"), {"a", "b", "c", "d", "e"});
        // The history key uses parentheses where the file name has brackets: [한글]문장.txt is stored
        // under (한글)문장.txt.
        TIniFile(ProgramFolder + QStringLiteral("Zavlin.ini"))
            .WriteInteger(QStringLiteral("FileHistory"), QStringLiteral("(한글)문장.txt"), stored);
        gAnswer = answer;
        TSentenceForm* f = NewForm();
        // Short practice has one slot, so the first problem is the line the start resumed at;
        // value(0) gives an empty string if no block was shown.
        f->StartExercise(false, path);
        QCOMPARE(gBoxes.contains(kResume), asked);
        QCOMPARE(Problems().value(0), first);
        f->show();
        // This bracketed prefix gives tlNative, where the English one gives tlEng.
        QCOMPARE(f->SenEx->TypingLang(), tlNative);
    }

    void closingStoresWhereTheShownBlockBegan()
    {
        // Blank lines inside a block do not move the stored line.
        const QString path = WriteText(QStringLiteral("b.txt"), {"a", "", "b", "c", "d", "e", "f", "g", "h", "i"});
        TSentenceForm* f = NewForm();
        f->StartExercise(true, path);
        f->show();
        f->close();
        // Closing while the first block is shown stores 0, under the plain file name.
        QCOMPARE(StoredHistory(QStringLiteral("b.txt")), 0);

        gAnswer = IDYES;
        f = NewForm();
        f->StartExercise(true, path);
        QCOMPARE(gBoxes, QStringList()); // 0 stored: no question
        QCOMPARE(Problems(), (QStringList{"a", "b", "c", "d"}));
        // Escape skips the block and shows the next four non-blank lines.
        QTest::keyClick(f->SenEx, Qt::Key_Escape);
        QCOMPARE(Problems(), (QStringList{"e", "f", "g", "h"}));
        delete f; // destroyed without a close: the destructor stores
        // 5 is the index of e in the file, with the blank second line counted: a 0, blank 1, b 2,
        // c 3, d 4, e 5. So the stored value is the file position of the block's first line, not a
        // count of non-blank lines.
        QCOMPARE(StoredHistory(QStringLiteral("b.txt")), 5);

        f = NewForm();
        f->StartExercise(true, path);
        // A stored 5 is positive, so the next start asks, and the yes answer set above resumes at
        // e.
        QCOMPARE(gBoxes, QStringList{kResume});
        QCOMPARE(Problems(), (QStringList{"e", "f", "g", "h"}));
    }

    void aFailedTextRaisesAndKeepsItsResumeLine()
    {
        const QString good = WriteText(QStringLiteral("good.txt"), {"a", "b", "c"});
        TIniFile(ProgramFolder + QStringLiteral("Zavlin.ini"))
            .WriteInteger(QStringLiteral("FileHistory"), QStringLiteral("gone.txt"), 3);
        TSentenceForm* f = NewForm();
        try {
            // The text does not exist, but a history entry is stored for it.
            f->StartExercise(true, TextPath(QStringLiteral("gone.txt")));
            QFAIL("no exception for a missing text");
        } catch (const Exception& e) {
            // The message contains the literal TextFn, as the code under test builds it.
            QCOMPARE(e.Message(), QStringLiteral("TextFn 파일을 불러올 수 없습니다."));
        }
        // The next start reuses the window; the failed text's line is left as it was.
        f->StartExercise(false, good);
        QCOMPARE(Problems(), QStringList{"a"});
        f->close();
        delete f;
        // Only the text that loaded gets a stored line on close; the failed one keeps the 3
        // written before.
        QCOMPARE(StoredHistory(QStringLiteral("gone.txt")), 3);
        QCOMPARE(StoredHistory(QStringLiteral("good.txt")), 0);
    }

    void aRefusedHistoryWriteIsReportedNotThrown()
    {
        const QString path = WriteText(QStringLiteral("r.txt"), {"a", "b"});
        TSentenceForm* f = NewForm();
        f->StartExercise(false, path);
        f->show();
        // For as long as this object exists, settings saves fail with EACCES.
        TFailingSaves readOnly(EACCES);
        f->close();
        delete f;
        // Closing and deleting report the failed history write with one warning box instead of
        // throwing out of close or the destructor.
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY2(gBoxes[0].contains(QStringLiteral(":설정을 저장할 수 없습니다.\nUnable to write to")) &&
                     gBoxes[0].contains(qt_error_string(EACCES)),
                 qPrintable(gBoxes[0]));
        QCOMPARE(gLastIcon, unsigned(MB_ICONWARNING));
    }

    void aFinishedBlockBringsSpeedsBestSoundPictureAndTheNextBlock_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }
    void aFinishedBlockBringsSpeedsBestSoundPictureAndTheNextBlock()
    {
        QFETCH(bool, sound);
        SentenceSetup.UseSound = sound;
        QImage red(8, 8, QImage::Format_RGB32), blue(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        red.save(ProgramFolder + QStringLiteral("red.png"));
        blue.save(ProgramFolder + QStringLiteral("blue.png"));
        // QString::arg replaces every %1, so both entries get the folder; each entry is a check
        // flag followed by a path, and entries are separated by '|'.
        SentenceSetup.BackImage = QStringLiteral("1%1red.png|1%1blue.png").arg(ProgramFolder);
        const QString path = WriteText(QStringLiteral("s.txt"), {"abcd", "efgh", "ijkl"});
        TFakeClock clock;
        TSentenceForm* f = NewForm();
        f->StartExercise(false, path);
        f->show();
        QCOMPARE(f->SentenceImageList().CurrIndex(), 0);

        // The first key starts both the meter and the timer that updates the current speed.
        f->SenEx->KeyChar(u'a'); // typing starts: the meter runs
        QVERIFY(f->SpeedMeter->Active());
        QVERIFY(f->CurrSpeedTimer->Enabled());
        clock.Advance(600);
        // The timer slot is called directly, so the bar reads the fake clock without waiting for a
        // real timer.
        f->CurrSpeedTimerTimer(nullptr);
        QCOMPARE(f->CurrBar()->BlueValue(), 100.0); // one character in 0.6 s
        // The best value stays 0 until a block is finished.
        QCOMPARE(f->MaxBar()->RedValue(), 0.0);

        for (QChar ch : QStringLiteral("bcd")) {
            clock.Advance(600);
            f->SenEx->KeyChar(ch.unicode());
        }
        // Enter ends the block: the meter stops, the average and the best are set, the next block
        // is shown and the picture moves to the next entry.
        f->SenEx->KeyChar(13);
        QVERIFY(!f->SpeedMeter->Active());
        QCOMPARE(f->CurrBar()->BlueValue(), 100.0);
        QCOMPARE(f->AvgBar()->OrangeValue(), 100.0);
        QCOMPARE(f->MaxBar()->RedValue(), 100.0);
        QCOMPARE(gSounds.contains(QStringLiteral("THUNDER")), sound);
        QCOMPARE(Problems(), QStringList{"efgh"});
        QCOMPARE(f->SentenceImageList().CurrIndex(), 1);

        // A tick after the end changes nothing.
        clock.Advance(5000);
        f->CurrSpeedTimerTimer(nullptr);
        QCOMPARE(f->CurrBar()->BlueValue(), 100.0);
        QCOMPARE(f->AvgBar()->OrangeValue(), 100.0);

        // A slower block is no new best; a wrong key sounds.
        gSounds.clear();
        // Every key is '#', so no character is right; the picture moves on even so and, with two
        // pictures, wraps back to index 0.
        TypeBlock(f->SenEx, clock, 1200, true);
        QCOMPARE(f->CurrBar()->BlueValue(), 0.0); // nothing right
        QCOMPARE(f->MaxBar()->RedValue(), 100.0);
        QCOMPARE(gSounds.contains(QStringLiteral("THUNDER")), false);
        // The block-end sound plays only for a new best, and the wrong-key sound only when sounds
        // are on.
        QCOMPARE(gSounds.contains(QStringLiteral("WRONGKEY")), sound);
        QCOMPARE(f->SentenceImageList().CurrIndex(), 0);
        // No target speed is set by default, so no box appears.
        QVERIFY(gBoxes.isEmpty());
    }

    void belowTheTargetTheSameBlockComesAgain()
    {
        SentenceSetup.UseSpeedLimit = true;
        SentenceSetup.SpeedLimit = 150;
        const QString path = WriteText(QStringLiteral("t.txt"), {"ab", "cd", "ef"});
        TFakeClock clock;
        TSentenceForm* f = NewForm();
        f->StartExercise(false, path);
        // Typing the whole block at this pace stays below the target of 150.
        TypeBlock(f->SenEx, clock, 1000); // 60 a minute
        QCOMPARE(gBoxes,
                 QStringList{QStringLiteral("확인:목표로 한 타자속도(150 타/분)을 넘지 못해서 다시 연습합니다.")});
        // The same block comes back with its typed text cleared and the clock stopped, and the
        // picture does not move on.
        QCOMPARE(Problems(), QStringList{"ab"});
        QCOMPARE(f->SenEx->Sentences()[0]->typed, QString());
        QVERIFY(!f->SenEx->TypingStarted());
        QCOMPARE(f->SentenceImageList().CurrIndex(), 0);
        // The text position is 1, one line past the repeated block.
        QCOMPARE(f->Text().CurrTextLine(), 1);

        gBoxes.clear();
        // Ending at exactly the target counts as passing, so the comparison includes equality.
        TypeBlock(f->SenEx, clock, 800); // exactly 150 a minute passes
        QCOMPARE(f->CurrBar()->BlueValue(), 150.0);
        QVERIFY(gBoxes.isEmpty());
        QCOMPARE(Problems(), QStringList{"cd"});
    }

    void theEndOfTheTextIsAMessageNeverAnEmptyBlock()
    {
        const QString path = WriteText(QStringLiteral("e.txt"), {"", "ab", "cd", " ", "\t", ""});
        TFakeClock clock;
        TSentenceForm* f = NewForm();
        f->StartExercise(false, path);
        // The leading blank line is skipped, so the first block is ab.
        TypeBlock(f->SenEx, clock, 300);
        QVERIFY(gBoxes.isEmpty());
        QCOMPARE(Problems(), QStringList{"cd"});
        TypeBlock(f->SenEx, clock, 300);
        // Only blank lines follow cd, so the end is reported in place of an empty next block.
        QCOMPARE(gBoxes, QStringList{kEnd});
        // The last block stays on screen, keeping what was typed into it.
        QCOMPARE(Problems(), QStringList{"cd"}); // the lines stay with what was typed
        QCOMPARE(f->SenEx->Sentences()[0]->typed, QStringLiteral("cd"));
        QTest::keyClick(f->SenEx, Qt::Key_Escape);
        // Escape at the end brings the end message again instead of moving on.
        QCOMPARE(gBoxes, (QStringList{kEnd, kEnd}));
        f->close();
        // 2 is the file index of cd, because the leading blank line counts.
        QCOMPARE(StoredHistory(QStringLiteral("e.txt")), 2);
    }

    // An empty or blank-only text ends at once and leaves nothing to type: no sample line of the control, no
    // line of the text shown before, and no keystroke that starts the clock or brings the message again.
    void aTextWithoutLinesEndsAtOnceWithNothingToType_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("isLong");
        QTest::newRow("empty, long") << QStringList() << true;
        QTest::newRow("empty, short") << QStringList() << false;
        QTest::newRow("blank lines, long") << QStringList{"", "  ", "\t"} << true;
        QTest::newRow("blank lines, short") << QStringList{" "} << false;
    }
    void aTextWithoutLinesEndsAtOnceWithNothingToType()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, isLong);
        const QString path = WriteText(QStringLiteral("blank.txt"), lines);
        TSentenceForm* f = NewForm();
        // The window held a text before: its lines go too.
        f->StartExercise(isLong, WriteText(QStringLiteral("before.txt"), {"ab", "cd", "ef", "gh"}));
        f->StartExercise(isLong, path);
        QCOMPARE(gBoxes, QStringList{kEnd});
        // Every slot is empty: four for long practice, one for short.
        QCOMPARE(Problems(), QStringList(isLong ? 4 : 1, QString()));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Direct keys, a space and Enter, followed by a real key click, must neither start the
        // clock nor show the end message a second time.
        for (char16_t ch : {u'a', u' ', char16_t(13)})
            f->SenEx->KeyChar(ch);
        QTest::keyClick(f->SenEx, Qt::Key_A);
        QCOMPARE(gBoxes, QStringList{kEnd});
        QVERIFY(!f->SpeedMeter->Active());
        QVERIFY(!f->SenEx->TypingStarted());
        for (const auto& s : f->SenEx->Sentences())
            QVERIFY(s->typed.isEmpty());
    }

    void escSkipsTheBlockWithoutSpeeds()
    {
        const QString path = WriteText(QStringLiteral("k.txt"), {"ab", "cd"});
        TFakeClock clock;
        TSentenceForm* f = NewForm();
        f->StartExercise(false, path);
        f->show();
        // One key starts the clock before Escape skips the block.
        f->SenEx->KeyChar(u'a');
        clock.Advance(1000);
        QTest::keyClick(f->SenEx, Qt::Key_Escape);
        QCOMPARE(Problems(), QStringList{"cd"});
        // A skipped block does not move the picture on.
        QCOMPARE(f->SentenceImageList().CurrIndex(), 0);
        f->CurrSpeedTimerTimer(nullptr);
        // The skip records no speed: both the current and the average bars stay 0, even after a
        // tick.
        QCOMPARE(f->CurrBar()->BlueValue(), 0.0);
        QCOMPARE(f->AvgBar()->OrangeValue(), 0.0);
    }

    void theBackgroundRunsOnFromTheMeterIntoTheTypingControl_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("64 x 32") << QSize(64, 32);
        QTest::newRow("3 x 2") << QSize(3, 2);
        QTest::newRow("1 x 1") << QSize(1, 1);
    }
    void theBackgroundRunsOnFromTheMeterIntoTheTypingControl()
    {
        QFETCH(QSize, size);
        const int w = size.width(), h = size.height();
        // Each pixel's red holds 4 × x and its green 8 × y, so a colour shows which pixel of the
        // tile it came from; at 64 × 32 the values stay at most 252 and 248.
        QImage coded(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                coded.setPixel(x, y, qRgb(x * 4, y * 8, 200));
        coded.save(ProgramFolder + QStringLiteral("coded.png"));
        SentenceSetup.BackImage = QStringLiteral("1") + ProgramFolder + QStringLiteral("coded.png");
        const QString path = WriteText(QStringLiteral("p.txt"), {"x"});
        TSentenceForm* f = NewForm();
        f->resize(800, 500);
        // Only the typing control is rendered, and the window is not shown.
        f->StartExercise(false, path);
        const QImage img = RenderWidget(f->SenEx);
        // The lower right part holds no text.
        for (int y : {420, 457, 499})
            for (int x : {400, 555, f->SenEx->width() - 1}) {
                const QRgb px = img.pixel(x, y);
                // The tiling continues from the meter: control x maps to tile column (x + 176) mod
                // w. With w = 3 and x = 555, (555 + 176) mod 3 = 2, so red is 8.
                QCOMPARE(qRed(px), ((x + 176) % w) * 4);
                // Rows restart at the control's top, so y = 457 with h = 2 gives row 1 and green
                // 8.
                QCOMPARE(qGreen(px), (y % h) * 8);
            }
        // The meter's background, from its top left corner.
        TBitmap back;
        back.SetSize(176, 300);
        // Paints the meter's background into a 176 × 300 bitmap; its tiles start at the bitmap's
        // top left corner.
        f->SpeedMeter->OnPaintBackGroundImage(f->SpeedMeter, &back, false);
        const QImage meter = back.ToRgbImage();
        for (int y : {0, 7, 150, 299})
            for (int x : {0, 5, 100, 175}) {
                const QRgb px = meter.pixel(x, y);
                QCOMPARE(qRed(px), (x % w) * 4);
                QCOMPARE(qGreen(px), (y % h) * 8);
            }
    }

    // Nobody typing: the caret blinks over the background picture, and nothing but its cell is repainted, in
    // the typing control or anywhere else in the window.
    void anIdleWindowRepaintsOnlyTheCaretCell()
    {
        const QString path = WriteText(QStringLiteral("idle.txt"), {"The quick brown fox", "jumps over the lazy dog"});
        TSentenceForm* f = NewForm();
        f->resize(1000, 500);
        f->StartExercise(true, path);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        TSentencePractice* c = f->SenEx;
        QTRY_VERIFY(c->CaretVisible());
        QApplication::processEvents();

        // One counter watches the typing control, the other watches the window and every other
        // child widget.
        TPaintCounter spy(c);
        TPaintCounter other(f);
        for (QWidget* w : f->findChildren<QWidget*>())
            if (w != c) other.Watch(w);
        // Waits until the caret tick changes and then comes back to its starting value, so at
        // least two caret repaints have happened.
        const int tick = c->CaretTick();
        QTRY_VERIFY(c->CaretTick() != tick);
        QTRY_COMPARE(c->CaretTick(), tick);
        QApplication::processEvents();
        QVERIFY(spy.Count >= 2);
        // With nothing typed, the caret sits in the first typed cell, and every repaint fits
        // inside that cell's rect.
        QCOMPARE(spy.Painted.boundingRect(), c->TypedCellRect(0, 0));
        QCOMPARE(other.Count, 0);
    }

    void theBuiltInPictureStandsInForBrokenOnes()
    {
        // Neither picture can be loaded, whether checked or not.
        SentenceSetup.BackImage = QStringLiteral("1/nowhere/a.png|0/nowhere/b.png");
        const QString path = WriteText(QStringLiteral("d.txt"), {"x"});
        TSentenceForm* f = NewForm();
        f->StartExercise(false, path);
        // The list then holds only the built-in picture, with a non-null image.
        QCOMPARE(f->SentenceImageList().Count(), 1);
        QCOMPARE(f->SentenceImageList().Strings(0), TSentenceImageList::DefaultImageName);
        QVERIFY(!f->SentenceImageList().Image(0).isNull());
    }
};

QTEST_MAIN(TestSentenceForm)
#include "tst_sentenceform.moc"
