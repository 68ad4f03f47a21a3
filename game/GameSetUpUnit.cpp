/*
 * The setup dialog for the clock game. It shows the stored choices for rotation, language, start
 * level and sound in its radio groups and check box. On Start it builds a new game window, copies
 * the choices into that window's model, stores them, runs the timers and shows the game, then
 * closes itself. Choices() turns the controls back into a TGameChoices, and the dialog frees
 * itself whenever it closes. Escape, on the form or on the check box, acts as Cancel.
 */
#include "game/GameSetUpUnit.h"

#include "components/EllipseAnnBtn.h"
#include "engine/SettingsStore.h"
#include "game/GameUnit.h"
#include "game/ScoreUnit.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/Exception.h"
#include "platform/HtmlHelp.h"
#include "platform/InputContext.h"
#include "platform/StdCtrls.h"
#include "platform/VirtualKeys.h"

namespace {
TFont GulimFont()
{
    TFont f;
    f.Name = QStringLiteral("굴림");
    f.Height = -12;
    f.Color = clWindowText;
    return f;
}

// All four bottom buttons share top 176 and an 86 x 30 size, so only the left edge differs; the
// caller wires OnClick.
TEllipseAnnBtn* MakeButton(QWidget* parent, const QString& caption, int left)
{
    auto* b = new TEllipseAnnBtn(parent);
    b->SetBtnShape(TEllipseAnnBtn::TBtnShape::bsRoundRect);
    b->SetColor(14737632);
    b->SetFont(GulimFont());
    b->SetCaption(caption);
    b->SetBounds(left, 176, 86, 30);
    return b;
}
} // namespace

TGameSetUpForm::TGameSetUpForm(QWidget* parent) : TForm(parent)
{
    SetName(QStringLiteral("GameSetUpForm"));
    SetCaption(QStringLiteral("'조르비' 설정"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    SetClientSize(382, 214);
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](QObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };

    RotGroup = new TRadioGroup(this);
    RotGroup->SetCaption(QStringLiteral("시계 회전방향"));
    RotGroup->SetItems({QStringLiteral("시계방향(&CLOCK...)"), QStringLiteral("반시계방향(C&OUNT...)"),
                        QStringLiteral("회전안함(&NO ROT...)")});
    RotGroup->SetBounds(8, 6, 180, 92);

    LanguageGroup = new TRadioGroup(this);
    LanguageGroup->SetCaption(QStringLiteral("게임종류  설정"));
    LanguageGroup->SetItems({QStringLiteral("한글게임(&K)"), QStringLiteral("영어게임(&E)")});
    LanguageGroup->SetBounds(8, 104, 180, 64);

    LevelGroup = new TRadioGroup(this);
    LevelGroup->SetCaption(QStringLiteral("시작단계"));
    QStringList levels;
    // Item index 0..7 stands for levels 1..8, and each caption's digit is its accelerator;
    // OkBtnClick adds one to the index to get the level.
    for (int l = 1; l <= 8; ++l)
        levels << QStringLiteral("%1단계(&%1)").arg(l);
    LevelGroup->SetItems(levels);
    LevelGroup->SetColumns(2);
    LevelGroup->SetBounds(196, 6, 178, 122);

    SpeakerCheckBox = new TCheckBox(this);
    SpeakerCheckBox->SetCaption(QStringLiteral("효과음 사용 안함."));
    SpeakerCheckBox->SetBounds(204, 140, 170, 20);
    // The check box sends its own key-downs to FormKeyDown, so Escape still cancels while it has
    // focus.
    SpeakerCheckBox->OnKeyDown = [this](QObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };

    for (TControl* c : std::initializer_list<TControl*>{RotGroup, LanguageGroup, LevelGroup, SpeakerCheckBox})
        c->SetFont(GulimFont());

    HelpBtn = MakeButton(this, QStringLiteral("도움말(&H)"), 8);
    ScoreBtn = MakeButton(this, QStringLiteral("점수판(&B)"), 101);
    OkBtn = MakeButton(this, QStringLiteral("시작(&S)"), 194);
    NoBtn = MakeButton(this, QStringLiteral("취소(&C)"), 288);
    HelpBtn->OnClick = [this](QObject* s) { HelpBtnClick(s); };
    ScoreBtn->OnClick = [this](QObject* s) { ScoreBtnClick(s); };
    OkBtn->OnClick = [this](QObject* s) { OkBtnClick(s); };
    NoBtn->OnClick = [this](QObject* s) { NoBtnClick(s); };

    // Runs last because it sets the item indexes of controls built above.
    FormCreate();
}

void TGameSetUpForm::FormCreate()
{
    OpenSettings();
    const TGameChoices c = ReadGameChoices(*SettingsFile);
    CloseSettings();
    SpeakerCheckBox->SetChecked(c.SpeakerOff);
    // The start level is stored zero-based, the same as the item index.
    LevelGroup->SetItemIndex(c.StartLevel);
    LanguageGroup->SetItemIndex(int(c.Language));
    RotGroup->SetItemIndex(int(c.Rotation));
}

TGameChoices TGameSetUpForm::Choices() const
{
    TGameChoices c;
    c.SpeakerOff = SpeakerCheckBox->Checked();
    // With no level selected the index is -1, which becomes 0 here, so the game starts at level 1.
    c.StartLevel = qMax(0, LevelGroup->ItemIndex());
    c.Language = GameLanguageOf(LanguageGroup->ItemIndex());
    c.Rotation = RotationOf(RotGroup->ItemIndex());
    return c;
}

void TGameSetUpForm::OkBtnClick(QObject*)
{
    const TGameChoices c = Choices();
    // Owned by the main window that opened this dialog (the dialog goes when it closes), so a window system
    // keeps the game above the menu.
    GameForm = new TGameForm(parentWidget());
    TGameForm* game = GameForm;
    TGameModel& m = game->Model();
    // Example: the third item (index 2) starts the game at GameLevel 3.
    m.GameLevel = c.StartLevel + 1;
    m.EnglishGame = c.Language == TGameLanguage::English;
    // The input box's conversion mode follows the chosen language.
    game->Memo1->SetConversionMode(m.EnglishGame ? IME_CMODE_ALPHANUMERIC : IME_CMODE_NATIVE);
    // This comes after EnglishGame is set, because TGameForm::SetRotation picks the slot labels'
    // font by EnglishGame.
    game->SetRotation(c.Rotation);
    m.SoundOff = c.SpeakerOff;

    // A settings file that cannot be written costs the stored choices, not the game.
    try {
        OpenSettings();
        WriteGameChoices(*SettingsFile, c);
        CloseSettings();
    } catch (const Exception& e) {
        // The settings are closed on the failure path as well, and the problem is shown over this
        // dialog.
        CloseSettings();
        TApplication::ShowFileProblem(e.Message(), this);
    }

    // The intervals are taken once level and rotation are in the model, and the window's timers
    // are set from them.
    game->SetTimerInterval();
    // Showing the window runs its FormShow, which starts the model.
    game->Show();
    // Close frees the dialog (caFree); the game window survives because its parent is the dialog's
    // parent.
    Close();
    if (game->isMinimized()) game->showNormal();
}

void TGameSetUpForm::NoBtnClick(QObject*)
{
    Close();
}

void TGameSetUpForm::FormClose(QObject*, TCloseAction& Action)
{
    // Every close frees the dialog, whichever button or key led to it.
    Action = caFree;
}

void TGameSetUpForm::ScoreBtnClick(QObject*)
{
    ShowHighScores(this);
}

void TGameSetUpForm::HelpBtnClick(QObject*)
{
    HtmlHelpDisplayTopic(this, ProgramFolder + QStringLiteral("zavlin.chm"), QStringLiteral("타자게임.htm"));
}

void TGameSetUpForm::FormKeyDown(QObject*, uint16_t& Key, unsigned)
{
    if (Key != VK_ESCAPE) return;
    // Zeroing the key keeps Escape from being handled again after the dialog closes.
    Key = 0;
    NoBtnClick(this);
}
