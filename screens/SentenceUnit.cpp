/*
 * A sentence practice window in which lines of a practice text are typed block by block beside a
 * speed meter with best, average and current bars. StartExercise prepares each text: it sets the
 * font, the slot count, a layout derived from the font height, the resume point and the background
 * pictures, and then shows the first block. Typing events drive the rest: a start turns on the
 * meter and a one-second timer that feeds UpdateSpeed(true); an end computes the final speeds and
 * then either repeats a block typed below the target speed or moves on to the next picture and
 * block. The resume line is stored on close and again on destruction, with FHistoryStored keeping
 * it to one write per text, and the global SentenceForm points to the window until it closes.
 */
#include "screens/SentenceUnit.h"

#include "components/ZavaduMeter.h"
#include "engine/SettingsStore.h"
#include "engine/ThreadTimer.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Forms.h"
#include "platform/PictureFile.h"
#include "platform/PracticeWindows.h"
#include "platform/Sound.h"
#include "platform/TextFile.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

// Created by the setup dialog when empty, and reset to null in FormClose and FormDestroy.
TSentenceForm* SentenceForm = nullptr;

namespace {
// The meter's fixed width; the window is never made narrower than this plus 200 pixels.
constexpr int kMeterWidth = 176;
constexpr int kDesignWidth = 1344;
constexpr int kDesignHeight = 821;
// The caption of every message box the window shows.
const QString kCaption = QStringLiteral("확인");

} // namespace

void ConfigureSpeedMeter(TZavaduMeter* m)
{
    m->SetCaption(QStringLiteral("타자속도"));
    m->SetActive(false);
    m->SetAutoMaxBlockCount(false);
    // The block scale is fixed at 800 rather than fitted to the values.
    m->SetMaxBlockCount(800);
    m->SetBlockHeight(5);
    m->SetMinBlockWidth(22);
    m->SetMaxBarWidth(150);
    m->SetUse3DBlock(true);
    m->SetUseGradient3DBlock(false);
    m->SetDrawGradientChunkIn3D(true);
    m->SetBlockDepth(3);
    m->SetDrawBlockDivider(true);
    m->SetUseBackGroundImage(true);
    m->SetBlendAlpha(0.7f);
    m->SetTimerInterval(90);
    m->SetUseFlowingBlock(true);
    m->SetFlowBlockPortion(0.8f);
    m->SetFlowBlockSize(30);
    m->SetFlowDirection(fdTopToBottom);
    m->SetSwingingFlow(true);
    m->SetFlowVelocity(30);
    m->SetCenterVelocity(2.0f);
    m->SetMovingBlockTimeSpan(5000);
    m->SetShowTitle(false);
    m->SetLegendVisible(false);
    m->SetShowAxis(false);
    m->SetShowOnlyXYAxis(false);
    m->SetShowGrid(false);
    m->SetShowFocus(false);
    m->SetShowVertAxisTick(false);
    m->SetVertLabelsPos(alpNone);
    m->SetVertLabelsIncrement(20);
    m->SetSortDirection(ssdNone);
    m->SetSortWhenAdd(false);
    m->SetValueFormat(QStringLiteral("#,##0.###"));
    m->SetZeroValueString(QStringLiteral("0"));
    m->SetMaxNameRowCount(3);
    m->SetMarginLeft(0);
    m->SetMarginTop(0);
    m->SetMarginRight(20);
    m->SetMarginbotton(1);
    m->SetColor(clWindow);
    m->SetAxisColor(clBlack);
    m->SetBorderColor(clBlack);
    m->SetBorderVisible(false);
    m->SetGridColor(0x00FCE8D1);
    m->SetDownColor(0x008E8E8E);
    m->SetUnfocusedColor(0x00F5F5F5);
    m->SetBlockRedColor(0x003C3CFF);
    m->SetBlockBlueColor(0x00F1A70E);
    m->SetBlockOrangeColor(0x000FE139);
    TFont font;
    font.Name = QStringLiteral("굴림체");
    font.Height = -16;
    font.Style = fsBold;
    m->SetFont(font);
    TFont title;
    title.Name = QStringLiteral("Tahoma");
    title.Height = -16;
    m->SetTitleFont(title);

    // The order here fixes the series indexes that MaxBar, AvgBar and CurrBar use: 0 is best, 1 is
    // average and 2 is current.
    const struct
    {
        const char* Name;
        const char16_t* DisplayName;
    } bars[] = {{"MaxBar", u"최고"}, {"AvgBar", u"평균"}, {"CurrBar", u"현재"}};
    for (const auto& bar : bars) {
        TZavaduSeries* s = m->Serieses()->Add(QString::fromLatin1(bar.Name), QString::fromUtf16(bar.DisplayName));
        s->SetBlockBorderColor(clGray);
        s->SetConnected(true);
        s->SetIsDown(false);
        s->SetDrawBorder(false);
        s->SetShowName(true);
        s->SetShowNameOnTop(false);
        s->SetIsFocus(false);
        // Each series takes the meter's red, blue and orange block colours set just above.
        s->SetBlockRedColor(m->BlockRedColor());
        s->SetBlockBlueColor(m->BlockBlueColor());
        s->SetBlockOrangeColor(m->BlockOrangeColor());
    }
}
TFont SentenceFontOf(const TSentenceSetupRec& setup)
{
    TFont font;
    font.Name = setup.FontName;
    font.SetSize(setup.FontSize);
    font.Color = setup.FontColor;
    // Example: FontBold true and FontItalic false give a style of fsBold only.
    font.Style = (setup.FontBold ? unsigned(fsBold) : 0u) | (setup.FontItalic ? unsigned(fsItalic) : 0u);
    return font;
}

void SetSentenceFont(TSentencePractice* control, const TFont& font)
{
    // The colour is set apart from the QFont, which carries no colour.
    control->setFont(font.ToQFont());
    control->SetFontColor(font.Color);
}

void TTiledPicture::TileInto(TBitmap* target, const QImage& picture)
{
    // The pre-tiled bitmap is rebuilt only when a picture with a different cache key arrives, so
    // repaints with the same picture reuse it.
    if (picture.cacheKey() != FKey) {
        FTile.Assign(PreTiled(picture));
        FKey = picture.cacheKey();
    }
    // Copies each tile piece that covers the target, from its top left corner, straight from the
    // pre-tiled bitmap.
    for (const TTilePiece& p :
         TilePieces(FTile.Width(), FTile.Height(), QRect(0, 0, target->Width(), target->Height()), 0))
        BitBlt(target->Canvas(), p.Dest.x(), p.Dest.y(), p.Dest.width(), p.Dest.height(), FTile.Canvas(), p.Source.x(),
               p.Source.y(), SRCCOPY);
}

TSentenceForm::TSentenceForm(QWidget* parent)
    : QWidget(parent, OwnedWindowType(parent) | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    PrepareSound(); // loads in the background while the window is built, so the first sound does not wait
    setWindowTitle(QStringLiteral("문장연습"));
    // Qt deletes the window after it closes, which is why FormClose clears SentenceForm and stores
    // the history at once.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(ColorToRGB(clBtnFace)));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);

    SpeedMeter = new TZavaduMeter(this);
    ConfigureSpeedMeter(SpeedMeter);
    SpeedMeter->OnPaintBackGroundImage = [this](QObject* s, TBitmap* img, bool quick) {
        SpeedMeterPaintBackGroundImage(s, img, quick);
    };

    SenEx = new TSentencePractice(this);
    SenEx->SetWrongMarkColor(clRed);
    SenEx->SetLineSpace(5);
    SenEx->SetSentenceSpace(25);
    // StartExercise replaces this with 4 or 1.
    SenEx->SetSentenceCount(2);
    SenEx->SetCheckComposingChar(false);
    SenEx->SetReadOnly(false);
    SenEx->SetTextOffsetY(0);
    SenEx->SetTypingLang(tlEng);
    // These four handlers drive the meter, the sounds, block changes and the background.
    SenEx->SetOnTypingStarted([this](QObject* s) { SenExTypingStarted(s); });
    SenEx->SetOnTypingError([this](QObject* s) { SenExTypingError(s); });
    SenEx->SetOnTypingEnded([this](QObject* s) { SenExTypingEnded(s); });
    SenEx->SetOnDrawBackGround([this](QObject* s, QRect& r) { SenExDrawBackGround(s, r); });
    // Key preview: the window sees Esc before the typing control.
    SenEx->installEventFilter(this);
    setFocusProxy(SenEx);

    // Used by the picture list as its default picture.
    FDefaultPicture = ResourcePicture(QStringLiteral("SentenceBack.png")).convertToFormat(QImage::Format_RGB32);

    // Stays off until typing starts; each one-second tick updates the live bars.
    CurrSpeedTimer = new TThreadTimer(this);
    CurrSpeedTimer->SetEnabled(false);
    CurrSpeedTimer->SetInterval(1000);
    CurrSpeedTimer->SetOnTimer([this](QObject* s) { CurrSpeedTimerTimer(s); });

    // Opens at the design size in the top left corner; StartExercise later fixes the height and
    // caps the width.
    resize(kDesignWidth, kDesignHeight);
    move(0, 0);
    FormCreate();
}

TSentenceForm::~TSentenceForm()
{
    // No tick may reach a window that is going away.
    CurrSpeedTimer->SetEnabled(false);
    SpeedMeter->SetActive(false);
    // Saves only if FormClose has not already stored the resume line.
    FormDestroy();
}

TZavaduSeries* TSentenceForm::MaxBar() const
{
    // Index 0, in the order ConfigureSpeedMeter adds the series.
    return SpeedMeter->Serieses()->Items(0);
}

TZavaduSeries* TSentenceForm::AvgBar() const
{
    return SpeedMeter->Serieses()->Items(1);
}

TZavaduSeries* TSentenceForm::CurrBar() const
{
    return SpeedMeter->Serieses()->Items(2);
}

void TSentenceForm::FormCreate()
{
    // An empty FTextFn means no text is loaded; StartExercise and SaveHistory both test for it.
    FTextFn.clear();
    MaxBar()->SetRedValue(0);
    AvgBar()->SetOrangeValue(0);
    CurrBar()->SetBlueValue(0);
}

void TSentenceForm::FormShow()
{
    PracticeWindowOpened(this);
    // A file name containing the "[한글]" marker selects native typing; any other file name selects
    // English.
    SenEx->SetTypingLang(FTextFn.contains(QStringLiteral("[한글]")) ? tlNative : tlEng);
    SenEx->setFocus();
}

void TSentenceForm::FormKeyDown(int Key)
{
    // Esc skips to the next block without typing the current one.
    if (Key == 27) ShowNextSentences();
}

void TSentenceForm::FormClose()
{
    PracticeWindowClosed();
    // Stored at once: the program may end before the window is destroyed.
    SaveHistory();
    // A start from the menu while this window waits to be deleted gets a new window.
    if (SentenceForm == this) SentenceForm = nullptr;
}

void TSentenceForm::FormDestroy()
{
    SaveHistory();
    if (SentenceForm == this) SentenceForm = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
void TSentenceForm::StartExercise(bool IsLongExercise, const QString& TextFn, const QByteArray& NativePath)
{
    // The previous text's resume line is stored before FTextFn is replaced.
    if (!FTextFn.isEmpty()) SaveHistory();
    FTextFn = TextFn;

    const TFont font = SentenceFontOf(SentenceSetup);
    SetSentenceFont(SenEx, font);
    SenEx->SetWrongMarkColor(SentenceSetup.WrongMarkColor);

    // A long exercise shows four sentences at once and a short one shows one.
    SenEx->SetSentenceCount(IsLongExercise ? 4 : 1);
    // The slots hold nothing until the text gives them lines: neither the control's sample lines nor the
    // previous text's; a text without a line leaves nothing to type.
    for (int i = 0; i < SenEx->SentenceCount(); ++i)
        SenEx->SetProblem(i, QString());
    SenEx->SetReadOnly(false);

    // When the file cannot be read, FText is cleared so that SaveHistory skips it, and a fixed
    // message replaces the reader's own.
    try {
        FText.SetLines(LoadTextLines(TextFn, NativePath));
    } catch (const Exception&) {
        FText.Clear();
        throw Exception(QStringLiteral("TextFn 파일을 불러올 수 없습니다."));
    }
    // Reset only after a successful load, so the new text's resume line can be stored once.
    FHistoryStored = false;

    // The sentence spacing, text offset and window height all follow from the font's line height,
    // the slot count and the line spacing.
    const int h = QFontMetrics(font.ToQFont()).height();
    const TSentenceLayout layout = ComputeSentenceLayout(h, SenEx->SentenceCount(), SenEx->LineSpace());
    SenEx->SetSentenceSpace(layout.SentenceSpace);
    SenEx->SetTextOffsetY(layout.TextOffsetY);
    FControlHeight = layout.Height;
    // The user may change the width, never the height.
    setFixedHeight(FControlHeight);
    // The width is capped to the screen before the controls are placed.
    FitScreenWidth();
    setMinimumWidth(kMeterWidth + 200);
    PlaceControls();

    SenEx->SetCheckComposingChar(SentenceSetup.ShowWrongJohap);

    FText.SetCurrTextLine(0);
    const int l = ClampResumeLine(LoadHistory(), FText.LineCount());
    if (l > 0 && MessageBox(this, QStringLiteral("기존에 연습하던 것에 이어서 하시겠습니까?"), kCaption,
                            MB_YESNO | MB_ICONQUESTION) == IDYES)
        FText.SetCurrTextLine(l);

    FSentenceImageList.LoadImages(SentenceSetup.BackImage, FDefaultPicture);
    ShowNextSentences();
}

void TSentenceForm::FitScreenWidth()
{
    const QScreen* screen = this->screen();
    if (!screen) return;
    // The frame, borders included, fits the free area; under X11 the borders are known only once the window
    // manager has framed the window, which moves it.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Example: a 1920-pixel free area with 8-pixel side borders allows 1904; the cap never drops
    // below 376 (176 + 200).
    const int most = std::max(kMeterWidth + 200, screen->availableGeometry().width() - frame.left() - frame.right());
    // Returning early keeps every window move from setting the maximum width again.
    if (maximumWidth() == most) return;
    setMaximumWidth(most);
    // The window is shrunk only when it is already wider than the new cap.
    if (width() > most) resize(most, height());
}

void TSentenceForm::PlaceControls()
{
    // The meter fills a left column at full height; the typing control takes the rest of the
    // width, clamped to 0.
    SpeedMeter->SetBounds(0, 0, kMeterWidth, FControlHeight);
    SenEx->setGeometry(SpeedMeter->Left() + SpeedMeter->Width(), 0,
                       std::max(0, width() - SpeedMeter->Left() - SpeedMeter->Width()), FControlHeight);
}

int TSentenceForm::LoadHistory()
{
    // The settings are closed on every path, including a failing read, whose exception is then
    // rethrown.
    OpenSettings();
    int value = 0;
    try {
        value = ReadResumeLine(*SettingsFile, FTextFn);
    } catch (...) {
        CloseSettings();
        throw;
    }
    CloseSettings();
    return value;
}

void TSentenceForm::SaveHistory()
{
    // A text that failed to load keeps the resume line it had.
    if (FTextFn.isEmpty() || !FText.Loaded() || FHistoryStored) return;
    // The flag is set before the write, so a write that fails is reported once and the destructor
    // does not try it again.
    FHistoryStored = true;
    try {
        OpenSettings();
        try {
            WriteResumeLine(*SettingsFile, FTextFn, FText.ResumeLine());
        } catch (...) {
            CloseSettings();
            throw;
        }
        CloseSettings();
    } catch (const EIniFileException& e) {
        TApplication::ShowFileProblem(e.Message(), this);
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    } catch (const std::exception& e) {
        TApplication::ShowException(QString::fromLocal8Bit(e.what()));
    }
}

void TSentenceForm::ShowNextSentences()
{
    // Asks the text for as many lines as there are slots; End means no lines are left.
    const TSentenceBlock block = FText.NextBlock(SenEx->SentenceCount());
    if (block.End) {
        const auto& shown = SenEx->Sentences();
        // When every slot is empty, for example because the text has no lines, the control becomes
        // read-only.
        if (std::all_of(shown.begin(), shown.end(), [](const auto& s) { return s->problem.isEmpty(); }))
            SenEx->SetReadOnly(true); // no keystroke starts the clock on an empty set
        MessageBox(this, QStringLiteral("선택된 글의 끝까지 연습했습니다."), kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (int i = 0; i < SenEx->SentenceCount() && i < block.Problems.size(); ++i)
        SenEx->SetProblem(i, block.Problems[i]);
    // Tells FSpeeds that a new block is on screen.
    FSpeeds.BlockShown();
    SenEx->update();
}

void TSentenceForm::UpdateSpeed(bool isCurrent)
{
    // True only when there is at least one slot and the first slot has typed text.
    const bool firstLineTyped = SenEx->SentenceCount() > 0 && !SenEx->Sentences()[0]->typed.isEmpty();
    if (isCurrent) {
        // A tick changes nothing unless FSpeeds reports that a block is being typed.
        if (!FSpeeds.BlockTyping()) return;
        FSpeeds.LiveTick(firstLineTyped, SenEx->GetTypingSpeed(true), SenEx->GetAvgTypingSpeed(true));
    } else if (FSpeeds.TypingEnded(firstLineTyped, SenEx->GetTypingSpeed(false), SenEx->GetAvgTypingSpeed(false))) {
        if (SentenceSetup.UseSound) PlaySoundResource(QStringLiteral("THUNDER"));
    }
    // Blue shows the current speed, orange the average and red the best.
    CurrBar()->SetBlueValue(FSpeeds.Curr());
    AvgBar()->SetOrangeValue(FSpeeds.Avg());
    MaxBar()->SetRedValue(FSpeeds.Best());
}

// ---------------------------------------------------------------------------------------------------------------
void TSentenceForm::SenExTypingStarted(QObject*)
{
    FSpeeds.TypingStarted();
    // The meter animates only between the start and the end of typing.
    SpeedMeter->SetActive(true);
    CurrSpeedTimer->SetEnabled(true);
}

void TSentenceForm::SenExTypingError(QObject*)
{
    if (SentenceSetup.UseSound) PlaySoundResource(QStringLiteral("WRONGKEY"));
}

void TSentenceForm::SenExTypingEnded(QObject*)
{
    SpeedMeter->SetActive(false);
    UpdateSpeed(false);
    // Below the target speed, the message is shown and each slot's problem is set again from its
    // own text, so the same block is typed once more.
    if (BelowTargetSpeed(SentenceSetup.UseSpeedLimit, SentenceSetup.SpeedLimit, SenEx->GetTypingSpeed(false))) {
        MessageBox(this, TargetSpeedMessage(SentenceSetup.SpeedLimit), kCaption, MB_OK | MB_ICONINFORMATION);
        for (int i = 0; i < SenEx->SentenceCount(); ++i)
            SenEx->SetProblem(i, SenEx->Sentences()[size_t(i)]->problem);
        FSpeeds.BlockShown();
        SenEx->update();
    } else {
        // Otherwise the next background picture is taken and then the next block is shown.
        FSentenceImageList.NextImage();
        SenEx->update();
        ShowNextSentences();
    }
    SpeedMeter->Invalidate();
}

void TSentenceForm::CurrSpeedTimerTimer(QObject*)
{
    UpdateSpeed(true);
}

void TSentenceForm::SenExDrawBackGround(QObject*, QRect& Rect)
{
    // Draws nothing while the control has no painter; the meter's width is passed to DrawTiled
    // along with the rectangle.
    if (QPainter* canvas = SenEx->Canvas()) FSentenceImageList.DrawTiled(*canvas, Rect, SpeedMeter->Width());
}

void TSentenceForm::SpeedMeterPaintBackGroundImage(QObject*, TBitmap* backImg, bool)
{
    const QImage picture = FSentenceImageList.CurrentImage();
    TCanvas* canvas = backImg->Canvas();
    // With no current picture, the meter's background is filled with the window colour.
    if (picture.isNull()) {
        canvas->Brush.Color = clWindow;
        canvas->Brush.Style = bsSolid;
        canvas->FillRect(Rect(0, 0, backImg->Width(), backImg->Height()));
        return;
    }
    FMeterTile.TileInto(backImg, picture);
}

// ---------------------------------------------------------------------------------------------------------------
bool TSentenceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SenEx && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The event is remembered, so keyPressEvent does not handle the same Esc a second time if
        // the control passes it on.
        if (key->key() == Qt::Key_Escape) {
            FPreviewedKey = event;
            FormKeyDown(27);
        }
    }
    // The event still goes on to the typing control; the filter never stops it.
    return QWidget::eventFilter(watched, event);
}

void TSentenceForm::keyPressEvent(QKeyEvent* event)
{
    // Esc that the typing control passed on was seen already.
    if (event->key() == Qt::Key_Escape && event != FPreviewedKey) FormKeyDown(27);
    // Cleared after every key, so only the event that was just previewed is skipped.
    FPreviewedKey = nullptr;
    QWidget::keyPressEvent(event);
}

void TSentenceForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as restoring from minimized, do not run
    // FormShow again.
    if (!event->spontaneous()) FormShow();
}

void TSentenceForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    // Accepting the close lets the window go, and WA_DeleteOnClose then deletes it.
    event->accept();
}

void TSentenceForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // After a move the window may be on another screen, so the width cap is worked out again.
    FitScreenWidth();
}

void TSentenceForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the typing control filling the width beside the meter.
    PlaceControls();
}
