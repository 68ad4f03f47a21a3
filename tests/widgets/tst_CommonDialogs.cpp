// The font (with colour), colour and open-picture dialogs, their test hooks, and the sound hook.
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Accepts the modal dialog that opens next, after change has worked on it.
void AcceptNextDialog(std::function<void(QDialog*)> change = {})
{
    // The 50 ms single shot fires inside the modal loop that the following Execute starts. That is
    // why it must be armed before Execute is called. When it fires, it reaches the dialog through
    // the application's active modal widget.
    QTimer::singleShot(50, [change] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // If no modal dialog is open when the timer fires, the lambda does nothing. A dialog that
        // opens later is not accepted.
        if (!dialog) return;
        // The change runs before accept, so whatever it sets on the dialog's controls is what the
        // accept reads back.
        if (change) change(dialog);
        dialog->accept();
    });
}

// This is the reference font that tests start from and compare against. Its name, size 16, bold
// and red each differ from a default, so a field the dialog loses or rewrites shows up as a
// mismatch.
TFont PracticeFont()
{
    TFont f;
    f.Name = QStringLiteral("굴림체");
    f.SetSize(16);
    f.Style = fsBold;
    f.Color = clRed;
    return f;
}
} // namespace

class TestCommonDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test, so a stored face name that the system lacks is mapped to an
    // installed face when the dialog opens.
    void initTestCase() { TApplication::InstallFontSubstitutions(); }

    // Runs after each test. Every hook is reset to an empty function, so a hook set by one test
    // cannot answer the dialogs of the next.
    void cleanup()
    {
        SetFontDialogHook({});
        SetColorDialogHook({});
        SetOpenPictureDialogHook({});
        SetSoundHook({});
    }

    // OK without a change gives back the font as it was given: the stored name "굴림체" is not replaced
    // by the face that stands in for it, and the colour stays.
    // A regular face is not handed back slanted because its style is called "Book". The face standing in
    // for "굴림체" has no italic style: a stored italic stays all the same.
    void fontDialogKeepsAnUnchangedFont_data()
    {
        // Each row pairs a face name with a style bit set held as unsigned. It is converted to
        // TFontStyles only when stored and compared.
        QTest::addColumn<QString>("name");
        QTest::addColumn<unsigned>("style");
        QTest::newRow("굴림체 bold") << "굴림체" << unsigned(fsBold);
        QTest::newRow("굴림체 regular") << "굴림체" << 0u;
        QTest::newRow("굴림체 italic") << "굴림체" << unsigned(fsItalic);
        QTest::newRow("굴림체 bold italic") << "굴림체" << unsigned(fsBold | fsItalic);
        QTest::newRow("Tahoma regular") << "Tahoma" << 0u;
        QTest::newRow("Tahoma italic") << "Tahoma" << unsigned(fsItalic);
        QTest::newRow("Tahoma bold italic") << "Tahoma" << unsigned(fsBold | fsItalic);
    }
    void fontDialogKeepsAnUnchangedFont()
    {
        QFETCH(QString, name);
        QFETCH(unsigned, style);
        TFontDialog dialog;
        dialog.Font = PracticeFont();
        dialog.Font.Name = name;
        dialog.Font.Style = style;
        // Armed with no change, so whatever comes back is only what the dialog read from Font and
        // wrote back on OK.
        AcceptNextDialog();
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Font.Name, name);
        QCOMPARE(dialog.Font.Size(), 16);
        // The row "굴림체 bold italic" stores fsBold | fsItalic and expects exactly that set back,
        // even though the mapped face offers no italic.
        QCOMPARE(dialog.Font.Style, TFontStyles(style));
        QCOMPARE(dialog.Font.Color, clRed);
    }

    void fontDialogTakesTheChosenFace()
    {
        TFontDialog dialog;
        dialog.Font = PracticeFont();
        // The modal dialog is not itself the QFontDialog. The QFontDialog is found among its
        // children, so the change looks it up with findChild.
        AcceptNextDialog([](QDialog* d) {
            auto* fonts = d->findChild<QFontDialog*>();
            QVERIFY(fonts);
            QFont italic(QStringLiteral("DejaVu Serif"));
            italic.setPointSize(20);
            italic.setItalic(true);
            // Face, size 20 and italic are set in one call. A QFont carries no colour, so the red
            // checked below can only come from the stored font.
            fonts->setCurrentFont(italic);
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Font.Name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(dialog.Font.Size(), 20);
        QCOMPARE(dialog.Font.Style, TFontStyles(fsItalic));
        QCOMPARE(dialog.Font.Color, clRed);
    }

    // On a face without italic the user changes its weight: the weight is taken, the stored italic kept.
    void fontDialogTakesAWeightChangeAndKeepsTheItalic_data()
    {
        QTest::addColumn<unsigned>("stored");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<unsigned>("expected");
        // Columns are stored style, the bold wanted in the dialog, and the expected result. For
        // example, fsItalic plus bold true expects fsBold | fsItalic: the weight comes from the
        // dialog, the italic bit from the stored font.
        QTest::newRow("italic made bold") << unsigned(fsItalic) << true << unsigned(fsBold | fsItalic);
        QTest::newRow("bold italic made regular") << unsigned(fsBold | fsItalic) << false << unsigned(fsItalic);
        QTest::newRow("bold made regular") << unsigned(fsBold) << false << 0u;
    }
    void fontDialogTakesAWeightChangeAndKeepsTheItalic()
    {
        QFETCH(unsigned, stored);
        QFETCH(bool, bold);
        QFETCH(unsigned, expected);
        TFontDialog dialog;
        dialog.Font = PracticeFont();
        dialog.Font.Style = stored;
        AcceptNextDialog([bold](QDialog* d) {
            auto* fonts = d->findChild<QFontDialog*>();
            QVERIFY(fonts);
            // Starts from the face the dialog opened with, so only its weight changes. The style
            // name is set to match the bold flag, because a QFont's style name can decide the face
            // chosen over that flag.
            QFont face = fonts->currentFont();
            face.setBold(bold);
            face.setStyleName(bold ? QStringLiteral("Bold") : QStringLiteral("Regular"));
            fonts->setCurrentFont(face);
        });
        QVERIFY(dialog.Execute());
        // The name is still the stored one, not the installed face the dialog showed for it.
        QCOMPARE(dialog.Font.Name, QStringLiteral("굴림체"));
        QCOMPARE(dialog.Font.Style, TFontStyles(expected));
    }

    void cancelLeavesTheFieldsAlone()
    {
        TFontDialog font;
        font.Font = PracticeFont();
        TColorDialog colour;
        colour.Color = clNavy;
        // One timer rejects whichever modal dialog is up. Only the font dialog opens a real dialog
        // here: the colour dialog is answered by the hook set before its Execute.
        QTimer::singleShot(50, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        QVERIFY(!font.Execute());
        QCOMPARE(font.Font, PracticeFont());
        // The hook writes a new colour and still returns false, a cancel. The check below proves
        // the written value does not reach Color.
        SetColorDialogHook([](TColor& c) {
            c = clLime;
            return false;
        });
        QVERIFY(!colour.Execute());
        QCOMPARE(colour.Color, clNavy);
    }

    // The face list has the focus when the dialog opens; Escape there must close the whole dialog.
    void escapeInTheFontListCancelsTheFontDialog()
    {
        TFontDialog dialog;
        dialog.Font = PracticeFont();
        bool closed = false;
        // closed is captured by reference. The lambda runs inside Execute's modal loop, while
        // dialog and closed are both still alive.
        QTimer::singleShot(50, [&closed] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            auto* fonts = d->findChild<QFontDialog*>();
            QVERIFY(fonts);
            // Escape goes to the widget holding the focus inside the QFontDialog, or to the
            // QFontDialog itself if none does.
            QTest::keyClick(fonts->focusWidget() ? fonts->focusWidget() : fonts, Qt::Key_Escape);
            // Lets the close that Escape causes take effect before the dialog's visibility is
            // read.
            QCoreApplication::processEvents();
            closed = !d->isVisible();
            // When Escape left the dialog open, it is rejected here. Execute then returns and
            // QVERIFY2 reports the failure instead of the test hanging.
            if (!closed) d->reject();
        });
        QVERIFY(!dialog.Execute());
        QVERIFY2(closed, "Escape left the dialog open, without its font list");
        QCOMPARE(dialog.Font.Name, QStringLiteral("굴림체"));
    }

    void hooksAnswerInsteadOfTheDialogs()
    {
        TFont seenFont;
        // The hook answers in place of the font dialog. It receives Font by reference, so what it
        // writes is what Execute leaves in Font, and its return value becomes Execute's.
        SetFontDialogHook([&](TFont& f) {
            seenFont = f;
            f.Color = clBlue;
            return true;
        });
        TFontDialog font;
        font.Font = PracticeFont();
        QVERIFY(font.Execute());
        // seenFont shows the hook received the font exactly as it was set before Execute.
        QCOMPARE(seenFont, PracticeFont());
        QCOMPARE(font.Font.Color, clBlue);

        SetColorDialogHook([](TColor& c) {
            c = clLime;
            return true;
        });
        TColorDialog colour;
        colour.Options = cdFullOpen;
        QVERIFY(colour.Execute());
        QCOMPARE(colour.Color, clLime);

        SetOpenPictureDialogHook([](QString& name) {
            name = QStringLiteral("/tmp/a.png");
            return true;
        });
        TOpenPictureDialog picture;
        QVERIFY(picture.Execute());
        QCOMPARE(picture.FileName, QStringLiteral("/tmp/a.png"));
    }

    void colourDialogReturnsTheChosenColour()
    {
        TColorDialog dialog;
        dialog.Color = clRed;
        AcceptNextDialog([](QDialog* d) {
            // Unlike the font dialog, here the modal dialog is itself the QColorDialog, so a cast
            // finds it.
            auto* colours = qobject_cast<QColorDialog*>(d);
            QVERIFY(colours);
            // clRed arriving as QColor(255, 0, 0) checks the way into the dialog. The colour set
            // next checks the way back, compared with RGB(0x12, 0x34, 0x56).
            QCOMPARE(colours->currentColor(), QColor(255, 0, 0));
            colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(dialog.Color, RGB(0x12, 0x34, 0x56));
    }

    // Qt's own dialogs and stock buttons speak Korean like the rest of the program, on an English system too.
    void stockDialogsSpeakKorean()
    {
        // An English default locale means the Korean texts below can only come from the installed
        // translation. The last line puts the system locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY2(TApplication::InstallQtTranslation(), "Qt's Korean translation is missing (qt6-translations-l10n)");
        QColorDialog colours;
        QCOMPARE(colours.windowTitle(), QStringLiteral("색 선택"));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
        QFileDialog files;
        // The non-native dialog builds its widgets as Qt children, so its labels can be collected
        // with findChildren.
        files.setOption(QFileDialog::DontUseNativeDialog);
        QStringList labels;
        for (const QLabel* l : files.findChildren<QLabel*>())
            labels << l->text();
        // On failure, both checks print every label text joined with '|'.
        QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("다음에서 찾기:")), qPrintable(labels.join(u'|')));
        QLocale::setDefault(QLocale::system());
    }

    // The picture dialog's file list writes its dates and a folder's type in Korean on any system locale.
    void pictureDialogListsFilesInKorean()
    {
        QVERIFY(TApplication::InstallQtTranslation());
        // The temporary directory and everything made in it are removed when dir goes out of
        // scope.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        const QString picture = dir.filePath(QStringLiteral("a.png"));
        QImage(4, 4, QImage::Format_RGB32).save(picture);
        const QDateTime stamp(QDate(2026, 3, 7), QTime(14, 5));
        QFile file(picture);
        // The file's modification time is set to a fixed stamp, so the date column has a known
        // value to compare.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        QString folderType, pictureDate;
        // A zero-delay timer fires once Execute's modal loop is running. The dialog shown then is
        // a QFileDialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The detail view is found by its object name, "treeView".
            const auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            // The list fills from a thread of its own.
            const auto row = [view](const QString& name) {
                // Searches column 0 of the rows under the view's root for the exact name, taking
                // at most one hit. While the row has not been listed yet, the lambda returns an
                // invalid index.
                const QModelIndexList found = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                                   Qt::DisplayRole, name, 1, Qt::MatchExactly);
                return found.isEmpty() ? QModelIndex() : found.first();
            };
            // qWaitFor keeps processing events until both rows are listed or it gives up, which
            // fails the QVERIFY.
            QVERIFY(QTest::qWaitFor(
                [&] { return row(QStringLiteral("sub")).isValid() && row(QStringLiteral("a.png")).isValid(); }));
            // Column 2 of the view holds the type, column 3 the modification date.
            folderType = row(QStringLiteral("sub")).siblingAtColumn(2).data().toString();
            pictureDate = row(QStringLiteral("a.png")).siblingAtColumn(3).data().toString();
            // Rejecting ends Execute, which therefore returns false below.
            dialog->reject();
        });
        TOpenPictureDialog dialog;
        // FileName names the picture, and the test expects the dialog to list dir with the folder
        // and the picture in it.
        dialog.FileName = picture;
        QVERIFY(!dialog.Execute());
        QCOMPARE(folderType, QStringLiteral("폴더"));
        // The expected date is the same stamp written in the Korean locale's short format.
        QCOMPARE(pictureDate, QLocale(QLocale::Korean, QLocale::SouthKorea).toString(stamp, QLocale::ShortFormat));
        QLocale::setDefault(QLocale::system());
    }

    void pictureFilterListsTheReadableFormats()
    {
        const QString filter = TOpenPictureDialog::Filter();
        // section takes the text before the first ";;", the entry checked for the four extensions.
        // The last entry must end in "(*)".
        const QString all = filter.section(QStringLiteral(";;"), 0, 0);
        for (const char* ext : {"*.bmp", "*.png", "*.jpg", "*.ico"})
            QVERIFY2(all.contains(QLatin1String(ext)), ext);
        QVERIFY(filter.endsWith(QStringLiteral("(*)")));
    }

    void soundHookSeesWhatWouldPlay()
    {
        QStringList played;
        // With a hook set, each name goes to the hook instead of being played.
        SetSoundHook([&](const QString& name) { played << name; });
        PlaySoundResource(QStringLiteral("CORRECTKEY"));
        PlaySoundResource(QStringLiteral("WRONGKEY"));
        // StopSound is not reported to the hook, so played holds only the two names.
        StopSound();
        QCOMPARE(played, (QStringList{"CORRECTKEY", "WRONGKEY"}));
        SetSoundHook({});
        PlaySoundResource(QStringLiteral("THUNDER")); // played (or silently not, without a device)
        // THUNDER was played after the hook was removed, so the count stays 2.
        QCOMPARE(played.size(), 2);
    }
};

// QTEST_MAIN supplies main with the application object the widgets need.
QTEST_MAIN(TestCommonDialogs)
#include "tst_CommonDialogs.moc"
