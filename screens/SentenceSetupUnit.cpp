/*
 * A dialog where the user picks a practice text, background pictures, the practice font, the
 * wrong-mark colour, a target speed and sound options before sentence practice starts. The
 * constructor builds every control at a fixed position and then calls FormCreate, which fills the
 * text list and copies the loaded SentenceSetup record into the controls. The picture list keeps a
 * path as each row's text, a checked flag, and a thumbnail QImage in each row's object slot;
 * LoadBackImages decodes the setting string into rows and StoreBackImages encodes the rows back.
 * Only the Long and Short buttons write the controls back into SentenceSetup, save it, open the
 * shared practice window and close the dialog with OK, while Esc closes it with Cancel and stores
 * nothing.
 */
#include "screens/SentenceSetupUnit.h"

#include "engine/SettingsStore.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/HtmlHelp.h"
#include "screens/SentenceImageList.h"
#include "screens/SentenceUnit.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace {
// Checked only when a picture is added by hand; LoadBackImages lists every decoded entry without
// applying this limit.
constexpr int kMaxImages = 10;

// The two small icons of the text list: a sheet of lined paper, in two colours.
QImage TextIcon(const QColor& fold)
{
    // The transparent fill leaves everything outside the paper polygon showing the list's own
    // background.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // With antialiasing off, the one-pixel outlines and ruled lines stay sharp at 16 by 16.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(90, 90, 110));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(2, 14)}));
    p.setBrush(fold);
    // The folded corner is filled with the fold colour, so the two icons differ only here and in
    // the ruled lines.
    p.drawPolygon(QPolygon({QPoint(10, 1), QPoint(13, 4), QPoint(10, 4)}));
    p.setPen(fold.darker(130));
    // Four ruled lines, at y = 6, 8, 10 and 12.
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(4, y, 11, y);
    return img;
}

// Each helper creates its widget as a child of parent, so Qt deletes it with the form.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

TButton* MakeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* b = new TButton(parent);
    b->SetCaption(caption);
    b->SetBounds(x, y, w, h);
    return b;
}

TCheckBox* MakeCheckBox(QWidget* parent, const QString& caption, int x, int y, int w)
{
    auto* c = new TCheckBox(parent);
    c->SetCaption(caption);
    // Check boxes all get a fixed height of 20 pixels.
    c->SetBounds(x, y, w, 20);
    return c;
}
} // namespace

TSentenceSetupForm::TSentenceSetupForm(QWidget* parent) : TForm(parent)
{
    SetName(QStringLiteral("SentenceSetupForm"));
    SetCaption(QStringLiteral("문장연습설정"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(875, 390);
    TFont font;
    font.Name = QStringLiteral("Tahoma");
    font.Height = -11;
    SetFont(font);
    SetKeyPreview(true);
    // With key preview on, the form sees keys before the focused control, so Esc reaches
    // FormKeyDown from anywhere in the dialog.
    OnKeyDown = [this](QObject* s, uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };

    // The order fixes the image indexes: 0 is the blue-fold icon and 1 the orange-fold icon, which
    // FillTextList alternates between.
    TextImageList.Add(TextIcon(QColor(120, 160, 220)));
    TextImageList.Add(TextIcon(QColor(230, 150, 120)));

    Label1 = MakeLabel(this, QStringLiteral("연습할 글"), 12, 8);
    lvText = new TListView(this);
    lvText->SetBounds(12, 26, 250, 352);
    lvText->SetSmallImages(&TextImageList);
    // A change of selection re-enables or disables the two start buttons and shows or hides the
    // red hint.
    lvText->OnSelectItem = [this](QObject*, TListItem*, bool) {
        actExerciseUpdate();
        actSelectFileUpdate();
    };

    Label3 = MakeLabel(this, QStringLiteral("배경그림"), 274, 8);
    lbBackImage = new TCheckListBox(this);
    // Rows are drawn by lbBackImageDrawItem; the 80-pixel item height is also the thumbnail size
    // and the text's left offset.
    lbBackImage->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    lbBackImage->SetItemHeight(80);
    lbBackImage->SetBounds(274, 26, 270, 318);
    lbBackImage->OnDrawItem = [this](TCustomListBox* c, int i, const TRect& r, TOwnerDrawState s) {
        lbBackImageDrawItem(c, i, r, s);
    };
    btnAddImage = MakeButton(this, QStringLiteral("추가"), 274, 352, 75, 26);
    btnAddImage->OnClick = [this](QObject* s) { btnAddImageClick(s); };
    btnDeleteImage = MakeButton(this, QStringLiteral("삭제"), 355, 352, 75, 26);
    btnDeleteImage->OnClick = [this](QObject* s) { btnDeleteImageClick(s); };

    Label2 = MakeLabel(this, QStringLiteral("폰트, 틀린곳 색깔 "), 556, 8);
    // A read-only, one-sentence preview whose typed text FormCreate makes differ from its problem,
    // so font and wrong-mark colour changes are visible at once.
    SentenceExample = new TSentencePractice(this);
    SentenceExample->setGeometry(556, 26, 307, 96);
    SentenceExample->SetColor(clWhite);
    SentenceExample->SetReadOnly(true);
    SentenceExample->SetSentenceCount(1);
    SentenceExample->SetLineSpace(5);
    SentenceExample->SetSentenceSpace(25);
    SentenceExample->SetWrongMarkColor(clRed);
    SentenceExample->SetCheckComposingChar(false);
    SentenceExample->SetTypingLang(tlEng);
    btnFont = MakeButton(this, QStringLiteral("폰트"), 556, 130, 90, 26);
    btnFont->OnClick = [this](QObject* s) { btnFontClick(s); };
    btnWrongColor = MakeButton(this, QStringLiteral("틀린곳 색깔"), 652, 130, 110, 26);
    btnWrongColor->OnClick = [this](QObject* s) { btnWrongColorClick(s); };

    chkSpeedLimit = MakeCheckBox(this, QStringLiteral("반복연습할 속도 목표값"), 556, 176, 190);
    edtSpeedLimit = new TSpinEdit(this);
    // The range runs from 50 to 2000 in steps of 50; FormCreate replaces the starting value of 150
    // with the stored SpeedLimit.
    edtSpeedLimit->SetMinValue(50);
    edtSpeedLimit->SetMaxValue(2000);
    edtSpeedLimit->SetIncrement(50);
    edtSpeedLimit->SetValue(150);
    edtSpeedLimit->SetBounds(752, 174, 80, 22);
    chkShowWrongJohap = MakeCheckBox(this, QStringLiteral("한글조합중 틀리면 표시"), 556, 204, 250);
    chkUseSound = MakeCheckBox(this, QStringLiteral("효과음 사용하기"), 556, 230, 250);

    // Shown only while no text is selected (actSelectFileUpdate).
    lblSelectFile = MakeLabel(this, QStringLiteral("◆ 연습할 글을 선택하세요. "), 556, 300);
    lblSelectFile->setStyleSheet(QStringLiteral("color: red;"));

    btnHelp = MakeButton(this, QStringLiteral("도움말"), 556, 346, 90, 32);
    btnHelp->OnClick = [this](QObject* s) { btnHelpClick(s); };
    btnLong = MakeButton(this, QStringLiteral("장문연습"), 654, 346, 100, 32);
    btnLong->OnClick = [this](QObject* s) { btnLongClick(s); };
    btnShort = MakeButton(this, QStringLiteral("단문연습"), 762, 346, 100, 32);
    btnShort->OnClick = [this](QObject* s) { btnShortClick(s); };

    dlgWrongColor.Options = cdFullOpen;

    // FormCreate runs last because it writes to every control created above.
    FormCreate();
    SentenceExample->setFocus();
}

TSentenceSetupForm::~TSentenceSetupForm()
{
    // Releases the thumbnails held in the picture rows.
    FormDestroy();
}

// ---------------------------------------------------------------------------------------------------------------
void TSentenceSetupForm::FormCreate()
{
    // The list is filled first, so the two update calls at the end see the final rows.
    FillTextList();
    // The typed line differs from the problem in several letters, so the preview shows wrong marks
    // in the chosen colour.
    SentenceExample->SetProblem(0, QStringLiteral("Vornix Mosa ABC"));
    SentenceExample->SetTyped(0, QStringLiteral("Vornax Jata CBA"));

    // Fills SentenceSetup from the settings; the lines that follow copy it into the controls.
    LoadSentenceSetup();
    edtSpeedLimit->SetValue(SentenceSetup.SpeedLimit);
    chkSpeedLimit->SetChecked(SentenceSetup.UseSpeedLimit);
    chkUseSound->SetChecked(SentenceSetup.UseSound);
    chkShowWrongJohap->SetChecked(SentenceSetup.ShowWrongJohap);
    LoadBackImages();
    // FPreviewFont holds the font chosen so far and reaches SentenceSetup only when an exercise
    // starts.
    FPreviewFont = SentenceFontOf(SentenceSetup);
    SetSentenceFont(SentenceExample, FPreviewFont);
    SentenceExample->SetWrongMarkColor(SentenceSetup.WrongMarkColor);

    actExerciseUpdate();
    actSelectFileUpdate();
}

void TSentenceSetupForm::FormDestroy()
{
    FreeThumbnails();
}

void TSentenceSetupForm::FormKeyDown(QObject*, uint16_t& Key, TShiftState)
{
    // Esc leaves without storing anything.
    if (Key == 27) SetModalResult(mrCancel);
}

void TSentenceSetupForm::actExerciseUpdate()
{
    // The Long and Short buttons are usable only while a text row is selected.
    const bool selected = lvText->Selected() != nullptr;
    btnLong->SetEnabled(selected);
    btnShort->SetEnabled(selected);
}

void TSentenceSetupForm::actSelectFileUpdate()
{
    lblSelectFile->setVisible(lvText->Selected() == nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
void TSentenceSetupForm::FillTextList()
{
    // FTexts and the list rows stay in the same order, because StartSentenceExercise uses the row
    // index to pick from FTexts.
    lvText->ClearItems();
    // Texts come from the Text folder under both the program folder and the user data folder.
    FTexts = ListAllPracticeTexts(ProgramFolder + QStringLiteral("Text"), UserDataFolder() + QStringLiteral("Text"));
    // The image index (ItemCount() + 1) % 2 gives 1 for the first row, 0 for the second, 1 for the
    // third, so the icons alternate.
    for (const TPracticeText& text : FTexts)
        lvText->AddItem(text.Caption, (lvText->ItemCount() + 1) % 2);
}

void TSentenceSetupForm::LoadBackImages()
{
    // Slots are cleared before the rows go, so no thumbnail outlives its row.
    FreeThumbnails();
    lbBackImage->ClearItems();
    // Each decoded entry becomes one row holding its path and checked flag, and then gets a
    // thumbnail made from the row's text.
    for (const TBackImageItem& item : DecodeBackImages(SentenceSetup.BackImage)) {
        const int index = lbBackImage->AddItem(item.Path);
        lbBackImage->SetChecked(index, item.Checked);
        // A picture moved or deleted since stays listed, without a thumbnail.
        MakeThumbnail(index);
    }
}

void TSentenceSetupForm::StoreBackImages()
{
    // The string is rebuilt from the rows in list order, so additions, deletions and check changes
    // are all carried over.
    QList<TBackImageItem> items;
    for (int i = 0; i < lbBackImage->Count(); ++i)
        items.append({lbBackImage->Checked(i), lbBackImage->ItemText(i)});
    SentenceSetup.BackImage = EncodeBackImages(items);
}

bool TSentenceSetupForm::MakeThumbnail(int Index, QString* Error)
{
    // The thumbnail is sized to the item height; when the picture cannot be read the result is
    // null and Error, if given, receives the reason.
    const QImage thumbnail = MakeThumbnailImage(lbBackImage->ItemText(Index), lbBackImage->ItemHeight(), Error);
    // A null thumbnail is stored as an empty QVariant, which the draw handler reads back as a null
    // image and skips.
    lbBackImage->SetObjects(Index, thumbnail.isNull() ? QVariant() : QVariant(thumbnail));
    return !thumbnail.isNull();
}

void TSentenceSetupForm::FreeThumbnails()
{
    // Only the slots are emptied; the rows and their paths remain.
    for (int i = 0; i < lbBackImage->Count(); ++i)
        lbBackImage->SetObjects(i, QVariant());
}

void TSentenceSetupForm::lbBackImageDrawItem(TCustomListBox* Control, int Index, const TRect& Rect,
                                             TOwnerDrawState State)
{
    TCanvas* canvas = Control->Canvas();
    const bool selected = State & odSelected;
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = selected ? clHighlight : clWindow;
    canvas->Font.Color = selected ? clHighlightText : clWindowText;
    canvas->FillRect(Rect);
    // An empty slot yields a null QImage, so a picture that could not be read gets only its file
    // name.
    const QImage thumbnail = lbBackImage->Objects(Index).value<QImage>();
    // The thumbnail sits at the left edge, centred vertically: in an 80-pixel row, a 60-pixel-high
    // thumbnail starts 10 pixels down.
    if (!thumbnail.isNull())
        canvas->DrawImage(Bounds(Rect.Left, Rect.Top + (Rect.Height() - thumbnail.height()) / 2, thumbnail.width(),
                                 thumbnail.height()),
                          thumbnail);
    // The name starts past an item-height-wide square (80 + 5 = 85 pixels in) at 40 - 5 = 35
    // pixels down, and shows only the file name, not the folder.
    canvas->TextOut(Rect.Left + lbBackImage->ItemHeight() + 5, Rect.Top + lbBackImage->ItemHeight() / 2 - 5,
                    QFileInfo(lbBackImage->ItemText(Index)).fileName());
}

// ---------------------------------------------------------------------------------------------------------------
void TSentenceSetupForm::btnAddImageClick(QObject*)
{
    // The limit is checked before the file dialog opens, so a full list never asks for a file.
    if (lbBackImage->Count() >= kMaxImages) throw Exception(QStringLiteral("10 개이상 추가할 수 없습니다."));
    if (!dlgPicture.Execute(this)) return;
    const QString path = dlgPicture.FileName;
    // Rejects a path that the message says the stored setting cannot hold: one containing '|' or a
    // line break.
    if (!IsStorablePicturePath(path))
        throw Exception(
            QStringLiteral("그림 파일의 경로에 '|' 문자나 줄바꿈이 있어서 추가할 수 없습니다.\r%1").arg(path));
    // The row is added and checked before its thumbnail is made, so when reading fails the row
    // stays in the list without a thumbnail and the exception reports the path and reason.
    const int index = lbBackImage->AddItem(path);
    lbBackImage->SetChecked(index, true);
    QString why;
    if (!MakeThumbnail(index, &why))
        throw Exception(QStringLiteral("그림 파일을 읽을 수 없습니다.\r%1\r%2").arg(path, why));
}

void TSentenceSetupForm::btnDeleteImageClick(QObject*)
{
    // The confirmation comes first; with no row selected, a Yes answer then does nothing.
    if (MessageBox(this, QStringLiteral("선택된 이미지를 삭제하시겠습니까?"), QStringLiteral("삭제 확인"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const int index = lbBackImage->ItemIndex();
    if (index < 0) return;
    // The slot is emptied before the row is removed.
    lbBackImage->SetObjects(index, QVariant());
    lbBackImage->DeleteItem(index);
}

void TSentenceSetupForm::btnFontClick(QObject*)
{
    // The dialog opens on the current preview font; cancelling leaves FPreviewFont and the preview
    // unchanged.
    dlgFont.Font = FPreviewFont;
    if (!dlgFont.Execute(this)) return;
    FPreviewFont = dlgFont.Font;
    SetSentenceFont(SentenceExample, FPreviewFont);
}

void TSentenceSetupForm::btnWrongColorClick(QObject*)
{
    // The chosen colour lives only in the preview control until StartSentenceExercise reads it
    // back.
    dlgWrongColor.Color = SentenceExample->WrongMarkColor();
    if (dlgWrongColor.Execute(this)) SentenceExample->SetWrongMarkColor(dlgWrongColor.Color);
}

void TSentenceSetupForm::btnHelpClick(QObject*)
{
    // Opens the sentence practice topic of the help file in the program folder.
    HtmlHelpDisplayTopic(this, ProgramFolder + QStringLiteral("zavlin.chm"), QStringLiteral("문장연습.htm"));
}

void TSentenceSetupForm::btnLongClick(QObject*)
{
    StartSentenceExercise(true);
}

void TSentenceSetupForm::btnShortClick(QObject*)
{
    StartSentenceExercise(false);
}

void TSentenceSetupForm::StartSentenceExercise(bool IsLong)
{
    // The row index must also be a valid index into FTexts, since the rows and FTexts are indexed
    // together.
    const int selected = lvText->ItemIndex();
    if (!lvText->Selected() || selected < 0 || selected >= FTexts.size())
        throw Exception(QStringLiteral("연습할 글을 선택하세요."));

    // Apart from the load in FormCreate, this is the only place the dialog writes SentenceSetup,
    // so a dialog left with Esc changes nothing.
    SentenceSetup.SpeedLimit = edtSpeedLimit->Value();
    SentenceSetup.UseSpeedLimit = chkSpeedLimit->Checked();
    SentenceSetup.UseSound = chkUseSound->Checked();
    SentenceSetup.ShowWrongJohap = chkShowWrongJohap->Checked();
    StoreBackImages();
    SentenceSetup.FontColor = FPreviewFont.Color;
    SentenceSetup.FontSize = FPreviewFont.Size();
    SentenceSetup.FontName = FPreviewFont.Name;
    // Bold and italic are read separately from the font's style bits.
    SentenceSetup.FontBold = FPreviewFont.Style & fsBold;
    SentenceSetup.FontItalic = FPreviewFont.Style & fsItalic;
    SentenceSetup.WrongMarkColor = SentenceExample->WrongMarkColor();
    // A settings file that cannot be written costs the stored options, not the practice: reported once, and
    // the settings are closed so that no later save tries these writes again.
    try {
        SaveSentenceSetup();
    } catch (const Exception& e) {
        try {
            // A failure while closing is swallowed so that the save failure itself is still
            // reported below.
            CloseSettings();
        } catch (const Exception&) {
        }
        TApplication::ShowFileProblem(e.Message(), this);
    }

    // Owned by the window that opened this dialog (the dialog goes when it closes), so a window system keeps
    // it above the menu.
    if (!SentenceForm) SentenceForm = new TSentenceForm(parentWidget());
    // StartExercise raises Exception when the text cannot be read; that leaves this method before
    // SetModalResult, so the dialog stays open.
    SentenceForm->StartExercise(IsLong, FTexts[selected].Path, FTexts[selected].NativePath);
    SentenceForm->show();
    // Closes the dialog with OK once the practice window is shown.
    SetModalResult(mrOk);
}
