/*
 * Runs the keyboard practice setup dialog. It reads the stored choices into a language radio
 * group, a set of practice-position check boxes and two option boxes, keeps at most one position
 * box checked, and disables the positions the chosen layout rules out. OK writes the choices back
 * to the settings, then creates or reuses the practice window Form6, configures it, starts the
 * first problem and shows it; Cancel and Escape just close. The global KeyBoxChanging flag marks
 * check changes made by code, so that KeyBoxClick can ignore them.
 */
#include "screens/keySetupUnit.h"

#include "components/ControlUtils.h"
#include "engine/SettingsStore.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/HtmlHelp.h"
#include "platform/VirtualKeys.h"
#include "screens/KeyArray.h"
#include "screens/KeyboardChoices.h"
#include "screens/Unit6.h"

#include <QPointer>

// Set by the practice window before it shows the dialog; the destructor clears it only if it still
// points here.
TkeySetUpForm* keySetUpForm = nullptr;
// Raised around each check change made in code; KeyBoxClick lowers it again on the click that
// change fires.
bool KeyBoxChanging = false;

using KeyArray::TKeyLanguage;
using KeyArray::TPracticePosition;

TkeySetUpForm::TkeySetUpForm(QWidget* parent) : TForm(parent)
{
    SetName(QStringLiteral("keySetUpForm"));
    SetCaption(QStringLiteral("키보드 연습설정"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(450, 363);
    SetFont(MakeFont(QStringLiteral("굴림"), -13));
    // With key preview, the form's OnKeyDown sees keys before the focused control does, so Escape
    // cancels from anywhere in the dialog.
    SetKeyPreview(true);
    // The dialog frees itself on close, both by default and through OnClose.
    SetDefaultCloseAction(caFree);
    OnKeyDown = [this](QObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [](QObject*, TCloseAction& action) { action = caFree; };

    langGroup = new TRadioGroup(this);
    langGroup->SetName(QStringLiteral("langGroup"));
    langGroup->SetBounds(12, 10, 426, 68);
    langGroup->SetCaption(QStringLiteral("연습할 언어 설정"));
    langGroup->SetColumns(2);
    langGroup->SetItems({QStringLiteral("한글 2 벌식"), QStringLiteral("영문 QWERTY"),
                         QStringLiteral("한글 3 벌식 3-90 글판"), QStringLiteral("한글 3 벌식 소리결 최종글판")});
    langGroup->SetTabStop(true);

    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetName(QStringLiteral("GroupBox1"));
    GroupBox1->SetBounds(12, 86, 426, 208);
    GroupBox1->SetCaption(QStringLiteral("연습할 글쇠위치 설정"));

    Bevel1 = new TBevel(GroupBox1);
    Bevel1->SetName(QStringLiteral("Bevel1"));
    Bevel1->SetShape(TBevelShape::bsLeftLine);
    Bevel1->SetBounds(186, 22, 2, 176);

    H3Label = new TBorderLabel(GroupBox1);
    H3Label->SetName(QStringLiteral("H3Label"));
    H3Label->SetBounds(200, 22, 90, 22);
    H3Label->SetCaption(QStringLiteral("한글 3 벌식"));
    H3Label->SetFont(MakeFont(QStringLiteral("굴림"), -13, clBlack, fsBold));
    H3Label->SetBorderColor(clNavy);
    H3Label->SetBorderWidth(2);
    H3Label->SetColor(0xE0E0E0);
    H3Label->Loaded();

    // Each position box keeps its index in Tag, which KeyBoxClick uses to find it in KeyBox. Boxes
    // 0..8 stack in the left column every 20 pixels, so box 8 sits at y 184; the rest go right of
    // the bevel every 23 pixels, starting with box 9 at y 58 below the 3-set label.
    for (int i = 0; i < KeyArray::kPositionCount; ++i) {
        auto* box = new TCheckBox(GroupBox1);
        box->SetName(QStringLiteral("KeyBox") + QString::number(i));
        box->Tag = i;
        box->SetCaption(QString::fromUtf16(KeyArray::PracticePositions[size_t(i)].Caption));
        if (i <= 8)
            box->SetBounds(14, 24 + i * 20, 168, 18);
        else
            box->SetBounds(200, 58 + (i - 9) * 23, 218, 18);
        box->SetTabStop(true);
        box->OnClick = [this](QObject* s) { KeyBoxClick(s); };
    }

    SpeakerOffCheckBox = new TCheckBox(this);
    SpeakerOffCheckBox->SetName(QStringLiteral("SpeakerOffCheckBox"));
    SpeakerOffCheckBox->SetBounds(20, 306, 170, 18);
    SpeakerOffCheckBox->SetCaption(QStringLiteral("효과음 사용 않음(&F)"));
    SpeakerOffCheckBox->SetTabStop(true);
    KeyGuideBox = new TCheckBox(this);
    KeyGuideBox->SetName(QStringLiteral("KeyGuideBox"));
    KeyGuideBox->SetBounds(20, 332, 170, 18);
    KeyGuideBox->SetCaption(QStringLiteral("&Key 안내 사용 않음"));
    KeyGuideBox->SetTabStop(true);

    HelpBtn = MakeButton(QStringLiteral("도움말 (&H)"), 196);
    OkBtn = MakeButton(QStringLiteral("확인(&Y)"), 278);
    CancelBtn = MakeButton(QStringLiteral("취소(&C)"), 360);
    HelpBtn->OnClick = [this](QObject* s) { HelpBtnClick(s); };
    OkBtn->OnClick = [this](QObject* s) { OkBtnClick(s); };
    CancelBtn->OnClick = [this](QObject* s) { CancelBtnClick(s); };

    // The language group's click handler is attached only after FormCreate, so setting the stored
    // item index there does not reach langGroupClick; FormCreate calls SetKeyBoxEnabled itself.
    FormCreate();
    langGroup->OnClick = [this](QObject* s) { langGroupClick(s); };
}

TkeySetUpForm::~TkeySetUpForm()
{
    if (keySetUpForm == this) keySetUpForm = nullptr;
}

// The three bottom buttons share size, row and look; only the caption and left edge differ.
TEllipseAnnBtn* TkeySetUpForm::MakeButton(const QString& caption, int left)
{
    auto* b = new TEllipseAnnBtn(this);
    b->SetBounds(left, 314, 78, 32);
    b->SetCaption(caption);
    b->SetBtnShape(TEllipseAnnBtn::TBtnShape::bsRoundRect);
    b->SetColor(0xE0E0E0);
    b->SetFont(MakeFont(QStringLiteral("굴림"), -13));
    b->Loaded();
    return b;
}

void TkeySetUpForm::FormCreate()
{
    OpenSettings();
    for (int i = 0; i < KeyArray::kPositionCount; ++i)
        KeyBox[size_t(i)] = findChild<TCheckBox*>(QStringLiteral("KeyBox") + QString::number(i));
    const TKeyboardChoices choices = ReadKeyboardChoices(*SettingsFile);
    SpeakerOffCheckBox->SetChecked(choices.SpeakerOff);
    KeyGuideBox->SetChecked(choices.KeyGuideOff);
    langGroup->SetItemIndex(int(choices.Language));
    SetUnCheckedAllKeyBox();
    // A stored number outside the boxes checks none (and practises the home row).
    if (choices.Position) SetBoxChecked(Box(*choices.Position), true);
    SetKeyBoxEnabled();
    CloseSettings();
}

void TkeySetUpForm::SetBoxChecked(TCheckBox* box, bool checked)
{
    // Only a real change fires a click; a flag left set would swallow the user's next click.
    if (box->Checked() == checked) return;
    // Raising the flag first lets KeyBoxClick recognise the click that SetChecked fires and ignore
    // it.
    KeyBoxChanging = true;
    box->SetChecked(checked);
    KeyBoxChanging = false;
}

// A user click clears every box and then checks the clicked one, so clicking a box that is already
// checked leaves it checked rather than empty.
void TkeySetUpForm::KeyBoxClick(QObject* Sender)
{
    if (KeyBoxChanging) {
        KeyBoxChanging = false;
        return;
    }
    const int i = static_cast<TCheckBox*>(Sender)->Tag;
    SetUnCheckedAllKeyBox();
    SetBoxChecked(KeyBox[size_t(i)], true);
}

// Unchecks through SetBoxChecked so that each change is marked as made by code.
void TkeySetUpForm::SetUnCheckedAllKeyBox()
{
    for (TCheckBox* box : KeyBox)
        if (box->Checked()) SetBoxChecked(box, false);
}

void TkeySetUpForm::langGroupClick(QObject*)
{
    SetKeyBoxEnabled();
}

// Each layout disables a different range of position boxes; the 3-set label turns grey for the
// first two layouts and is highlighted for the two 3-set layouts.
void TkeySetUpForm::SetKeyBoxEnabled()
{
    const int item = langGroup->ItemIndex();
    if (item < 0 || item >= KeyArray::kLanguageCount) return; // no layout chosen: nothing changes
    switch (TKeyLanguage(item)) {
    case TKeyLanguage::kl2Set:
    case TKeyLanguage::klEnglish:
        EnableKeyBoxRange(TPracticePosition::ThreeSetTopRow, TPracticePosition::FinalShiftRow4);
        H3Label->SetColor(0xE0E0E0);
        break;
    case TKeyLanguage::kl390:
        EnableKeyBoxRange(TPracticePosition::FinalShiftRow1, TPracticePosition::FinalShiftRow4);
        H3Label->SetColor(0x00FFFF);
        break;
    case TKeyLanguage::klFinal:
        EnableKeyBoxRange(TPracticePosition::Shift390, TPracticePosition::Shift390);
        H3Label->SetColor(0x00FFFF);
        break;
    }
}

// Enables the boxes from ThreeSetTopRow up to first, disables first..last, and enables the rest up
// to FinalShiftRow4; boxes before ThreeSetTopRow are left as they are. A checked box that is being
// disabled hands its check to HomeRow, which is checked before the box is unchecked.
void TkeySetUpForm::EnableKeyBoxRange(TPracticePosition first, TPracticePosition last)
{
    const int right = int(TPracticePosition::ThreeSetTopRow), end = int(TPracticePosition::FinalShiftRow4);
    for (int i = right; i < int(first); ++i)
        KeyBox[size_t(i)]->SetEnabled(true);
    for (int i = int(first); i <= int(last); ++i) {
        TCheckBox* box = KeyBox[size_t(i)];
        if (box->Checked()) {
            SetBoxChecked(Box(TPracticePosition::HomeRow), true);
            SetBoxChecked(box, false);
        }
        box->SetEnabled(false);
    }
    for (int i = int(last) + 1; i <= end; ++i)
        KeyBox[size_t(i)]->SetEnabled(true);
}

// The first checked box wins; with none checked, the home row is practised.
TPracticePosition TkeySetUpForm::GetCheckedPosition() const
{
    for (int i = 0; i < KeyArray::kPositionCount; ++i)
        if (KeyBox[size_t(i)]->Checked()) return TPracticePosition(i);
    return TPracticePosition::HomeRow;
}

// The choices are read from the controls before the settings are touched, so a failed write still
// starts practice with what the user chose.
void TkeySetUpForm::OkBtnClick(QObject*)
{
    const bool speakerOff = SpeakerOffCheckBox->Checked();
    const bool keyGuideOff = KeyGuideBox->Checked();
    const TKeyLanguage language = KeyArray::KeyLanguageOf(langGroup->ItemIndex());
    const TPracticePosition p = GetCheckedPosition();
    try {
        OpenSettings();
        WriteKeyboardChoices(*SettingsFile, TKeyboardChoices{language, p, speakerOff, keyGuideOff});
        CloseSettings();
    } catch (const Exception& e) {
        // Reported once; the settings are closed and practice starts all the same.
        try {
            CloseSettings();
        } catch (const Exception&) {
        }
        TApplication::ShowFileProblem(e.Message(), this);
    }

    // Owned by the window that opened this dialog (the dialog goes when it closes), so a window system keeps
    // it above the menu.
    if (!Form6Created) Form6 = new TForm6(parentWidget());
    TForm6* form = Form6;
    // The key map and the configuration are redone on every OK, whether the window is new or
    // reused.
    form->MakeKeyMap();
    form->Configure(language, p, speakerOff, keyGuideOff);
    // The title joins the layout item's text and the chosen position box's caption.
    form->setWindowTitle(QStringLiteral("키보드 연습 - ") + langGroup->Items()[int(language)] + QStringLiteral(": ") +
                         Box(p)->Caption());
    Close(); // frees the dialog once its modal run is over
    // The first problem is in place before the window appears and is activated.
    form->GoProblem();
    form->show();
    form->activateWindow();
}

void TkeySetUpForm::CancelBtnClick(QObject*)
{
    Close();
}

void TkeySetUpForm::FormKeyDown(QObject*, uint16_t& Key, TShiftState)
{
    // Escape is consumed by setting Key to 0, and the dialog closes as Cancel would.
    if (Key == VK_ESCAPE) {
        Key = 0;
        CancelBtnClick(this);
    }
}

void TkeySetUpForm::HelpBtnClick(QObject*)
{
    // Opens the dialog's help topic in the HTML help file in the program folder.
    HtmlHelpDisplayTopic(this, ProgramFolder + QStringLiteral("zavlin.chm"), QStringLiteral("키보드연습.htm"));
}
