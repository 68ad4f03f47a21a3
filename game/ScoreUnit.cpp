/*
 * Runs the score window and the end-of-game entry of a score. The window puts a fixed-width header
 * over an owner-drawn list box, and on creation reads the score file into a THighScores. Each list
 * item holds an empty string: drawing fetches the entry by index and places its texts with
 * ScoreRowCells, using the header's current section widths. The globals ScoreForm and
 * ScoreFormExists let SaveUser, ShowScoreForm and ShowHighScores create a window only when none is
 * alive. Closing frees the window, and FormDestroy or the destructor clears the flag.
 */
#include "game/ScoreUnit.h"

#include "engine/SettingsStore.h"
#include "game/NameUnit.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Edit.h"

// The live score window; being a QPointer, it turns null once the window is deleted.
QPointer<TScoreForm> ScoreForm;
// Set in FormCreate and cleared on destruction; each creator makes a new window when this is false
// or ScoreForm is null.
bool ScoreFormExists = false;
// The path the scores are saved to, set in FormCreate.
QString ScoreFileName;

namespace {

const TFont ListFont{QStringLiteral("굴림"), -13, clWindowText, 0};

struct TSectionDef
{
    const char16_t* text;
    int width;
};
// Only "단계" can be resized; the others keep their width.
constexpr TSectionDef Sections[] = {{u"순위", 45}, {u"이름", 90},         {u"점수", 120},
                                    {u"단계", 41}, {u"날짜와 시간", 150}, {u"언어", 50}};
// Index of "단계" in Sections; every other section gets equal minimum and maximum widths, so it
// cannot be resized.
constexpr int ResizableSection = 3;
// The list box starts at this y, directly under the header.
constexpr int HeaderHeight = 17;

// Passed to EnterScore as the clock, so the entry takes its time only after the name has been
// given.
QDateTime LocalNow()
{
    const TSystemTime t = GetLocalTime();
    return QDateTime(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond));
}

} // namespace

TScoreForm::TScoreForm(QWidget* parent) : TForm(parent)
{
    SetName(QStringLiteral("ScoreForm"));
    SetCaption(QStringLiteral("'Zorbit' 점수판"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons(biSystemMenu);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(497, 352);

    Header1 = new THeaderControl(this);
    Header1->SetName(QStringLiteral("Header1"));
    Header1->SetStyle(THeaderStyle::hsFlat);
    Header1->SetFullDrag(false);
    Header1->SetFont(ListFont);
    for (int i = 0; i < int(std::size(Sections)); ++i) {
        THeaderSection* s = Header1->AddSection(QString::fromUtf16(Sections[i].text), Sections[i].width);
        if (i != ResizableSection) {
            s->SetMinWidth(Sections[i].width);
            s->SetMaxWidth(Sections[i].width);
        }
    }
    Header1->SetBounds(0, 0, ClientWidth(), HeaderHeight);
    Header1->OnSectionResize = [this](THeaderControl* h, THeaderSection* s) { Header1SectionResize(h, s); };

    ListBox1 = new TListBox(this);
    ListBox1->SetName(QStringLiteral("ListBox1"));
    ListBox1->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    ListBox1->SetItemHeight(18);
    ListBox1->SetFont(ListFont);
    ListBox1->OnDrawItem = [this](TCustomListBox* c, int i, const TRect& r, TOwnerDrawState s) {
        ListBox1DrawItem(c, i, r, s);
    };

    YouBmp = QImage(QStringLiteral(":/icons/YouBmp.png"));

    OnClose = [this](QObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
    // Called last, because it sizes ListBox1 and fills its items, so both controls must already
    // exist.
    FormCreate(this);
}

TScoreForm::~TScoreForm()
{
    // A window deleted without its close action still marks itself gone.
    if (ScoreFormExists && (ScoreForm == this || ScoreForm.isNull())) ScoreFormExists = false;
}

void TScoreForm::FormCreate(QObject*)
{
    ScoreFormExists = true;
    // The list fills the client area under the header.
    ListBox1->SetBounds(0, HeaderHeight, ClientWidth(), ClientHeight() - HeaderHeight);
    // Path is where scores are saved and ReadFrom is where they are read; THighScores keeps the
    // two apart.
    const TUserFile file = UserFile(QStringLiteral("cscore.dat"));
    ScoreFileName = file.Path;
    ScoreList = std::make_unique<THighScores>(file.Path, file.ReadFrom);
    // Items are filled before any error is shown, so the window lists whatever records could be
    // read.
    ReadScore();
}

void TScoreForm::ReadScore()
{
    const bool ok = ScoreList->ReadScore();
    FillItems();
    if (!ok) TApplication::ShowFileProblem(ScoreList->Error());
}

bool TScoreForm::SaveScore()
{
    if (ScoreList->SaveScore()) return true;
    // After a failed read, a save returns false with no new error; that problem was already shown
    // at reading, so only a readable list reports here.
    if (ScoreList->Readable()) TApplication::ShowFileProblem(ScoreList->Error());
    return false;
}

void TScoreForm::SetRank()
{
    ScoreList->SetRank();
}

void TScoreForm::FillItems()
{
    // The item count must match the list, because ListBox1DrawItem indexes the list with the item
    // index; call this again after the list changes.
    ListBox1->ClearItems();
    for (qsizetype i = 0; i < ScoreList->List().size(); ++i)
        ListBox1->AddItem(QString());
}

void TScoreForm::FormClose(QObject*, TCloseAction& Action)
{
    // The window frees itself, so each showing creates the window anew and reads the file again.
    Action = caFree;
}

void TScoreForm::FormDestroy(QObject*)
{
    ScoreFormExists = false;
}

void TScoreForm::ListBox1DrawItem(TCustomListBox* Control, int Index, const TRect& Rect, TOwnerDrawState)
{
    if (Index < 0 || Index >= ScoreList->List().size()) return;
    const TScoreRec& rec = ScoreList->List()[Index];
    TCanvas* c = Control->Canvas();
    c->Brush.Style = bsSolid;
    c->Brush.Color = clWhite;
    c->FillRect(Rect);
    if (rec.You) {
        c->Font.Color = TColor(0xFF0000); // blue
        c->Font.Style |= fsBold;
        c->DrawImage(::Rect(Rect.Left + 1, Rect.Top + 1, Rect.Left + 17, Rect.Top + 17), YouBmp);
    } else {
        c->Font.Color = clBlack;
        c->Font.Style &= ~TFontStyles(fsBold);
    }
    QList<int> widths;
    // Widths are read at draw time, so a resized "단계" column shifts the columns after it.
    for (int i = 0; i < Header1->SectionCount(); ++i)
        widths << Header1->Section(i)->Width();
    const QRect item(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    for (const TScoreCell& cell : ScoreRowCells(rec, item, widths, [c](const QString& t) { return c->TextWidth(t); }))
        c->TextRect(::Rect(cell.Clip.left(), cell.Clip.top(), cell.Clip.left() + cell.Clip.width(),
                           cell.Clip.top() + cell.Clip.height()),
                    cell.X, cell.Y, cell.Text);
}

void TScoreForm::Header1SectionResize(THeaderControl*, THeaderSection*)
{
    // Redraws every row with the new section widths.
    ListBox1->Invalidate();
}

void SaveUser(QWidget* owner, int GameScore, int GameLevel, bool EnglishGame,
              const std::function<void()>& CommitComposition)
{
    if (!ScoreFormExists || ScoreForm.isNull()) ScoreForm = new TScoreForm(owner);
    // A guarded copy: the window may be deleted while the modal name dialog runs, which is why it
    // is checked after EnterScore.
    QPointer<TScoreForm> form = ScoreForm;
    // Used only while EnterScore runs, since it captures by reference. The name counts only when
    // NameResult is "YES" in any letter case.
    const auto askName = [&](QString& name) {
        if (CommitComposition) CommitComposition();
        // Over the game that ended, which a window system then keeps under it.
        const std::unique_ptr<TNameForm> dialog = std::make_unique<TNameForm>(owner);
        dialog->ShowModal();
        name = dialog->NameEdit->Text();
        return NameResult.toUpper() == QStringLiteral("YES");
    };
    const TScoreEntry entry = EnterScore(form->Scores(), GameScore, GameLevel, EnglishGame, askName, LocalNow);
    if (form.isNull()) return;
    form->FillItems();
    // SelectYouEntry gives -1 when no entry was added.
    form->ListBox1->SetItemIndex(form->Scores().SelectYouEntry());
    if (entry.saveFailed) TApplication::ShowFileProblem(form->Scores().Error());
}

void ShowScoreForm(QWidget* owner)
{
    if (!ScoreFormExists || ScoreForm.isNull()) ScoreForm = new TScoreForm(owner);
    ScoreForm->ShowModal();
}

void ShowHighScores(QWidget* owner)
{
    if (!ScoreFormExists || ScoreForm.isNull()) ScoreForm = new TScoreForm(owner);
    // Clears the player's marks left by an earlier SaveUser, so no row is drawn as the player's
    // own.
    ScoreForm->Scores().ClearYou();
    ScoreForm->ShowModal();
}
