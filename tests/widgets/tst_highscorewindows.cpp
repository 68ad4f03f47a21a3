// The high-score window, the name dialog and the end-of-game entry of a score through both.
#include "components/EllipBtn.h"
#include "components/EllipseAnnBtn.h"
#include "engine/SettingsStore.h"
#include "game/NameUnit.h"
#include "game/ScoreUnit.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Edit.h"
#include "tests/support/MessageBoxLog.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetTestUtil.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <cerrno>

#include <functional>

namespace {

// Builds a score file by concatenating one encoded record per entry, in list order; only name and
// score vary, while the date, level and language are the same fixed values in every record.
QByteArray FileOf(const QList<std::pair<QString, int>>& entries)
{
    QByteArray bytes;
    for (const auto& [name, score] : entries) {
        TScoreRec r;
        r.name = name;
        r.score = score;
        r.DateTime = QStringLiteral("2026-01-02  03:04:05");
        r.Level = 4;
        r.GameLanguage = QStringLiteral("한글");
        bytes += EncodeScoreRecord(r);
    }
    return bytes;
}

// Names each record "p" followed by its score, so 500 becomes "p500"; the scores are written in
// the order given, with no sorting.
QByteArray FileOfScores(const QList<int>& scores)
{
    QList<std::pair<QString, int>> entries;
    for (int s : scores)
        entries.append({QStringLiteral("p%1").arg(s), s});
    return FileOf(entries);
}

// Returns the first top-level name dialog that is both visible and in a modal run, or null; a
// hidden or non-modal TNameForm is skipped.
TNameForm* ShownNameForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TNameForm*>(w); f && f->isVisible() && f->Modal()) return f;
    return nullptr;
}

// Runs action on the name dialog once SaveUser shows it; records whether it came.
struct TNameAnswer
{
    bool Shown = false;
    // Each poll timer uses Alive as its context, so destroying the TNameAnswer drops any pending
    // poll and the lambda never touches a dead this.
    QObject Alive; // the polling stops with the answer
    explicit TNameAnswer(std::function<void(TNameForm*)> action) { Poll(std::move(action), 0); }
    void Poll(std::function<void(TNameForm*)> action, int tries)
    {
        // Tries 0 through 300 give 301 polls about 10 ms apart, roughly three seconds, before it
        // gives up and leaves Shown false.
        QTimer::singleShot(10, &Alive, [this, action, tries] {
            if (TNameForm* f = ShownNameForm()) {
                Shown = true;
                action(f);
                // A failing case must not hang on a dialog left open.
                QPointer<TNameForm> alive(f);
                // This timer has no context object; the QPointer makes it do nothing if the dialog
                // is already gone two seconds later.
                QTimer::singleShot(2000, [alive] {
                    if (alive && alive->Modal()) alive->SetModalResult(mrAbort);
                });
            } else if (tries < 300) {
                Poll(action, tries + 1);
            }
        });
    }
};

// Ends a modal run that a failed check left open, so the failure shows instead of a hang.
void EndRunLeftOpen(TForm& form)
{
    // The form is the timer's context, so the ten-second abort is dropped if the form is destroyed
    // first.
    QTimer::singleShot(10000, &form, [&form] {
        if (form.Modal()) form.SetModalResult(mrAbort);
    });
}

// Each character goes through toLatin1, so only Latin keys are meant here; the Korean input in the
// tests comes from the conversion mode or a preedit event.
void TypeKeys(QWidget* w, const QString& keys)
{
    for (QChar ch : keys)
        QTest::keyClick(w, ch.toLatin1());
}

// An input-method event with only a preedit string and no commit string, so the text stays
// uncommitted and the edit is left composing.
void SendPreedit(QWidget* w, const QString& preedit)
{
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(w, &event);
}

// Runs deleteLater deletions now, so a form that frees itself on close is gone before the next
// check.
void DeleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The leftmost column in [from, to) with ink (not white) in the text band of a row, or -1. The band
// leaves out the row's edges, where the focus rectangle goes.
int FirstInk(const QImage& img, const TRect& row, int from, int to)
{
    for (int x = from; x < to; ++x)
        for (int y = row.Top + 2; y < row.Bottom - 2; ++y) {
            const QColor c = img.pixelColor(x, y);
            // White sums to 765; anything under 600 counts as ink, which takes in anti-aliased
            // edges as well as solid text.
            if (c.red() + c.green() + c.blue() < 600) return x;
        }
    return -1;
}

// Two separate pixel counts; a strongly blue pixel has blue above 150, so it never also counts as
// Dark.
struct TInkCount
{
    int Blue = 0;
    int Dark = 0;
};
TInkCount InkIn(const QImage& img, const QRect& r)
{
    TInkCount n;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 110 && c.green() < 110) ++n.Blue;
            if (c.red() < 110 && c.green() < 110 && c.blue() < 110) ++n.Dark;
        }
    return n;
}

} // namespace

// Each test runs with a temporary folder as ProgramFolder and message boxes recorded instead of
// shown, so the score file and any boxes are the test's own.
class TestHighScoreWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir FFolder;
    QString FOldFolder;

    // The score file the game reads and writes inside the temporary program folder.
    QString ScorePath() const { return FFolder.filePath(QStringLiteral("cscore.dat")); }

private slots:
    void initTestCase()
    {
        // The trailing slash is added because paths are made by appending a file name directly to
        // ProgramFolder.
        FOldFolder = ProgramFolder;
        ProgramFolder = FFolder.path() + u'/';
        SetMessageBoxHook(RecordBox);
        TApplication::InstallFontSubstitutions();
    }
    void cleanupTestCase()
    {
        SetMessageBoxHook(nullptr);
        ProgramFolder = FOldFolder;
    }
    void init()
    {
        // Clears the recorded box texts and sets gAnswer back to IDOK, then deletes the score
        // file, so a test starts with no list unless it writes one.
        gBoxes.clear();
        gAnswer = IDOK;
        QFile::remove(ScorePath());
        // Edit boxes share their mode: the names typed here are Latin, whatever a test before left.
        TEdit().SetConversionMode(IME_CMODE_ALPHANUMERIC);
    }
    void cleanup()
    {
        // Deleting a null pointer does nothing, so this covers tests that never made the window;
        // the flag check then requires that destroying the window clears ScoreFormExists.
        delete ScoreForm.data();
        DeleteLaterNow();
        QVERIFY(!ScoreFormExists);
    }

    void playersRowIsBlueBoldWithItsStar()
    {
        // The same name and score twice: only the player's flag tells the rows apart.
        WriteAll(ScorePath(), FileOf({{QStringLiteral("홍길동"), 900}, {QStringLiteral("홍길동"), 900}}));
        TScoreForm form;
        QCOMPARE(form.Scores().List().size(), 2);
        // Flags only the second of two identical rows as the player's, so any difference in
        // drawing comes from that flag alone.
        form.Scores().List()[1].You = true;
        form.ListBox1->SetItemIndex(1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage img = RenderWidget(form.ListBox1);
        img.save(TestOutputFolder() + QStringLiteral("/score-rows.png"));

        const TRect r0 = form.ListBox1->ItemRect(0);
        const TRect r1 = form.ListBox1->ItemRect(1);
        // Name to language, leaving out the rank column with the star and the focus rectangle's edges.
        const QRect texts0(r0.Left + 46, r0.Top + 1, 440, 16);
        const QRect texts1(r1.Left + 46, r1.Top + 1, 440, 16);
        const TInkCount normal = InkIn(img, texts0);
        const TInkCount you = InkIn(img, texts1);
        // The plain row must draw dark text with no blue, and the flagged row must draw blue with
        // no dark pixels; with the same text, the bold row must also cover more pixels.
        QVERIFY(normal.Dark > 50);
        QCOMPARE(normal.Blue, 0);
        QCOMPARE(you.Dark, 0);
        QVERIFY2(you.Blue > normal.Dark, "the bold blue row has more ink than the plain black one");

        // Samples a point inside the rank cell, 8 px right and 7 px down from the row's inner
        // corner; the flagged row must show a high-red, mid-green, low-blue colour there, and the
        // plain row must show white.
        const QColor star = img.pixelColor(r1.Left + 1 + 8, r1.Top + 1 + 7);
        QVERIFY2(star.red() > 200 && star.green() > 140 && star.blue() < 120, qPrintable(star.name()));
        const QColor noStar = img.pixelColor(r0.Left + 1 + 8, r0.Top + 1 + 7);
        QCOMPARE(noStar, QColor(Qt::white));
    }

    void ranksLineUpOnTheRight()
    {
        QList<int> scores;
        // Twelve scores from 1200 down to 100, so row 8 shows rank 9 and row 9 shows rank 10.
        for (int i = 0; i < 12; ++i)
            scores << 1200 - 100 * i;
        WriteAll(ScorePath(), FileOfScores(scores));
        TScoreForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage img = RenderWidget(form.ListBox1);
        TCanvas* c = form.ListBox1->Canvas();
        // The canvas is given the list's font so the measured digit width matches what is drawn.
        c->Font = form.ListBox1->Font();
        const int eight = c->TextWidth(QStringLiteral("8"));
        const TRect nine = form.ListBox1->ItemRect(8);
        const TRect ten = form.ListBox1->ItemRect(9);
        const int x9 = FirstInk(img, nine, nine.Left + 2, nine.Left + 45);
        const int x10 = FirstInk(img, ten, ten.Left + 2, ten.Left + 45);
        // "9" starts a digit-width right of the column's middle minus 3; "10" at the middle minus 3.
        QVERIFY2(x9 >= nine.Left + 22 - 3 + eight && x9 <= nine.Left + 22 - 3 + eight + 2,
                 qPrintable(QString::number(x9)));
        QVERIFY2(x10 >= ten.Left + 22 - 3 && x10 <= ten.Left + 22 - 3 + 2, qPrintable(QString::number(x10)));
    }

    void widenedLevelColumnMovesTheDates()
    {
        WriteAll(ScorePath(), FileOfScores({500}));
        TScoreForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const TRect row = form.ListBox1->ItemRect(0);
        // The date column starts after the 45, 90, 120 and 41 px sections plus 1 px, which is 297
        // px from the row's left edge.
        const int dateX = row.Left + 45 + 90 + 120 + 41 + 1;
        const int before = FirstInk(RenderWidget(form.ListBox1), row, dateX - 8, dateX + 20);
        QVERIFY2(before >= dateX && before <= dateX + 2, qPrintable(QString::number(before)));

        // Only the level section's divider moves; the name's is fixed.
        const int nameDivider = 45 + 90;
        // Dragging the second section's right edge 31 px must leave that section at 90 px, so its
        // width is fixed.
        QTest::mousePress(form.Header1, Qt::LeftButton, {}, QPoint(nameDivider - 1, 8));
        QTest::mouseMove(form.Header1, QPoint(nameDivider + 30, 8));
        QTest::mouseRelease(form.Header1, Qt::LeftButton, {}, QPoint(nameDivider + 30, 8));
        QCOMPARE(form.Header1->Section(1)->Width(), 90);

        const int levelDivider = 45 + 90 + 120 + 41;
        // The drag runs from 1 px left of the divider to 39 px right of it, 40 px in all, so the
        // 41 px section becomes 81 px and the dates must start 40 px further right.
        QTest::mousePress(form.Header1, Qt::LeftButton, {}, QPoint(levelDivider - 1, 8));
        QTest::mouseMove(form.Header1, QPoint(levelDivider + 39, 8));
        QTest::mouseRelease(form.Header1, Qt::LeftButton, {}, QPoint(levelDivider + 39, 8));
        QCOMPARE(form.Header1->Section(3)->Width(), 81);
        // QTRY_COMPARE re-renders until the list repaints with the new column position.
        QTRY_COMPARE(FirstInk(RenderWidget(form.ListBox1), row, dateX + 30, dateX + 60), before + 40);
    }

    void gameEntersANameThroughTheDialog()
    {
        // A fixed local time, so the saved DateTime can be compared exactly, including its two
        // spaces between date and time.
        TFakeLocalTime clock(2026, 12, 10, 14, 5, 9);
        // Waits for the edit to take focus before typing, since keys sent before then could be
        // lost.
        TNameAnswer answer([](TNameForm* f) {
            QVERIFY(QTest::qWaitFor([f] { return f->NameEdit->hasFocus(); }));
            TypeKeys(f->NameEdit, QStringLiteral("Kim"));
            QTest::keyClick(f->NameEdit, Qt::Key_Return);
        });
        SaveUser(nullptr, 120, 3, true);
        QVERIFY(answer.Shown);
        QVERIFY(gBoxes.isEmpty());
        QVERIFY(ScoreFormExists);
        const TScoreList& list = ScoreForm->Scores().List();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].name, QStringLiteral("Kim"));
        QCOMPARE(list[0].DateTime, QStringLiteral("2026-12-10  14:05:09"));
        QCOMPARE(list[0].GameLanguage, QStringLiteral("영어"));
        QVERIFY(list[0].You);
        QCOMPARE(ScoreForm->ListBox1->Count(), 1);
        QCOMPARE(ScoreForm->ListBox1->ItemIndex(), 0);
        // 91 bytes is the size of a single encoded record, so the file holds only the new entry.
        QCOMPARE(ReadAll(ScorePath()).size(), 91);

        // The game shows the window next; it frees itself when closed.
        QPointer<TScoreForm> shown = ScoreForm.data();
        // ShowScoreForm blocks until the window closes, so the check and the close are queued to
        // run inside its run.
        QTimer::singleShot(0, [shown] {
            QVERIFY(shown && shown->isVisible());
            RenderWidget(shown).save(TestOutputFolder() + QStringLiteral("/score-window.png"));
            shown->Close();
        });
        ShowScoreForm(nullptr);
        // The window deletes itself with deleteLater on closing; flushing deferred deletions lets
        // the QPointer and the flag show that it is gone.
        DeleteLaterNow();
        QVERIFY(!shown);
        QVERIFY(!ScoreFormExists);
    }

    void scoreZeroAsksNothing()
    {
        TNameAnswer answer([](TNameForm* f) { f->CancelBtnClick(f); });
        SaveUser(nullptr, 0, 1, false);
        // The 50 ms wait lets several polls run, so a dialog would have been seen had one opened.
        QTest::qWait(50);
        QVERIFY(!answer.Shown);
        QVERIFY(ScoreFormExists);
        QVERIFY(!QFile::exists(ScorePath()));
    }

    void cancelWithAFullListStillTrimsIt()
    {
        QList<int> scores;
        // Twenty-two scores from 2200 down to 100, so the file already holds more than the 20
        // entries that are kept.
        for (int i = 0; i < 22; ++i)
            scores << 2200 - 100 * i;
        WriteAll(ScorePath(), FileOfScores(scores));
        TNameAnswer answer([](TNameForm* f) {
            TypeKeys(f->NameEdit, QStringLiteral("abc"));
            QTest::keyClick(f->NameEdit, Qt::Key_Escape);
        });
        SaveUser(nullptr, 5000, 8, false);
        QVERIFY(answer.Shown);
        // Escape cancels, so NameResult is "no". Even so, the list is cut to 20 entries, no row is
        // selected, and the file is rewritten with 20 records.
        QCOMPARE(NameResult, QStringLiteral("no"));
        QCOMPARE(ScoreForm->Scores().List().size(), 20);
        QCOMPARE(ScoreForm->ListBox1->Count(), 20);
        QCOMPARE(ScoreForm->ListBox1->ItemIndex(), -1);
        QCOMPARE(ReadAll(ScorePath()).size(), 20 * 91);
    }

    void damagedFileIsReportedOnceAndKept()
    {
        QByteArray bytes = FileOfScores({300, 200});
        // Offset 21 + 91 is a byte of the second 91-byte record; zeroing it makes that record fail
        // to decode.
        bytes[21 + 91] = char(0); // the second record's score is empty
        WriteAll(ScorePath(), bytes);
        TNameAnswer answer([](TNameForm* f) { f->OKBtnClick(f); });
        SaveUser(nullptr, 1000, 2, false);
        QTest::qWait(50);
        // With a damaged file no name is asked for, even for a score of 1000; a single box names
        // the file and the failing record, and the good record is still listed.
        QVERIFY(!answer.Shown);
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY2(gBoxes[0].contains(ScorePath()) && gBoxes[0].contains(QStringLiteral("2번째")), qPrintable(gBoxes[0]));
        QCOMPARE(ScoreForm->ListBox1->Count(), 1); // the good record is still shown

        QPointer<TScoreForm> shown = ScoreForm.data();
        QTimer::singleShot(0, [shown] { shown->Close(); });
        ShowScoreForm(nullptr);
        // Showing the window again must not repeat the report, and the damaged file must still
        // hold its original bytes.
        QCOMPARE(gBoxes.size(), 1);
        QCOMPARE(ReadAll(ScorePath()), bytes);
    }

    // An installed copy beside a damaged old list: the first showing says where scores are kept from now on, the
    // game's score is saved there, and the old file stays as it was.
    void aDamagedOldListOfAnInstalledCopyIsLeftAndANewOneKept()
    {
        QTemporaryDir data;
        // Points the data folder at a temporary one; it is cleared again only at the end of this
        // test.
        DataFolderOverride = data.path() + QStringLiteral("/vornix/");
        // Makes the program folder refuse new files for this test, the situation an installed copy
        // is in.
        TFolderRefusesFiles installed(FFolder.path());
        QByteArray bytes = FileOfScores({300, 200});
        bytes[21 + 91] = char(0);
        WriteAll(ScorePath(), bytes);
        const QString own = DataFolderOverride + QStringLiteral("cscore.dat");
        TNameAnswer answer([](TNameForm* f) {
            TypeKeys(f->NameEdit, QStringLiteral("Lee"));
            f->OKBtnClick(f);
        });
        SaveUser(nullptr, 1000, 2, false);
        QVERIFY(answer.Shown);
        QCOMPARE(gBoxes.size(), 1);
        // The one box must name both the old file and the new one, and must not contain the
        // wording that the third condition checks for.
        QVERIFY2(gBoxes[0].contains(ScorePath()) && gBoxes[0].contains(own) &&
                     !gBoxes[0].contains(QStringLiteral("이름을 바꾸")),
                 qPrintable(gBoxes[0]));
        QCOMPARE(gLastIcon, unsigned(MB_ICONWARNING));
        QCOMPARE(ScoreForm->ListBox1->Count(), 1);
        // Frees the first window and flushes the deletion before ShowHighScores, so the next
        // window is built from what is now on disk.
        delete ScoreForm.data();
        DeleteLaterNow();

        QTimer::singleShot(0, [] { ScoreForm->Close(); });
        ShowHighScores(nullptr);
        QCOMPARE(gBoxes.size(), 1);
        QCOMPARE(ReadAll(ScorePath()), bytes);
        // The old damaged file keeps its bytes, while the data-folder file holds the one new
        // record of 91 bytes.
        QCOMPARE(ReadAll(own).size(), 91);
        DataFolderOverride.clear();
    }

    void failedSaveIsReportedAndTheListStillShown()
    {
        // Makes saving fail with EACCES, so the report must contain the system's text for that
        // error along with the path.
        TFailingSaves locked(EACCES);
        TNameAnswer answer([](TNameForm* f) {
            TypeKeys(f->NameEdit, QStringLiteral("Lee"));
            f->OKBtnClick(f);
        });
        SaveUser(nullptr, 70, 1, true);
        QVERIFY(answer.Shown);
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY2(gBoxes[0].contains(ScorePath()) && gBoxes[0].contains(qt_error_string(EACCES)), qPrintable(gBoxes[0]));
        QCOMPARE(gLastIcon, unsigned(MB_ICONWARNING));
        QCOMPARE(ScoreForm->ListBox1->Count(), 1);
        // The save failed, but the new entry is still shown and selected from memory.
        QCOMPARE(ScoreForm->ListBox1->ItemIndex(), 0);
    }

    void scoreButtonShowsNoPlayersEntry()
    {
        TNameAnswer answer([](TNameForm* f) {
            TypeKeys(f->NameEdit, QStringLiteral("Park"));
            f->OKBtnClick(f);
        });
        SaveUser(nullptr, 70, 1, true);
        // An entry just saved through SaveUser is flagged as the player's; the window opened by
        // ShowHighScores must show that entry without the flag.
        QVERIFY(ScoreForm->Scores().List()[0].You);
        QPointer<TScoreForm> form = ScoreForm.data();
        QTimer::singleShot(0, [form] {
            QVERIFY(!form->Scores().List()[0].You);
            form->Close();
        });
        ShowHighScores(nullptr);
    }

    // The name dialog on its own.

    void enterNeedsAName()
    {
        TNameForm form;
        EndRunLeftOpen(form);
        // Queued so that it runs inside the modal loop started by ShowModal.
        QTimer::singleShot(0, &form, [&] {
            QTest::keyClick(form.NameEdit, Qt::Key_Return);
            // Enter on an empty box leaves the modal result unset, so the dialog stays open until
            // a name is typed.
            QCOMPARE(form.ModalResult(), mrNone); // an empty box: Enter does nothing
            TypeKeys(form.NameEdit, QStringLiteral("x"));
            QTest::keyClick(form.NameEdit, Qt::Key_Return);
        });
        QCOMPARE(form.ShowModal(), mrOk);
        QCOMPARE(NameResult, QStringLiteral("yes"));
        QCOMPARE(form.NameEdit->Text(), QStringLiteral("x"));
    }

    void okButtonConfirmsAnEmptyName()
    {
        TNameForm form;
        EndRunLeftOpen(form);
        // Unlike Enter, the OK button closes the dialog even with an empty box, and NameResult is
        // "yes".
        QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.OkBtn, Qt::LeftButton); });
        QCOMPARE(form.ShowModal(), mrOk);
        QCOMPARE(NameResult, QStringLiteral("yes"));
        QCOMPARE(form.NameEdit->Text(), QString());
    }

    void shownTwiceOpensEmpty()
    {
        TNameForm form;
        EndRunLeftOpen(form);
        QTimer::singleShot(0, &form, [&] {
            TypeKeys(form.NameEdit, QStringLiteral("abc"));
            QTest::mouseClick(form.OkBtn, Qt::LeftButton);
        });
        QCOMPARE(form.ShowModal(), mrOk);
        QCOMPARE(NameResult, QStringLiteral("yes"));
        // For the second run, the dialog must open with an empty box, NameResult set back to "no",
        // and the edit focused.
        QTimer::singleShot(0, &form, [&] {
            QCOMPARE(form.NameEdit->Text(), QString());
            QCOMPARE(NameResult, QStringLiteral("no"));
            QVERIFY(QTest::qWaitFor([&] { return form.NameEdit->hasFocus(); }));
            QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
        });
        QCOMPARE(form.ShowModal(), mrCancel);
        QCOMPARE(NameResult, QStringLiteral("no"));
    }

    void syllableBeingComposedIsPartOfTheName_data()
    {
        // Together the two columns cover each way of composing (the edit's own composer or a
        // system preedit) with each way of confirming (OK or Enter).
        QTest::addColumn<bool>("system");
        QTest::addColumn<bool>("enter");
        QTest::newRow("built-in composer, OK button") << false << false;
        QTest::newRow("built-in composer, Enter") << false << true;
        QTest::newRow("system input method, OK button") << true << false;
        QTest::newRow("system input method, Enter") << true << true;
    }
    void syllableBeingComposedIsPartOfTheName()
    {
        QFETCH(bool, system);
        QFETCH(bool, enter);
        TNameForm form;
        EndRunLeftOpen(form);
        QTimer::singleShot(0, &form, [&] {
            // Native mode makes the Latin keys g, k and s go to the built-in composer; the test
            // expects the result to be the same syllable that the system-method rows send as a
            // preedit.
            form.NameEdit->SetConversionMode(IME_CMODE_NATIVE);
            if (system)
                SendPreedit(form.NameEdit, QStringLiteral("한"));
            else
                TypeKeys(form.NameEdit, QStringLiteral("gks"));
            // Confirming while a syllable is still uncommitted must add that syllable to the name,
            // not drop it.
            QVERIFY(form.NameEdit->IsComposing());
            if (enter)
                QTest::keyClick(form.NameEdit, Qt::Key_Return);
            else
                QTest::mouseClick(form.OkBtn, Qt::LeftButton);
        });
        QCOMPARE(form.ShowModal(), mrOk);
        QCOMPARE(NameResult, QStringLiteral("yes"));
        QCOMPARE(form.NameEdit->Text(), QStringLiteral("한"));
    }

    void resetButtonFocusesTheBoxAndKeepsTheName()
    {
        TNameForm form;
        EndRunLeftOpen(form);
        QTimer::singleShot(0, &form, [&] {
            QVERIFY(QTest::qWaitFor([&] { return form.NameEdit->hasFocus(); }));
            TypeKeys(form.NameEdit, QStringLiteral("abc"));
            // Tab must move focus from the edit to the reset button.
            QTest::keyClick(form.NameEdit, Qt::Key_Tab);
            QVERIFY(form.InitBtn->hasFocus());
            RenderWidget(&form).save(TestOutputFolder() + QStringLiteral("/name-dialog.png"));
            // The reset button must not close the dialog; it gives focus back to the edit and
            // keeps the typed text, and Escape then cancels.
            QTest::keyClick(form.InitBtn, Qt::Key_Return); // Enter on the focused button clicks it
            QCOMPARE(form.ModalResult(), mrNone);
            QVERIFY(form.NameEdit->hasFocus());
            QCOMPARE(form.NameEdit->Text(), QStringLiteral("abc"));
            QTest::keyClick(form.NameEdit, Qt::Key_Escape);
        });
        QCOMPARE(form.ShowModal(), mrCancel);
        QCOMPARE(NameResult, QStringLiteral("no"));
    }
};

// QTEST_MAIN creates a full QApplication, which the shown windows and rendering need.
QTEST_MAIN(TestHighScoreWindows)
#include "tst_highscorewindows.moc"
