// Keyboard practice with its windows: the setup dialog's settings, its one-of-fifteen position boxes and
// their enable ranges, OK and Cancel, and the practice window's keys, lamp and setup button.
#include "engine/SettingsStore.h"
#include "platform/Dialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/Sound.h"
#include "screens/MainUnit.h"
#include "screens/Unit6.h"
#include "screens/keySetupUnit.h"
#include "tests/support/MessageBoxLog.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetTestUtil.h"

#include <QPointer>
#include <QtTest>

#include <cerrno>

using KeyArray::TKeyLanguage;

namespace {
// Each sound name the hook from init passes on is added here in order, and init clears the list,
// so a test can compare the exact sequence of sounds one practice session played.
QStringList gSounds;

// Which of the fifteen boxes are checked ("0" .. "14", joined by spaces).
QString Checked(TkeySetUpForm* f)
{
    // Walks all fifteen boxes in index order, so the result is sorted and an empty string means no
    // box is checked, as the out-of-range position rows expect.
    QStringList s;
    for (int i = 0; i < 15; ++i)
        if (f->KeyBox[size_t(i)]->Checked()) s << QString::number(i);
    return s.join(u' ');
}
// Same format as Checked but for the enabled state; for the 2-set layout this gives "0 1 2 3 4 5 6
// 7 8".
QString Enabled(TkeySetUpForm* f)
{
    QStringList s;
    for (int i = 0; i < 15; ++i)
        if (f->KeyBox[size_t(i)]->Enabled()) s << QString::number(i);
    return s.join(u' ');
}

// A real mouse click at x 6 and half the box's height, so it goes through the box's own mouse
// handling rather than calling Click directly, which positionBoxesActAsOneGroup tests separately.
void ClickBox(TCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// The lamp's colour where its glass is, by hue.
QString LampColour(TForm6* w)
{
    // Renders the window and samples one pixel 22 right of and 30 below the lamp button's top left
    // corner.
    const QImage img = RenderWidget(w);
    const int hue = img.pixelColor(w->OXBtn->x() + 22, w->OXBtn->y() + 30).hsvHue();
    if (hue >= 35 && hue <= 65) return QStringLiteral("yellow");
    if (hue >= 90 && hue <= 150) return QStringLiteral("green");
    // hsvHue gives -1 for a grey pixel, so the hue >= 0 test keeps grey out of red; grey and any
    // hue between the ranges fall through and come back as a number, so a failed compare shows the
    // hue that was measured.
    if (hue >= 0 && (hue <= 15 || hue >= 345)) return QStringLiteral("red");
    return QString::number(hue);
}
} // namespace

// Each test gets a fresh temporary program folder from init, and cleanup deletes both global
// forms, so no dialog, practice window or open settings file is carried from one test to the next.
class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FTemp;
    // The settings file lives in the temporary program folder; tests write it before opening the
    // dialog to set what the dialog reads.
    QString IniPath() const { return ProgramFolder + QStringLiteral("Zavlin.ini"); }

    // Stores the new dialog in the global keySetUpForm, which cleanup deletes. The dialog takes
    // its state from the settings file when it is made, so storedChoicesAreRead writes the file
    // first.
    TkeySetUpForm* Dialog()
    {
        keySetUpForm = new TkeySetUpForm(nullptr);
        return keySetUpForm;
    }
    // The dialog's OK, as a click on the button; the dialog closes and frees itself later.
    void Ok(TkeySetUpForm* f) { f->OkBtn->Click(); }

private slots:
    // A new temporary directory for every test means each one starts with no settings file, which
    // firstRunDefaults relies on.
    void init()
    {
        FTemp = std::make_unique<QTemporaryDir>();
        ProgramFolder = FTemp->path() + u'/';
        DataFolderOverride = ProgramFolder + QStringLiteral("data/"); // refuses files with the program folder
        gBoxes.clear();
        // The answer the recorded message boxes report back to the code that shows them.
        gAnswer = IDOK;
        gSounds.clear();
        SetMessageBoxHook(RecordBox);
        SetSoundHook([](const QString& name) { gSounds << name; });
    }
    // The forms are deleted first. Posted DeferredDelete events are then sent, so a window that
    // scheduled its own deletion is gone before the next test. CloseSettings releases any settings
    // file left open.
    void cleanup()
    {
        delete keySetUpForm;
        delete Form6;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CloseSettings();
        SetSoundHook(nullptr);
    }

    // With no settings file, the dialog shows the first layout, box 0, speaker off checked and the
    // key guide unchecked. Merely opening it must neither create the file nor leave it open.
    void firstRunDefaults()
    {
        TkeySetUpForm* f = Dialog();
        QCOMPARE(f->langGroup->ItemIndex(), 0);
        QCOMPARE(Checked(f), QStringLiteral("0"));
        QVERIFY(f->SpeakerOffCheckBox->Checked());
        QVERIFY(!f->KeyGuideBox->Checked());
        QCOMPARE(Enabled(f), QStringLiteral("0 1 2 3 4 5 6 7 8"));
        QVERIFY(!SettingsFile);
        QVERIFY(!QFile::exists(IniPath()));
    }

    // Each row is a settings text and the dialog state it must produce. Language 4 and -1 fall
    // back to 2-set. Positions 15 and -1 check no box. Position 11 under language 0 moves to box
    // 0. Rows without a speaker off key expect that box checked.
    void storedChoicesAreRead_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<TKeyLanguage>("layout");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("speakerOff");
        QTest::addColumn<bool>("keyGuideOff");
        QTest::newRow("final, group 3") << "[keyboard]\nlanguage=3\nposition=13\nspeaker off=0\n[keyguide]\noff=1\n"
                                        << TKeyLanguage::klFinal << "13" << false << true;
        QTest::newRow("3-90 Shift") << "[keyboard]\nlanguage=2\nposition=10\n"
                                    << TKeyLanguage::kl390 << "10" << true << false;
        QTest::newRow("language 4 is 2-set") << "[keyboard]\nlanguage=4\nposition=2\n"
                                             << TKeyLanguage::kl2Set << "2" << true << false;
        QTest::newRow("language -1 is 2-set") << "[keyboard]\nlanguage=-1\n"
                                              << TKeyLanguage::kl2Set << "0" << true << false;
        QTest::newRow("position past the boxes") << "[keyboard]\nposition=15\n"
                                                 << TKeyLanguage::kl2Set << "" << true << false;
        QTest::newRow("position -1") << "[keyboard]\nposition=-1\n" << TKeyLanguage::kl2Set << "" << true << false;
        QTest::newRow("3-set position with 2-set moves to 0") << "[keyboard]\nlanguage=0\nposition=11\n"
                                                              << TKeyLanguage::kl2Set << "0" << true << false;
    }
    // The file is written before Dialog is called, so the comparisons show what the dialog read at
    // construction.
    void storedChoicesAreRead()
    {
        QFETCH(QString, ini);
        QFETCH(TKeyLanguage, layout);
        QFETCH(QString, checked);
        QFETCH(bool, speakerOff);
        QFETCH(bool, keyGuideOff);
        WriteAll(IniPath(), ini.toUtf8());
        TkeySetUpForm* f = Dialog();
        QCOMPARE(f->langGroup->ItemIndex(), int(layout));
        QCOMPARE(Checked(f), checked);
        QCOMPARE(f->SpeakerOffCheckBox->Checked(), speakerOff);
        QCOMPARE(f->KeyGuideBox->Checked(), keyGuideOff);
    }

    // Shown so mouse and key events reach the boxes. A mouse click, the Space key and a direct
    // Click all go through the same one-of-fifteen handling.
    void positionBoxesActAsOneGroup()
    {
        TkeySetUpForm* f = Dialog();
        f->show();
        ClickBox(f->KeyBox[5]);
        QCOMPARE(Checked(f), QStringLiteral("5"));
        ClickBox(f->KeyBox[5]); // the checked box stays checked
        QCOMPARE(Checked(f), QStringLiteral("5"));
        ClickBox(f->KeyBox[8]);
        QCOMPARE(Checked(f), QStringLiteral("8"));
        QTest::keyClick(f->KeyBox[1], Qt::Key_Space);
        QCOMPARE(Checked(f), QStringLiteral("1"));
        f->KeyBox[7]->Click();
        QCOMPARE(Checked(f), QStringLiteral("7"));
        // KeyBoxChanging must be false again once the clicks are done.
        QVERIFY(!KeyBoxChanging);
    }

    // 2-set and English enable boxes 0 to 8, 3-90 enables 0 to 10, and final enables 0 to 9 and 11
    // to 14, leaving box 10 off. The heading label's colour also changes with the layout.
    void enableRangesFollowTheLayout_data()
    {
        QTest::addColumn<TKeyLanguage>("layout");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<TColor>("headingColour");
        QTest::newRow("2-set") << TKeyLanguage::kl2Set << "0 1 2 3 4 5 6 7 8" << TColor(0xE0E0E0);
        QTest::newRow("English") << TKeyLanguage::klEnglish << "0 1 2 3 4 5 6 7 8" << TColor(0xE0E0E0);
        QTest::newRow("3-90") << TKeyLanguage::kl390 << "0 1 2 3 4 5 6 7 8 9 10" << TColor(0x00FFFF);
        QTest::newRow("final") << TKeyLanguage::klFinal << "0 1 2 3 4 5 6 7 8 9 11 12 13 14" << TColor(0x00FFFF);
    }
    void enableRangesFollowTheLayout()
    {
        QFETCH(TKeyLanguage, layout);
        QFETCH(QString, enabled);
        QFETCH(TColor, headingColour);
        TkeySetUpForm* f = Dialog();
        // Moving to layout 3 first means the tested layout's ranges must replace those set for the
        // final layout, not only the first-run ones.
        f->langGroup->SetItemIndex(3);
        f->langGroup->SetItemIndex(int(layout));
        QCOMPARE(Enabled(f), enabled);
        QCOMPARE(f->H3Label->Color(), headingColour);
    }

    // Box 9 exists only from 3-90 on. Switching to 2-set moves the check to box 0, and switching
    // back does not restore 9.
    void aDisabledChoiceMovesToTheHomeRowForGood()
    {
        TkeySetUpForm* f = Dialog();
        f->show();
        f->langGroup->SetItemIndex(2);
        ClickBox(f->KeyBox[9]);
        QCOMPARE(Checked(f), QStringLiteral("9"));
        f->langGroup->SetItemIndex(0);
        QCOMPARE(Checked(f), QStringLiteral("0"));
        f->langGroup->SetItemIndex(2);
        QCOMPARE(Checked(f), QStringLiteral("0"));
        // The group still works after the program moved the check.
        ClickBox(f->KeyBox[10]);
        QCOMPARE(Checked(f), QStringLiteral("10"));
        // Box 10 is disabled under the final layout, so the check it holds moves to box 0 as well.
        f->langGroup->SetItemIndex(3);
        QCOMPARE(Checked(f), QStringLiteral("0"));
        QVERIFY(!f->KeyBox[10]->Enabled());
    }

    // The comment line, the other section and the unknown key "other" stay where they were.
    // language is changed in place. position and speaker off are appended to [keyboard]. A blank
    // line and a new [keyguide] section follow. Unchecking speaker off writes 0, and checking the
    // key guide box writes off=1.
    void okWritesExactlyItsKeys()
    {
        const QByteArray before = "; mine\n[mainform]\nwidth=900\n[keyboard]\nlanguage=0\nother=x\n";
        WriteAll(IniPath(), before);
        TkeySetUpForm* f = Dialog();
        f->langGroup->SetItemIndex(3);
        ClickBox(f->KeyBox[12]);
        f->SpeakerOffCheckBox->SetChecked(false);
        f->KeyGuideBox->SetChecked(true);
        Ok(f);
        QCOMPARE(ReadAll(IniPath()), QByteArray("; mine\n[mainform]\nwidth=900\n[keyboard]\nlanguage=3\nother=x\n"
                                                "position=12\nspeaker off=0\n\n[keyguide]\noff=1\n"));
        // OK closes the settings file again after writing.
        QVERIFY(!SettingsFile);
    }

    void cancelAndEscLeaveTheFileAsItWas_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    // Both Cancel and Esc must return mrCancel and leave the file byte for byte as it was, CRLF
    // line ends included. No practice window may be made.
    void cancelAndEscLeaveTheFileAsItWas()
    {
        QFETCH(bool, esc);
        const QByteArray before = "[keyboard]\r\nlanguage=1\r\nposition=3\r\n";
        WriteAll(IniPath(), before);
        // A QPointer, because the dialog deletes itself after closing and the test checks that it
        // is gone.
        QPointer<TkeySetUpForm> f = Dialog();
        f->langGroup->SetItemIndex(2);
        ClickBox(f->KeyBox[10]);
        f->KeyGuideBox->SetChecked(true);
        // A zero-time timer runs only once ShowModal's event loop is going, so it can close the
        // dialog that ShowModal is waiting on.
        QTimer::singleShot(0, f, [f, esc] {
            if (esc)
                QTest::keyClick(f->KeyGuideBox, Qt::Key_Escape);
            else
                f->CancelBtn->Click();
        });
        QCOMPARE(f->ShowModal(), mrCancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f);
        QCOMPARE(ReadAll(IniPath()), before);
        QVERIFY(!Form6Created);
    }

    // The first OK makes the practice window, shows it and keeps it on top, with a title built
    // from the layout and position. KeyMap maps key codes to key buttons: 'A' maps to
    // CharCaps[26], and code 192 maps to the button named Key192.
    void okMakesThePracticeWindowOnceAndSetsItUp()
    {
        TkeySetUpForm* f = Dialog();
        f->langGroup->SetItemIndex(1);
        ClickBox(f->KeyBox[0]);
        Ok(f);
        QVERIFY(Form6Created);
        QPointer<TForm6> w = Form6;
        QCOMPARE(w->windowTitle(), QStringLiteral("키보드 연습 - 영문 QWERTY: 기본자리"));
        QVERIFY(w->isVisible());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->KeyMap['A'], w->CharCaps[26]);
        QCOMPARE(w->KeyMap[192]->Name(), QStringLiteral("Key192"));
        QCOMPARE(w->findChild<TKeybdButton*>(QStringLiteral("key65"))->Caption(), QStringLiteral("A"));

        // The first dialog's scheduled deletion is carried out before the next Dialog call
        // overwrites the global.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = Dialog();
        f->langGroup->SetItemIndex(3);
        ClickBox(f->KeyBox[13]);
        Ok(f);
        // A second OK reuses the open window rather than making a new one, and relabels its keys,
        // fonts and Shift label for the final layout at position 13.
        QCOMPARE(Form6, w.data()); // the open window is set up again
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("키보드 연습 - 한글 3 벌식 소리결 최종글판: 최종글판 - Shift + 왼쪽 세째줄"));
        QCOMPARE(w->KeyMap['A']->Caption(), QStringLiteral("ㄷ"));
        QCOMPARE(w->KeyMap['A']->Alignment(), KeybdButton::TAlignment::alBottomCenter);
        QCOMPARE(w->KeyMap['G']->Caption(), QStringLiteral("ㅒ"));
        QCOMPARE(w->KeyMap['A']->Font().Name, QStringLiteral("바탕체"));
        QVERIFY(w->ShiftLabel->Visible());

        // Closing the window deletes it and clears both Form6Created and Form6.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        QVERIFY(!Form6Created);
        QVERIFY(!Form6);
    }

    // TFailingSaves makes saves fail with EACCES for the length of this test. OK must show exactly
    // one warning naming the settings file, leave no file open, and still start practice.
    void aFailedWriteIsReportedOnceAndPracticeStarts()
    {
        TFailingSaves readOnly(EACCES);
        TkeySetUpForm* f = Dialog();
        Ok(f);
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY2(gBoxes[0].contains(QStringLiteral(":설정을 저장할 수 없습니다.\nUnable to write to ")) &&
                     gBoxes[0].contains(QStringLiteral("Zavlin.ini")),
                 qPrintable(gBoxes[0]));
        QCOMPARE(gLastIcon, unsigned(MB_ICONWARNING));
        QVERIFY(!SettingsFile);
        QVERIFY(Form6Created);
        QVERIFY(Form6->isVisible());
    }

    // As a run under sudo leaves it for the user: the keyboard setup's OK and the next one both start practice, the
    // first says once why nothing is kept, and the file is never replaced.
    void anUnreadableSettingsFileIsReportedOnceAndKept()
    {
        // The file also holds a [mainform] section, and the final compare shows that it is kept
        // too.
        const QByteArray stored = "[keyboard]\nlanguage=2\nposition=5\n[mainform]\nwidth=1000\nheight=800\n";
        WriteAll(IniPath(), stored);
        // TUnreadableFile makes reading the settings file fail with EACCES while it exists.
        TUnreadableFile unreadable(IniPath(), EACCES);
        for (int i = 0; i < 2; ++i) {
            TkeySetUpForm* f = Dialog();
            f->langGroup->SetItemIndex(1);
            Ok(f);
            // Each pass frees the dialog it closed before the next Dialog call.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(Form6Created && Form6->isVisible());
        }
        // Two OKs but one message, naming the path and the system's text for EACCES. The file
        // keeps its bytes, and the data folder is never created as somewhere else to write.
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY2(gBoxes[0].contains(IniPath()) && gBoxes[0].contains(qt_error_string(EACCES)) &&
                     gBoxes[0].contains(QStringLiteral("다시 읽을 수 있게 될 때까지 설정은 저장되지 않습니다")),
                 qPrintable(gBoxes[0]));
        QCOMPARE(gLastIcon, unsigned(MB_ICONWARNING));
        QCOMPARE(ReadAll(IniPath()), stored);
        QVERIFY(!QFile::exists(DataFolderOverride));
    }

    // Releases of keys whose presses went to another window must not count as answers.
    void releasesOfKeysPressedElsewhereAreNoAnswers()
    {
        TkeySetUpForm* f = Dialog();
        // Unchecking speaker off lets the later WRONGKEY and CORRECTKEY sounds be recorded, so an
        // empty gSounds here shows that no answer was taken.
        f->SpeakerOffCheckBox->SetChecked(false);
        Ok(f);
        TForm6* w = Form6;
        QApplication::setActiveWindow(w);
        const int problem = w->Practice.ProblemKey;
        // The dialog's Esc, Alt+Y and a plain y come up here.
        QTest::keyRelease(w, Qt::Key_Escape);
        QTest::keyRelease(w, Qt::Key_Y, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt);
        QTest::keyRelease(w, Qt::Key_Y);
        QCOMPARE(w->Practice.WrongCount, 0);
        QCOMPARE(w->Practice.ProblemKey, problem);
        QVERIFY(gSounds.isEmpty());
        // Tab is a key like any other.
        QTest::keyClick(w, Qt::Key_Tab);
        QCOMPARE(w->Practice.WrongCount, 1);
        QCOMPARE(gSounds, QStringList{QStringLiteral("WRONGKEY")});
        // ProblemKey is used directly as a Qt key code; after a correct answer a new problem is
        // chosen and ExLabel shows that key's caption.
        QTest::keyClick(w, Qt::Key(problem));
        QCOMPARE(gSounds.last(), QStringLiteral("CORRECTKEY"));
        QVERIFY(w->Practice.ProblemKey != problem);
        QCOMPARE(w->ExLabel->Caption(), w->KeyMap[size_t(w->Practice.ProblemKey)]->Caption());
    }

    // A held key reaches the window as pairs of a release and a press with one time stamp (an X server not
    // asked otherwise; Qt marks them only when the press came in time, and never on a busy machine), as such
    // pairs marked (Wayland), or as presses alone (the X server asked): one answer each time, at once.
    void aHeldKeyIsOneAnswer_data()
    {
        QTest::addColumn<bool>("problemKey");
        QTest::addColumn<QString>("repeats"); // "unmarked", "marked" or "presses"
        QTest::newRow("a wrong key, unmarked repeats") << false << "unmarked";
        QTest::newRow("the problem key, unmarked repeats") << true << "unmarked";
        QTest::newRow("a wrong key, marked repeats") << false << "marked";
        QTest::newRow("the problem key, presses alone") << true << "presses";
    }
    // Whatever form the repeats take, the held key must give exactly one sound and one answer,
    // stay lowered throughout, and rise on the final release.
    void aHeldKeyIsOneAnswer()
    {
        QFETCH(bool, problemKey);
        QFETCH(QString, repeats);
        const QStringList sounds{problemKey ? QStringLiteral("CORRECTKEY") : QStringLiteral("WRONGKEY")};
        TkeySetUpForm* f = Dialog();
        f->SpeakerOffCheckBox->SetChecked(false);
        Ok(f);
        QPointer<TForm6> w = Form6;
        QApplication::setActiveWindow(w);
        const int problem = w->Practice.ProblemKey;
        // The wrong key is A, or B when the problem key itself is A, so it can never be the right
        // answer.
        const int key = problemKey ? problem : int(Qt::Key_A + (problem == 'A' ? 1 : 0));
        // The lower-case letter as the event text, as a real unshifted key press carries it.
        const QString text = QString(QChar(key)).toLower();
        auto send = [&](QEvent::Type type, quint64 time, bool marked) {
            // The last argument is QKeyEvent's autorepeat flag, so marked repeats arrive flagged
            // and unmarked ones do not.
            QKeyEvent event(type, key, Qt::NoModifier, 0, 0, 0, text, marked);
            event.setTimestamp(time);
            QCoreApplication::sendEvent(w, &event);
        };
        send(QEvent::KeyPress, 1000, false);
        // A repeat every 33 ms from 1500 to 2500 gives 31 repeats, 1500 + 30 × 33 = 2490 being the
        // last. In the unmarked case each release shares its press's time stamp.
        for (quint64 time = 1500; time <= 2500; time += 33) {
            if (repeats != QLatin1String("presses")) send(QEvent::KeyRelease, time, repeats == QLatin1String("marked"));
            send(QEvent::KeyPress, time, repeats == QLatin1String("marked"));
            QVERIFY(w->KeyMap[size_t(key)]->BevelStyle() == KeybdButton::TButtonBevel::bbLowered);
        }
        // Only this release, with a later time stamp, ends the hold and raises the key.
        send(QEvent::KeyRelease, 2600, false);
        QCOMPARE(gSounds, sounds);
        QCOMPARE(w->Practice.WrongCount, problemKey ? 0 : 1);
        QCOMPARE(w->Practice.ProblemKey != problem, problemKey);
        QVERIFY(w->KeyMap[size_t(key)]->BevelStyle() == KeybdButton::TButtonBevel::bbRaised);
        w->close();
    }

    // The lamp starts yellow, turns red for a wrong answer, turns green for a right one, and is
    // yellow again within two seconds with its return timer stopped.
    void lampShowsEachAnswerThenTurnsYellow()
    {
        TkeySetUpForm* f = Dialog();
        Ok(f);
        TForm6* w = Form6;
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(LampColour(w), QStringLiteral("yellow"));
        QTest::keyClick(w, Qt::Key_Space);
        QCOMPARE(LampColour(w), QStringLiteral("red"));
        // Counting the lamp's paints shows that the right answer repainted it straight away rather
        // than waiting for the next paint.
        TPaintCounter painted(w->OXBtn);
        QTest::keyClick(w, Qt::Key(w->Practice.ProblemKey));
        QVERIFY(painted.Count > 0);
        QCOMPARE(LampColour(w), QStringLiteral("green")); // at once, not the red of the answer before
        QTRY_COMPARE_WITH_TIMEOUT(LampColour(w), QStringLiteral("yellow"), 2000);
        QVERIFY(!w->ReturnTimer->Enabled());
    }

    // While the practice window is open the main window's keyboard button has no caption and its
    // help button is hidden. Closing the practice window restores both.
    void theMenuIsHiddenWhileThePracticeWindowIsOpen()
    {
        auto main = std::make_unique<TMainForm>();
        TkeySetUpForm* f = Dialog();
        Ok(f);
        QCOMPARE(main->KeyBtn->Caption(), QString());
        QVERIFY(!main->HelpBtn->Visible());
        Form6->close();
        QCOMPARE(main->KeyBtn->Caption(), QStringLiteral("키보드연습(&K)"));
        QVERIFY(main->HelpBtn->Visible());
    }

    // The help page is looked up in the help folder under the program folder; finding it shows no
    // message box.
    void helpOpensTheKeyboardPage()
    {
        QDir(FTemp->path()).mkdir(QStringLiteral("help"));
        WriteAll(FTemp->path() + QStringLiteral("/help/키보드연습.htm"), "<html><body>키보드연습</body></html>");
        TkeySetUpForm* f = Dialog();
        f->HelpBtn->Click();
        QCOMPARE(HtmlHelpCurrentPage(), FTemp->path() + QStringLiteral("/help/키보드연습.htm"));
        QVERIFY(gBoxes.isEmpty());
    }

    // The test relies on the click not returning until the dialog closes, so the 50 ms timer runs
    // inside the dialog's modal loop. It checks that the dialog is visible and on top of the
    // stay-on-top practice window, then cancels it.
    void setupButtonOpensTheDialogAboveTheWindow()
    {
        TkeySetUpForm* f = Dialog();
        Ok(f);
        TForm6* w = Form6;
        bool opened = false, onTop = false;
        QTimer::singleShot(50, w, [&] {
            opened = keySetUpForm && keySetUpForm->isVisible();
            onTop = opened && (keySetUpForm->windowFlags() & Qt::WindowStaysOnTopHint);
            if (keySetUpForm) keySetUpForm->CancelBtn->Click();
        });
        QTest::mouseClick(w->SetUpBtn, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
        QVERIFY(opened);
        QVERIFY(onTop);
    }
};

// Builds the test program's main function, which creates the application object and runs every
// private slot as a test.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
