// The main menu window: layout, background, the practice-window protocol, the mouse effect, the size
// memory and closing with a read-only settings folder.
#include "components/MenuArt.h"
#include "engine/SettingsStore.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/PracticeWindows.h"
#include "platform/Shell.h"
#include "screens/AboutUnit.h"
#include "screens/MainUnit.h"
#include "screens/ProgramInfo.h"
#include "screens/keySetupUnit.h"
#include "tests/support/MessageBoxLog.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetTestUtil.h"

#include <QPainter>
#include <QToolTip>
#include <QtTest>

#include <cerrno>

namespace {
// Each address the shell hook is asked to open, in order. init clears it and installs RecordShell.
QStringList gOpened;
void RecordShell(const QString& address)
{
    gOpened << address;
}

// Sends an enter event straight to the widget at its point (5, 5), so hover handling runs without
// moving any real pointer.
void Hover(QWidget* w)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &enter);
}
void Unhover(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}
} // namespace

// The form is owned by FForm and also published through the global MainForm. cleanup resets both,
// along with the focus flag and the settings file.
class TestMainForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FTemp;
    std::unique_ptr<TMainForm> FForm;

    // Replacing FForm deletes any earlier form before the global is pointed at the new one, so
    // code that reaches the main window through MainForm sees this one.
    TMainForm* Form()
    {
        FForm = std::make_unique<TMainForm>();
        MainForm = FForm.get();
        return FForm.get();
    }

private slots:
    void init()
    {
        FTemp = std::make_unique<QTemporaryDir>();
        ProgramFolder = FTemp->path() + u'/';
        gBoxes.clear();
        gAnswer = IDOK;
        gOpened.clear();
        SetMessageBoxHook(RecordBox);
        SetShellHook(RecordShell);
    }
    // sizeIsRememberedOverTwoStarts and maximizedWindowStoresItsNormalSize also call this between
    // starts. It destroys the form and closes the settings file, so the next start reads it anew.
    void cleanup()
    {
        FForm.reset();
        MainForm = nullptr;
        MainFormFocused = false;
        CloseSettings();
    }

    // Each row gives a client width and height and the lefts and tops the layout must produce.
    // Help and about tops are ch - 55 and ch - 105, for example 816 and 766 at height 871.
    void layout_data()
    {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("bannerLeft");
        QTest::addColumn<int>("keyLeft");
        QTest::addColumn<int>("senLeft");
        QTest::addColumn<int>("gameLeft");
        QTest::addColumn<int>("helpTop");
        QTest::addColumn<int>("aboutTop");
        // Design size: the banner is centred with room to spare on its right.
        QTest::newRow("design 1286 x 871") << 1286 << 871 << 130 << 139 << 567 << 995 << 816 << 766;
        // Too narrow to centre it with a right gap of 120: it moves left by what is missing.
        QTest::newRow("1200 x 700") << 1200 << 700 << 54 << 125 << 525 << 925 << 645 << 595;
        // c in the row names is (cw - 1025) / 2, giving 60 at 1145, 0 at 1025 and -12 at 1000. The
        // banner sits further left than c once the width is short, reaching -120 at c = 0.
        QTest::newRow("1145: c = 60") << 1145 << 800 << 0 << 115 << 496 << 877 << 745 << 695;
        QTest::newRow("1025: c = 0") << 1025 << 600 << -120 << 95 << 436 << 777 << 545 << 495;
        // (1000 - 1025) div 2 truncates toward zero: c = -12.
        QTest::newRow("1000: negative c") << 1000 << 600 << -144 << 91 << 424 << 757 << 545 << 495;
        QTest::newRow("odd width 1601") << 1601 << 900 << 288 << 191 << 724 << 1257 << 845 << 795;
    }
    void layout()
    {
        QFETCH(int, cw);
        QFETCH(int, ch);
        // The layout is a pure function of the client size, so it is tested without building a
        // window.
        const TMainLayout l = ComputeMainLayout(cw, ch);
        QTEST(l.ADBtn.Left, "bannerLeft");
        // The banner's top is 237 plus a gap of 10 up from the bottom, 624 at height 871.
        QCOMPARE(l.ADBtn.Top, ch - 237 - 10);
        QTEST(l.KeyBtn.Left, "keyLeft");
        QTEST(l.SenBtn.Left, "senLeft");
        QTEST(l.GameBtn.Left, "gameLeft");
        QCOMPARE(l.KeyBtn.Top, 63);
        QCOMPARE(l.SenBtn.Top, 76);
        QCOMPARE(l.GameBtn.Top, 55);
        QCOMPARE(l.HelpBtn.Left, cw - 115);
        QCOMPARE(l.AboutBtn.Left, cw - 115);
        QTEST(l.HelpBtn.Top, "helpTop");
        QTEST(l.AboutBtn.Top, "aboutTop");
    }

    // The main form's background is a vertical gradient with a bolt drawn over it.
    void gradientRowsAndTheBolt()
    {
        TMainForm* form = Form();
        form->resize(1286, 871);
        const QImage image = RenderWidget(form);
        // Row i is From + MulDiv(i, d, H) per channel, over the outer height (here the client's, offscreen).
        const int H = form->frameGeometry().height();
        const auto expected = [&](int i) {
            // Each channel is the start value plus i × range / H, rounded and kept to one byte.
            // With H 871, row 435's red is 435 × 0xCA / 871 ≈ 100.9, so 101.
            return qRgb((0x00 + int(std::lround(double(i) * 0xCA / H))) & 0xFF,
                        (0x00 + int(std::lround(double(i) * 0xFF / H))) & 0xFF,
                        (0x80 + int(std::lround(double(i) * (0xFF - 0x80) / H))) & 0xFF);
        };
        for (int y : {0, 1, 300, 435, 870})
            QCOMPARE(QColor(image.pixel(1, y)), QColor(expected(y)));
        // The bolt: yellow inside, black on its edge; the polygon is placed around half the height.
        const int h = H / 2;
        QCOMPARE(QColor(image.pixel(190, h - 100)), QColor(Qt::yellow));
        QCOMPARE(QColor(image.pixel(192, h - 165)), QColor(Qt::black));
        // At x 300 on the middle row the plain gradient shows, so the bolt does not reach that far
        // right.
        QCOMPARE(QColor(image.pixel(300, h)), QColor(expected(h)));
    }

    // The main form exists, yet the same gradient painted for another widget has no bolt. Row 150
    // has the same colour at x 190, where the main form's bolt sits, as at x 390.
    void keyboardWindowGradientHasNoBolt()
    {
        Form();
        QWidget other;
        other.resize(400, 500);
        QImage image(other.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        TCanvas canvas;
        canvas.AttachPainter(&painter);
        PaintGradient(0xA6A600, 0xF5F5F5, &other, &canvas);
        // The canvas drops its painter before the painter ends, so it holds no painter that has
        // finished.
        canvas.Detach();
        painter.end();
        QCOMPARE(QColor(image.pixel(190, 150)), QColor(image.pixel(390, 150)));
    }

    // PracticeWindowOpened hides help and about and blanks the three menu captions;
    // PracticeWindowClosed restores them.
    void practiceWindowProtocol()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        MainFormFocused = true;
        QWidget practice(form, Qt::Window);
        PracticeWindowOpened(&practice);
        QVERIFY(!form->AboutBtn->Visible() && !form->HelpBtn->Visible());
        for (TEllipseAnnBtn* b : {form->KeyBtn, form->SenBtn, form->GameBtn})
            QCOMPARE(b->Caption(), QString());
        // A running effect shows whether a click went through: every menu click stops it first.
        Hover(form->SenBtn);
        QVERIFY(form->MouseEffectRunning());
        // With a practice window open, a click on the keyboard button is not taken, so the hover
        // effect it would have stopped keeps running.
        QTest::mouseClick(form->KeyBtn, Qt::LeftButton);
        QVERIFY(form->MouseEffectRunning());

        PracticeWindowClosed();
        QVERIFY(form->AboutBtn->Visible() && form->HelpBtn->Visible());
        QCOMPARE(form->KeyBtn->Caption(), QStringLiteral("키보드연습(&K)"));
        QCOMPARE(form->SenBtn->Caption(), QStringLiteral("문장연습(&S)"));
        QCOMPARE(form->GameBtn->Caption(), QStringLiteral("타자게임(&G)"));
        // The keyboard button opens its setup dialog, closed again here.
        bool opened = false;
        // Runs inside the setup dialog's modal loop once the click has opened it, and closes it so
        // the click returns.
        QTimer::singleShot(0, form, [&opened] {
            opened = keySetUpForm && keySetUpForm->isVisible();
            if (keySetUpForm) keySetUpForm->Close();
        });
        QTest::mouseClick(form->KeyBtn, Qt::LeftButton);
        QVERIFY(opened);
        // The click that opened the dialog stopped the effect first.
        QVERIFY(!form->MouseEffectRunning());
    }

    // The effect starts only when the main form has focus and the button is not held down.
    void mouseEffectNeedsFocusAndAReleasedButton()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        MainFormFocused = false;
        Hover(form->KeyBtn);
        QVERIFY(!form->MouseEffectRunning());
        Unhover(form->KeyBtn);
        MainFormFocused = true;
        form->KeyBtn->FBtnDowned = true;
        Hover(form->KeyBtn);
        QVERIFY(!form->MouseEffectRunning());
        Unhover(form->KeyBtn);
        form->KeyBtn->FBtnDowned = false;
        Hover(form->KeyBtn);
        QVERIFY(form->MouseEffectRunning());
        const TRect r = form->MouseEffectRect();
        QCOMPARE(r.Top, form->KeyBtn->Top() + form->KeyBtn->Height());
        // The effect's strip sits just under the button, inset (150 - 99) / 2 = 25 from its left
        // edge.
        QCOMPARE(r.Left, form->KeyBtn->Left() + (150 - 99) / 2);
    }

    // Starting the effect must change the strip at once, and stopping it must put back the very
    // pixels that were there before.
    void stoppingTheEffectRestoresTheExactPixels()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        MainFormFocused = true;
        const QImage before = RenderWidget(form);
        Hover(form->GameBtn);
        const TRect r = form->MouseEffectRect();
        const QRect area(r.Left, r.Top, r.Width(), r.Height());
        const QImage frame1 = RenderWidget(form).copy(area);
        QVERIFY(frame1 != before.copy(area)); // the first frame shows at once
        // The effect's own tick flips the strip to the other frame and back again.
        const TNotifyEvent tick = form->MouseEffectTimer->OnTimer();
        tick(form->MouseEffectTimer);
        const QImage frame2 = RenderWidget(form).copy(area);
        QVERIFY(frame2 != before.copy(area));
        QVERIFY(frame2 != frame1);
        tick(form->MouseEffectTimer);
        QCOMPARE(RenderWidget(form).copy(area), frame1);
        // And the timer ticks by itself.
        QTRY_VERIFY(RenderWidget(form).copy(area) != frame1);
        Unhover(form->GameBtn);
        QVERIFY(!form->MouseEffectRunning());
        QCOMPARE(RenderWidget(form).copy(area), before.copy(area));
        // Deactivation stops it too.
        Hover(form->GameBtn);
        QVERIFY(form->MouseEffectRunning());
        // Activating another window must clear MainFormFocused, stop the effect and restore the
        // strip.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!MainFormFocused);
        QVERIFY(!form->MouseEffectRunning());
        QCOMPARE(RenderWidget(form).copy(area), before.copy(area));
    }

    void hoveredMenuCloudIsTinted()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Sampled 14 pixels below the button's centre, inside the cloud.
        const QPoint middle = form->KeyBtn->geometry().center() + QPoint(0, 14);
        const QRgb rest = RenderWidget(form).pixel(middle);
        Hover(form->KeyBtn);
        const QRgb hovered = RenderWidget(form).pixel(middle);
        QVERIFY2(rest != hovered, "the hovered cloud keeps its colour");
        // A 20 percent tint toward one of six colours keeps at least 80 percent of each channel.
        QVERIFY(qRed(hovered) >= qRed(rest) * 8 / 10 && qGreen(hovered) >= qGreen(rest) * 8 / 10);
    }

    // The first start uses the design size. The size left at close is saved, and the next two
    // starts each open at 1300 × 760, so it does not change from start to start.
    void sizeIsRememberedOverTwoStarts()
    {
        {
            TMainForm* form = Form();
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QCOMPARE(form->size(), QSize(1286, 871)); // first start: the design size
            form->resize(1300, 760);
            form->close();
            // Destroys the form and closes the settings file, so the next Form() starts from what
            // was saved.
            cleanup();
        }
        for (int start = 0; start < 2; ++start) {
            TMainForm* form = Form();
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QCOMPARE(form->size(), QSize(1300, 760)); // the same measure, never growing
            form->close();
            cleanup();
        }
        TIniFile ini(ProgramFolder + QStringLiteral("Zavlin.ini"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("mainform"), QStringLiteral("width"), 0), 1300);
        QCOMPARE(ini.ReadInteger(QStringLiteral("mainform"), QStringLiteral("height"), 0), 760);
    }

    // After maximizing, close must store the size before maximizing, 1250 × 720, not the maximized
    // one.
    void maximizedWindowStoresItsNormalSize()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->resize(1250, 720);
        form->showMaximized();
        // Waits until the window has actually taken the maximized size before closing.
        QTRY_VERIFY(form->size() != QSize(1250, 720));
        form->close();
        cleanup();
        TIniFile ini(ProgramFolder + QStringLiteral("Zavlin.ini"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("mainform"), QStringLiteral("width"), 0), 1250);
        QCOMPARE(ini.ReadInteger(QStringLiteral("mainform"), QStringLiteral("height"), 0), 720);
    }

    // With saves failing, close still succeeds and hides the window after one warning.
    void readOnlyFolderAtCloseIsReportedOnceAndCloses()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->resize(1250, 720);
        TFailingSaves readOnly(EACCES);
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY2(gBoxes.first().contains(QStringLiteral(":설정을 저장할 수 없습니다.\nUnable to write to ")),
                 qPrintable(gBoxes.first()));
        QCOMPARE(gLastIcon, unsigned(MB_ICONWARNING));
    }

    void aboutOpensAndCloses()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QPointer<TAboutForm> about;
        // Queued before the click so it runs inside the about box's modal loop. Label5 opens the
        // web address and Label3 the mail address, in that order.
        QTimer::singleShot(0, [&] {
            about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
            QVERIFY(about);
            QCOMPARE(about->windowTitle(), QStringLiteral("Vornix v3.0"));
            QTest::mouseClick(about->Label5, Qt::LeftButton);
            QTest::mouseClick(about->Label3, Qt::LeftButton);
            QTest::keyClick(about, Qt::Key_C, Qt::AltModifier); // the close button's accelerator
        });
        QTest::mouseClick(form->AboutBtn, Qt::LeftButton);
        // The about box frees itself after closing, so the guarded pointer turns null once its
        // deferred deletion has run.
        QVERIFY(QTest::qWaitFor([&] { return about.isNull(); })); // freed when it closed
        QCOMPARE(gOpened, (QStringList{QString::fromLatin1(kMakerWebAddress),
                                       QStringLiteral("mailto:") + QLatin1String(kMakerMailAddress)}));
    }

    // The help page comes from the help folder under the program folder. The banner opens the
    // maker's web address, which is also its hint.
    void helpAndBannerOpenTheirPages()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir(FTemp->path()).mkdir(QStringLiteral("help"));
        WriteAll(FTemp->path() + QStringLiteral("/help/Vornix이란.htm"), "<html><body>도움말</body></html>");
        QTest::mouseClick(form->HelpBtn, Qt::LeftButton);
        QCOMPARE(HtmlHelpCurrentPage(), FTemp->path() + QStringLiteral("/help/Vornix이란.htm"));
        QTest::mouseClick(form->ADBtn, Qt::LeftButton);
        QCOMPARE(gOpened, QStringList{QString::fromLatin1(kMakerWebAddress)});
        QCOMPARE(form->ADBtn->Hint(), QString::fromLatin1(kMakerWebAddress));
    }

    // A desktop without a browser or mail program: each of the three says so instead of doing nothing.
    void addressWithNoProgramToOpenItIsReported()
    {
        SetShellHook(nullptr); // the offscreen desktop opens nothing
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTest::mouseClick(form->ADBtn, Qt::LeftButton);
        // Queued before About is clicked so it runs inside the about box's modal loop. Its two
        // labels add the second and third messages after the banner's.
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
            QVERIFY(about);
            QTest::mouseClick(about->Label5, Qt::LeftButton);
            QTest::mouseClick(about->Label3, Qt::LeftButton);
            about->close();
        });
        QTest::mouseClick(form->AboutBtn, Qt::LeftButton);
        // One message each for the banner, the web label and the mail label, the last naming the
        // mail address and the word 메일.
        QCOMPARE(gBoxes.size(), 3);
        QVERIFY2(gBoxes[0].contains(QLatin1String(kMakerWebAddress)), qPrintable(gBoxes[0]));
        QVERIFY2(gBoxes[1].contains(QLatin1String(kMakerWebAddress)), qPrintable(gBoxes[1]));
        QVERIFY2(gBoxes[2].contains(QLatin1String(kMakerMailAddress)) && gBoxes[2].contains(QStringLiteral("메일")),
                 qPrintable(gBoxes[2]));
    }

    // A tool-tip event sent straight to the banner shows its hint as a tool tip in Arial at 10
    // points.
    void bannerHintShowsInTheHintWindow()
    {
        TMainForm* form = Form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QPoint at(20, 20);
        QHelpEvent help(QEvent::ToolTip, at, form->ADBtn->mapToGlobal(at));
        QCoreApplication::sendEvent(form->ADBtn, &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString::fromLatin1(kMakerWebAddress));
        QCOMPARE(QToolTip::font().family(), QStringLiteral("arial"));
        QCOMPARE(QToolTip::font().pointSize(), 10);
        QToolTip::hideText();
    }

    // No help folder exists here, so clicking help shows one message naming the page it looked
    // for.
    void missingHelpPageIsReported()
    {
        TMainForm* form = Form();
        QTest::mouseClick(form->HelpBtn, Qt::LeftButton);
        QCOMPARE(gBoxes.size(), 1);
        QVERIFY(gBoxes.first().contains(QStringLiteral("Vornix이란.htm")));
    }
};

// Uses the program's own TApplication, with its title set, instead of the application object
// QTEST_MAIN would create, before running the tests.
int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TApplication::SetTitle(QStringLiteral("Vornix 타자연습"));
    TestMainForm test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainform.moc"
