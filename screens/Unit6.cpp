/*
 * Builds and runs the keyboard practice window. The constructor lays out an on-screen keyboard of
 * caps, a lamp, a label, finger circles and a setup button, and wires the TKeyPractice model's
 * sound output and the lamp timer. Key presses and releases go to the model as virtual-key codes.
 * After each one, ShowState compares the model with what the controls last showed and repaints
 * only the changed areas in one synchronous pass. The lamp timer and window activation call back
 * into the same path. The globals Form6 and Form6Created track the single live window: the setup
 * dialog sets them and this window's destructor clears them.
 */
#include "screens/Unit6.h"

#include "components/BitmapEffects.h"
#include "components/ControlUtils.h"
#include "components/MenuArt.h"
#include "platform/Exception.h"
#include "platform/Forms.h"
#include "platform/PracticeWindows.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/VirtualKeys.h"
#include "screens/keySetupUnit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <cstdio>

// Set by the setup dialog when it creates the window; the destructor clears it only if it still
// points at that window.
TForm6* Form6 = nullptr;
// True from the end of the constructor until the destructor; the setup dialog reads it to decide
// between creating a new window and reusing Form6.
bool Form6Created = false;

using namespace KeyArray;

namespace {
// The client size is fixed; setFixedSize keeps the window from being resized.
constexpr int kClientW = 572, kClientH = 273;
// Every cap is this tall, and the rows are this far apart: 80, 116, 152 and 188 step by 36.
constexpr int kCap = 36;
constexpr int kRowTops[4] = {80, 116, 152, 188};
// Where each row's first character cap sits, and how many caps the row has (in CharKeys order).
constexpr int kRowLefts[4] = {16, 73, 88, 105};
// The counts add up to 47 caps. The constructor walks CharKeys with one running index across the
// rows, so the first 14 codes make the top row, the next 12 the second row, and so on.
constexpr int kRowCounts[4] = {14, 12, 11, 10};

// Builds the control name of a character cap. MakeKeyMap finds caps again by these names, so the
// two must agree: code 65 gives "key65" and code 188 gives "Key188".
QString CapName(int key)
{
    // The number row's punctuation and the comma were named with a capital K; the rest with a small one.
    const bool capital = key == 192 || key == 189 || key == 187 || key == 220 || key == 188;
    return (capital ? QStringLiteral("Key") : QStringLiteral("key")) + QString::number(key);
}

// Loads a bitmap from the program's resources; a missing one throws Exception out of the window's
// constructor rather than leaving an empty picture.
void LoadPicture(TBitmap& bitmap, const char* name)
{
    if (!bitmap.LoadFromResourceName(QString::fromLatin1(name)))
        throw Exception(QStringLiteral("The picture \"%1\" is missing from the program.").arg(QLatin1String(name)));
}

// Translates Qt modifier flags into the km bit set the model judges with; each flag maps on its
// own, so Shift plus Ctrl gives kmShift|kmCtrl.
unsigned ModifiersOf(Qt::KeyboardModifiers m)
{
    unsigned mods = 0;
    if (m & Qt::ShiftModifier) mods |= kmShift;
    if (m & Qt::ControlModifier) mods |= kmCtrl;
    if (m & Qt::AltModifier) mods |= kmAlt;
    if (m & Qt::MetaModifier) mods |= kmMeta;
    return mods;
}
} // namespace

// OwnedWindowType(parent) is combined with a customized set of hints that keeps a title, system
// menu and close button and keeps the window above others; Form6Created is set only at the end,
// once every control exists.
TForm6::TForm6(QWidget* parent)
    : QWidget(parent, OwnedWindowType(parent) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    PrepareSound(); // loads in the background while the window is built, so the first answer does not wait
    // Closing deletes the window, and the destructor then clears Form6.
    setAttribute(Qt::WA_DeleteOnClose);
    // paintEvent fills every pixel of its region from the cached background, so Qt need not clear
    // it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys are judged by where they are, never by what an input method makes of them.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Plain letters are answers here, not accelerators.
    setProperty("WantChars", true);
    // StrongFocus lets the window itself receive key events.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("키보드 연습"));
    setFixedSize(kClientW, kClientH);
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), -13, clBlack, fsBold).ToQFont());
    // Tracing to stderr is on whenever the VORNIX_TRACE_KEYS environment variable exists, whatever
    // its value.
    FTrace = qEnvironmentVariableIsSet("VORNIX_TRACE_KEYS");

    // One index runs across all rows, so CharCaps keeps the same order as CharKeys; each cap
    // starts with the model's current caption for its key.
    int index = 0;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i < kRowCounts[row]; ++i, ++index) {
            const int key = CharKeys[size_t(index)];
            CharCaps[size_t(index)] =
                MakeCap(CapName(key), kRowLefts[row] + i * kCap, kRowTops[row], kCap, Practice.Caps.Cap(key).Caption);
        }
    }
    CharCaps[0]->SetFont(MakeFont(QStringLiteral("궁서"), -16, clBlack, fsBold)); // the grave-accent cap
    // The special caps are placed by hand at the row ends: BS at 520 follows the top row's 16 +
    // 14*36, Tab's width of 57 ends at 73 where the second row starts, and the left Shift ends at
    // 105 where the bottom row starts.
    ColorButton15 = MakeCap(QStringLiteral("ColorButton15"), 520, 80, 36, QStringLiteral("BS"));
    ColorButton17 = MakeCap(QStringLiteral("ColorButton17"), 16, 116, 57, QStringLiteral("Tab"));
    ColorButton30 = MakeCap(QStringLiteral("ColorButton30"), 504, 116, 52, QString());
    ColorButton31 = MakeCap(QStringLiteral("ColorButton31"), 16, 152, 73, QStringLiteral("Caps"));
    ColorButton43 = MakeCap(QStringLiteral("ColorButton43"), 484, 152, 72, QStringLiteral("Enter"));
    lShiftKey = MakeCap(QStringLiteral("lShiftKey"), 16, 188, 89, QStringLiteral("Shift"));
    rShiftKey = MakeCap(QStringLiteral("rShiftKey"), 464, 188, 92, QStringLiteral("Shift"));

    // All four pictures load before anything can paint with them; OXBtnDrawBtnFace picks among the
    // first three.
    LoadPicture(GreenImage, "GreenImage.png");
    LoadPicture(RedImage, "RedImage.png");
    LoadPicture(YellowImage, "YellowImage.png");
    LoadPicture(ExLabelImage, "ExLabelImage.png");

    // A borderless, unfilled label whose face is the stretched ExLabelImage; ShowState sets its
    // caption and alignment from the model.
    ExLabel = new TEllipseAnnBtn(this);
    ExLabel->SetName(QStringLiteral("ExLabel"));
    ExLabel->SetBounds(240, 12, 85, 55);
    ExLabel->SetBtnShape(TEllipseAnnBtn::TBtnShape::bsRectangle);
    ExLabel->SetDrawBorder(false);
    ExLabel->SetFillBrush(false);
    ExLabel->SetUseInvalidate(false);
    ExLabel->SetFont(MakeFont(QStringLiteral("바탕"), -24, clBlack, fsBold));
    ExLabel->OnPrevDrawBtnFace = [this](QObject* s, TCanvas* c) { ExLabelPrevDrawBtnFace(s, c); };
    ExLabel->Loaded();

    // Hidden at first; ShowState shows or hides it as the model's ShiftLabelVisible says.
    ShiftLabel = new TBorderLabel(this);
    ShiftLabel->SetName(QStringLiteral("ShiftLabel"));
    ShiftLabel->SetBounds(192, 10, 40, 30);
    ShiftLabel->SetCaption(QStringLiteral("Shift"));
    ShiftLabel->SetColor(13171451);
    ShiftLabel->SetBorderColor(clBlack);
    ShiftLabel->SetBorderWidth(2);
    ShiftLabel->SetBorderShape(TBorderLabel::TBorderShape::bsRoundRect);
    ShiftLabel->SetRoundDegree(20);
    ShiftLabel->SetMoreWidth(14);
    ShiftLabel->SetMoreHeight(12);
    ShiftLabel->SetFont(MakeFont(QStringLiteral("arial"), -13, clBlack, fsBold));
    ShiftLabel->Loaded();
    ShiftLabel->SetVisible(false);

    // The lamp. Its face comes entirely from OXBtnDrawBtnFace, which reads the Special and Tag
    // values that ShowLamp sets.
    OXBtn = new TEllipseAnnBtn(this);
    OXBtn->SetName(QStringLiteral("OXBtn"));
    OXBtn->SetBounds(360, 18, 45, 45);
    OXBtn->SetDrawBorder(false);
    OXBtn->SetFillBrush(false);
    OXBtn->SetUseInvalidate(false);
    OXBtn->OnDrawBtnFace = [this](QObject* s, TCanvas* c) { OXBtnDrawBtnFace(s, c); };
    OXBtn->Loaded();

    // The one control set to respond to the mouse; a click opens the setup dialog with this window
    // as parent.
    SetUpBtn = new TEllipseAnnBtn(this);
    SetUpBtn->SetName(QStringLiteral("SetUpBtn"));
    SetUpBtn->SetBounds(456, 24, 100, 40);
    SetUpBtn->SetCaption(QStringLiteral("설정"));
    SetUpBtn->SetCursor(crHandPoint);
    SetUpBtn->SetRespondToMouse(true);
    SetUpBtn->SetBtnShape(TEllipseAnnBtn::TBtnShape::bsRectangle);
    SetUpBtn->SetDrawBorder(false);
    SetUpBtn->SetFillBrush(false);
    SetUpBtn->SetUseInvalidate(false);
    SetUpBtn->SetFont(MakeFont(QStringLiteral("MS Sans Serif"), -13, clBlack, fsBold));
    SetUpBtn->OnPrevDrawBtnFace = [this](QObject* s, TCanvas* c) { SetUpBtnPrevDrawBtnFace(s, c); };
    SetUpBtn->OnClick = [this](QObject* s) { SetUpBtnClick(s); };
    SetUpBtn->Loaded();

    // Size and position of each finger circle in FingerNames order; the outer fingers are the
    // smallest and sit lowest.
    struct TFingerPlace
    {
        int Size, X, Y;
    };
    constexpr TFingerPlace places[kFingerCount] = {{23, 112, 241}, {29, 144, 238}, {35, 178, 234}, {31, 218, 237},
                                                   {31, 324, 236}, {35, 360, 234}, {29, 400, 238}, {23, 436, 242}};
    for (int i = 0; i < kFingerCount; ++i)
        Fingers[size_t(i)] =
            MakeFinger(QLatin1String(FingerNames[size_t(i)]), places[i].Size, places[i].X, places[i].Y);

    // Starts off. FormKeyUp starts it for each judged answer, and ReturnTimerTimer reschedules or
    // stops it.
    ReturnTimer = new TTimer(this);
    ReturnTimer->SetEnabled(false);
    ReturnTimer->SetInterval(TKeyPractice::kLampMs);
    ReturnTimer->SetOnTimer([this](QObject* s) { ReturnTimerTimer(s); });

    // The model plays its sounds through this and passes only a sound resource name.
    Practice.SetSoundOutput([](const QString& name) { PlaySoundResource(name); });

    // FormCreate
    Form6Created = true;
    Randomize();
}

// Stops asking for real key releases for this window and clears both globals, so the next OK in
// the setup dialog builds a fresh window.
TForm6::~TForm6()
{
    AskRealKeyReleases(this, false);
    Form6Created = false;
    if (Form6 == this) Form6 = nullptr;
}

// Every cap gets the same bevel, rounding, neutral colours and font; only position, width and
// caption vary, and the height is always kCap.
TKeybdButton* TForm6::MakeCap(const QString& name, int x, int y, int width, const QString& caption)
{
    auto* cap = new TKeybdButton(this);
    cap->SetName(name);
    cap->SetBounds(x, y, width, kCap);
    cap->SetBevelSize(4);
    cap->SetRoundDegree(10);
    cap->SetColor(kNeutralColor);
    cap->SetBevelBasicColor(kNeutralColor);
    cap->SetFont(MakeFont(QStringLiteral("Arial"), -16, clBlack, fsBold));
    cap->SetCaption(caption);
    return cap;
}

// Finger circles are disabled and keep fixed highlight and shadow colours; ShowState drives only
// their colour and Down state.
TEllipseAnnBtn* TForm6::MakeFinger(const QString& name, int size, int x, int y)
{
    auto* b = new TEllipseAnnBtn(this);
    b->SetName(name);
    b->SetBounds(x, y, size, size);
    b->SetBtnShape(TEllipseAnnBtn::TBtnShape::bsEllipse);
    b->SetColor(kFingerColor);
    b->SetAutoBorderColor(false);
    b->SetTopColor(clBtnHighlight);
    b->SetBottomColor(clBtnShadow);
    b->SetEnabled(false);
    b->Loaded();
    return b;
}

// Refills KeyMap from scratch by looking caps up by name: codes 48..57 and 65..90 under the
// small-k name, and eleven punctuation codes through CapName. A code with no cap of that name
// stays null, as does every other entry.
void TForm6::MakeKeyMap()
{
    KeyMap.fill(nullptr);
    for (int code = 48; code <= 90; ++code) {
        if (code > 57 && code < 65) continue;
        KeyMap[size_t(code)] = findChild<TKeybdButton*>(QStringLiteral("key") + QString::number(code));
    }
    for (int code : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222})
        KeyMap[size_t(code)] = findChild<TKeybdButton*>(CapName(code));
}

// Passes the dialog's choices to the model and repaints whatever changed; the window title is set
// separately by the dialog.
void TForm6::Configure(KeyArray::TKeyLanguage language, KeyArray::TPracticePosition position, bool speakerOff,
                       bool keyGuideOff)
{
    Practice.Configure(language, position, speakerOff, keyGuideOff);
    ShowState();
}

// Asks the model for the next problem, shows it and traces it as "next".
void TForm6::GoProblem()
{
    Practice.GoProblem();
    ShowState();
    Trace("next");
}

void TForm6::Trace(const char* what, int key, unsigned modifiers)
{
    // Lets the whole-program test see the problem and the answers; nothing a person sees.
    if (!FTrace) return;
    // One line per event gives the current problem key, whether Shift is needed, and the judged
    // key and modifiers, which are 0 for "next". Flushing keeps the lines in order when stderr is
    // piped.
    std::fprintf(stderr, "keyboard %s problem %d shift %d key %d modifiers %u\n", what, Practice.ProblemKey,
                 Practice.ShiftNeeded ? 1 : 0, key, modifiers);
    std::fflush(stderr);
}

namespace {
// Changes a control's properties without the repaint each setter makes at once; the control is marked
// for repainting instead and its area joins dirty, which the window repaints in one go.
template <class F> void Quietly(QWidget* control, QRegion& dirty, F change)
{
    control->setUpdatesEnabled(false);
    change();
    control->setUpdatesEnabled(true);
    dirty += control->geometry();
}
} // namespace

void TForm6::ShowState()
{
    using KeybdButton::TButtonBevel;
    QRegion dirty;
    // A cap is updated only if its model state differs from the shadow copy in FShownCaps, or if a
    // requested font name differs from its current one. The shadow copy is written before the
    // change, so an unchanged cap costs one comparison on the next call.
    const auto show = [&dirty](TKeybdButton* cap, const TKeyCap& state, TKeyCap& shown, const QString& fontName) {
        if (state == shown && (fontName.isEmpty() || cap->Font().Name == fontName)) return;
        shown = state;
        Quietly(cap, dirty, [&] {
            cap->SetCaption(state.Caption);
            cap->SetAlignment(static_cast<KeybdButton::TAlignment>(state.Alignment));
            cap->SetColor(state.Color);
            TFont font = cap->Font();
            font.Color = state.FontColor;
            if (!fontName.isEmpty()) font.Name = fontName;
            cap->SetFont(font);
            cap->SetBevelStyle(state.Lowered ? TButtonBevel::bbLowered : TButtonBevel::bbRaised);
        });
    };
    for (int i = 0; i < kCharKeyCount; ++i) {
        const int key = CharKeys[size_t(i)];
        // Letters A..Z take the model's LetterFontName, so a layout change can switch their font
        // even when their state is equal; other caps keep the font they were made with.
        show(CharCaps[size_t(i)], Practice.Caps.Cap(key), FShownCaps.Cap(key),
             key >= 'A' && key <= 'Z' ? Practice.LetterFontName : QString());
    }
    show(lShiftKey, Practice.Caps.LShift, FShownCaps.LShift, QString());
    show(rShiftKey, Practice.Caps.RShift, FShownCaps.RShift, QString());
    const auto align =
        Practice.ExLabelBottom ? TEllipseAnnBtn::TTextAlign::taBottomCenter : TEllipseAnnBtn::TTextAlign::taCenter;
    // ExLabel is compared against its own caption and alignment rather than a shadow copy.
    if (ExLabel->Caption() != Practice.ExLabelCaption || ExLabel->TextAlign() != align) {
        Quietly(ExLabel, dirty, [&] {
            ExLabel->SetTextAlign(align);
            ExLabel->SetCaption(Practice.ExLabelCaption);
        });
    }
    // Its area joins dirty in both directions, so hiding it repaints the background that was under
    // it.
    if (ShiftLabel->Visible() != Practice.ShiftLabelVisible) {
        ShiftLabel->SetVisible(Practice.ShiftLabelVisible);
        dirty += ShiftLabel->geometry();
    }
    for (int i = 0; i < kFingerCount; ++i) {
        TEllipseAnnBtn* finger = Fingers[size_t(i)];
        const TFingerState& state = Practice.Fingers[size_t(i)];
        // Fingers are also compared against the controls' own colour and Down state.
        if (finger->Color() == state.Color && finger->Down() == state.Down) continue;
        Quietly(finger, dirty, [&] {
            finger->SetColor(state.Color);
            finger->SetDown(state.Down);
        });
    }
    // The lamp adds its area to the same region, so one repaint covers everything.
    ShowLamp(dirty);
    // One synchronous paint of what changed: the caps show at once, and no event loop runs in a key handler.
    if (!dirty.isEmpty()) repaint(dirty);
}

// Pushes the model's lamp to OXBtn only when it differs from the lamp last shown. Yellow clears
// Special; Green and Red set it, with Tag 1 for green and 0 for red.
void TForm6::ShowLamp(QRegion& dirty)
{
    const TLamp lamp = Practice.Lamp();
    if (lamp == FShownLamp) return;
    FShownLamp = lamp;
    // Special stays set from red to green; the lamp must show the new answer all the same.
    Quietly(OXBtn, dirty, [&] {
        OXBtn->Tag = lamp == TLamp::Green ? 1 : 0;
        OXBtn->SetSpecial(lamp != TLamp::Yellow);
    });
}

void TForm6::FormKeyDown(uint16_t key)
{
    Practice.KeyDown(key);
    // Only the changed caps repaint, at once; the event loop is not run here, so the release that
    // follows is judged in its own turn.
    ShowState();
}

// Hands the release to the model; only a judged release restarts the lamp timer.
void TForm6::FormKeyUp(uint16_t key, unsigned modifiers, TKeyRelease release)
{
    const TJudgement j = Practice.KeyUp(key, modifiers, release);
    if (j != TJudgement::NotJudged) {
        // Each answer shows for the whole period.
        ReturnTimer->SetEnabled(false);
        ReturnTimer->SetInterval(TKeyPractice::kLampMs);
        ReturnTimer->SetEnabled(true);
    }
    ShowState();
    // A right or skipped answer is followed by a "next" line, the same trace GoProblem writes.
    if (j == TJudgement::Right) Trace("right", key, modifiers);
    if (j == TJudgement::Wrong) Trace("wrong", key, modifiers);
    if (j == TJudgement::WrongSkipped) Trace("skipped", key, modifiers);
    if (j == TJudgement::Right || j == TJudgement::WrongSkipped) Trace("next");
}

// Each tick asks the model how much lamp time is left: with 120 ms left, the timer waits 120 ms
// more; with 0 or less, it stops. The lamp repaints only if the model's lamp has changed.
void TForm6::ReturnTimerTimer(QObject*)
{
    const int left = Practice.LampRemaining();
    if (left > 0)
        ReturnTimer->SetInterval(left);
    else
        ReturnTimer->SetEnabled(false);
    QRegion dirty;
    ShowLamp(dirty);
    if (!dirty.isEmpty()) repaint(dirty);
}

// The dialog gets this window as parent. While Form6Created is true, its OK reuses Form6 instead
// of creating another window.
void TForm6::SetUpBtnClick(QObject*)
{
    keySetUpForm = new TkeySetUpForm(this);
    keySetUpForm->ShowModal(); // frees itself when it closes
}

// Draws the small cloud under the caption, in its pressed or raised picture, faded by -10 while
// the mouse is over the button.
void TForm6::SetUpBtnPrevDrawBtnFace(QObject*, TCanvas* ACanvas)
{
    const TCloudPictures clouds = CloudPictures();
    TBitmap* cloud = SetUpBtn->FBtnDowned ? &clouds.DownSmall : &clouds.UpSmall;
    DrawBitmapTransparentFaded(ACanvas->Handle(), 0, 0, SetUpBtn->MouseIn() ? -10 : 0, cloud, 0, 0);
}

// Stretches the label picture to the control's full size beneath its caption.
void TForm6::ExLabelPrevDrawBtnFace(QObject*, TCanvas* ACanvas)
{
    ACanvas->StretchDraw(Rect(0, 0, ExLabel->Width(), ExLabel->Height()), &ExLabelImage);
}

// Yellow when Special is clear; otherwise Tag picks green for 1 and red for anything else.
void TForm6::OXBtnDrawBtnFace(QObject*, TCanvas* ACanvas)
{
    TBitmap* picture = !OXBtn->Special() ? &YellowImage : OXBtn->Tag == 1 ? &GreenImage : &RedImage;
    DrawBitmapTransparent(ACanvas->Handle(), 0, 0, picture, 0, 0);
}

// Rebuilds the cached background only when the frame size differs from the last build, then copies
// each rectangle of the update region out of it.
void TForm6::paintEvent(QPaintEvent* event)
{
    // The gradient is drawn once per frame size; a cap's repaint copies only the piece behind it.
    if (FBackground.isNull() || FBackgroundFrame != frameGeometry().size()) {
        FBackgroundFrame = frameGeometry().size();
        FBackground = QImage(size(), QImage::Format_RGB32);
        QPainter painter(&FBackground);
        TCanvas canvas;
        canvas.AttachPainter(&painter);
        PaintGradient(0xA6A600, 0xF5F5F5, this, &canvas);
        canvas.Detach();
    }
    // Piece by piece: a key's repaint covers a few caps far apart, and their bounding rectangle is most of
    // the window (large copies also go out to worker threads).
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawImage(r, FBackground, r);
}

// Accepted so the event is not passed on to the parent.
void TForm6::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    FRepeats.Press(*event); // a repeat lowers its cap again, as any press does
    FormKeyDown(uint16_t(VirtualKeyOf(*event)));
}

void TForm6::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // The modifiers still held at release go to the model together with the key and FRepeats'
    // verdict on the release.
    FormKeyUp(uint16_t(VirtualKeyOf(*event)), ModifiersOf(event->modifiers()), FRepeats.Release(*event));
}

bool TForm6::focusNextPrevChild(bool)
{
    return false; // Tab is a key to practise
}

// Only on the first show, centres the window in the primary screen's available area: with an area
// of 1920x1040 at 0,0 and a 580x300 frame, it moves to (670, 370). Later shows keep the current
// position, and PracticeWindowOpened is also called just once.
void TForm6::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FShown) {
        FShown = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize frame = frameGeometry().size();
            move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
        }
        PracticeWindowOpened(this);
    }
}

// Stops release checking and the lamp timer before the window goes, then reports the practice
// window closed; the close is always accepted.
void TForm6::closeEvent(QCloseEvent* event)
{
    AskRealKeyReleases(this, false);
    ReturnTimer->SetEnabled(false);
    PracticeWindowClosed();
    event->accept();
}

void TForm6::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only activation changes matter here. Release checking follows whether this window is active,
    // and on activation the model is told and every control is brought up to date.
    if (event->type() != QEvent::ActivationChange) return;
    // A key held down is judged once, at its release, whatever keeps the program busy meanwhile.
    AskRealKeyReleases(this, isActiveWindow());
    if (isActiveWindow()) {
        Practice.Activated();
        ShowState();
    }
}
