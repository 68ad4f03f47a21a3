// Keys and system input-method events through the input context into the typing control: the
// messages and their order, which errors sound, focus changes while composing, and mode switching.
#include "engine/SentencePractice.h"
#include "platform/Edit.h"
#include "platform/InputContext.h"
#include "platform/InputModeMark.h"
#include "platform/VirtualKeys.h"
#include "tests/support/WidgetTestUtil.h"

#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Writes every message down: s(tart), c<ch>, e(nd), i<ch> (committed), k<ch> (key as character), n.
class TRecorder : public TImeClient
{
public:
    // Each message appends its letter to Log, and the tests compare the whole string, so both the
    // order and the count of messages are checked.
    QString Log;
    void ImeStartComposition() override { Log += u's'; }
    void ImeComposition(char16_t ch) override { Log += u'c' + QString(QChar(ch)); }
    void ImeEndComposition() override { Log += u'e'; }
    // The character is logged before OnChar runs, so a focus change made by the hook shows up
    // after the commit that caused it.
    void ImeChar(char16_t ch) override
    {
        Log += u'i' + QString(QChar(ch));
        // As a handler of the committed character might: take the focus away once.
        if (OnChar) std::exchange(OnChar, nullptr)();
    }
    // A one-shot hook. It is cleared by std::exchange before it is called, so a commit that the
    // hook itself triggers finds it empty and does not call it again.
    std::function<void()> OnChar;
    // Only the conversion-mode notification is logged, as 'n'. Any other command logs '?', so an
    // unexpected notification makes the compared string differ.
    void ImeNotify(int command) override { Log += command == IMN_SETCONVERSIONMODE ? u'n' : u'?'; }
    // Blank and control characters are logged as their decimal code so the expected strings stay
    // readable: blank gives k32, Enter k13, Backspace k8.
    void KeyChar(char16_t ch) override { Log += u'k' + (ch <= 32 ? QString::number(int(ch)) : QString(QChar(ch))); }
};

// Native virtual key and native modifiers are always zero. Only the scan code can be set, which
// the Right Alt cases need (108, with Qt::Key_Alt).
QKeyEvent Key(QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier,
              quint32 scanCode = 0)
{
    return QKeyEvent(type, key, mods, scanCode, 0, 0, text);
}

// Presses the keys of a Latin string as a plain keyboard would, Shift for capitals.
void Press(TInputContext& ic, const QString& keys)
{
    // Each character becomes one press followed by its release, as real keyboard input would.
    for (QChar ch : keys) {
        int key = 0;
        QString text(ch);
        Qt::KeyboardModifiers mods;
        if (ch.isLetter()) {
            // Letter key codes run in alphabet order from Key_A, so 'g' gives Key_A + 6 = Key_G.
            // Shift is derived from the character's case only, never from a Caps Lock state.
            key = Qt::Key_A + (ch.toUpper().unicode() - 'A');
            if (ch.isUpper()) mods = Qt::ShiftModifier;
        } else if (ch == u'\b') {
            key = Qt::Key_Backspace;
        } else if (ch == u'\r') {
            key = Qt::Key_Return;
        } else if (ch == QChar(0x7F)) {
            key = Qt::Key_Delete; // X11 gives the Delete key the text DEL
        } else {
            // For example, '1' gives key code 0x31, which is also Qt::Key_1.
            key = ch.unicode(); // digits, blank and ASCII symbols share their Qt key code
        }
        ic.KeyPress(Key(QEvent::KeyPress, key, text, mods));
        ic.KeyRelease(Key(QEvent::KeyRelease, key, text, mods));
    }
}

// An empty text gives an event with an empty preedit. The tests use this to end a system
// composition.
std::unique_ptr<QInputMethodEvent> Preedit(const QString& text)
{
    return std::make_unique<QInputMethodEvent>(text, QList<QInputMethodEvent::Attribute>());
}

// Only the commit string is set and the preedit stays empty. A single event therefore commits and
// also clears whatever was being composed.
std::unique_ptr<QInputMethodEvent> Commit(const QString& text)
{
    auto e = std::make_unique<QInputMethodEvent>();
    e->setCommitString(text);
    return e;
}

// A typing control in a shown window beside a line edit that can take the focus away from it.
struct TFocusWindow
{
    // The layout reparents C and Other into Window, so the raw new widgets are freed together with
    // Window.
    QWidget Window;
    TSentencePractice* C = new TSentencePractice;
    QLineEdit* Other = new QLineEdit;
    // One sentence with the given problem, typed in native mode, so keys compose Hangul from the
    // start.
    explicit TFocusWindow(const QString& problem)
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(C);
        layout->addWidget(Other);
        C->SetSentenceCount(1);
        C->SetProblem(0, problem);
        C->SetTypingLang(tlNative);
    }
    // Shows the window with the focus in the control.
    bool Show() { return ShowWithFocus(&Window, C); }
};

// Counts the control's callbacks. The check flag goes to SetCheckComposingChar, which decides
// whether a syllable still being composed can sound an error.
struct TPracticeFixture
{
    TSentencePractice C;
    // The counters start at zero and are only ever incremented by the callbacks below. A test
    // resets a counter before the step it measures.
    int Errors = 0, Ended = 0, Lang = 0;
    explicit TPracticeFixture(const QString& problem, bool check = true)
    {
        C.SetSentenceCount(1);
        C.SetProblem(0, problem);
        C.SetCheckComposingChar(check);
        C.SetTypingLang(tlNative);
        // The lambdas capture this, so they count into this fixture object only.
        C.SetOnTypingError([this](QObject*) { ++Errors; });
        C.SetOnTypingEnded([this](QObject*) { ++Ended; });
        C.SetOnTypingLangChanged([this](QObject*) { ++Lang; });
    }
    // Only committed text appears here. For example, "gksrmf" leaves 한 typed while 글 is still
    // composing and absent.
    QString Typed() const { return C.Sentences()[0]->typed; }
};
} // namespace

// Each slot with the _data suffix supplies the rows for the slot of the same name. QtTest runs
// cleanup after every test function.
class TestHangulInput : public QObject
{
    Q_OBJECT
private slots:
    void messageOrder_data();
    void messageOrder();
    void shiftFromModifiersNotCapsLock_data();
    void shiftFromModifiersNotCapsLock();
    void modeKeys_data();
    void modeKeys();
    void settingTheModeCommitsAndNotifies();
    void editBoxesShareAModeTheTypingControlKeepsItsOwn();
    void modeMarkShowsTheNewMode_data();
    void modeMarkShowsTheNewMode();
    void noModeMark_data();
    void noModeMark();
    void errorsWhileComposing_data();
    void errorsWhileComposing();
    void cleanup();
    void systemInputMethodRequested_data();
    void systemInputMethodRequested();
    void koreanInputMethodFoundRunning_data();
    void koreanInputMethodFoundRunning();
    void systemInputMethodShowsItself_data();
    void systemInputMethodShowsItself();
    void systemInputMethodOwnsTheModeKey();
    void systemInputMethodMessages();
    void systemInputMethodTypesIntoControl();
    void focusLossCommitsOwnComposition();
    void focusLossWithSystemPreeditKeepsIt();
    void repeatedCommitAfterFocusInIgnored();
    void systemCommitEchoes_data();
    void systemCommitEchoes();
    void completeCommitsWhatIsComposed();
    void clickIntoOtherControlTypesOnce();
    void focusTakenByEndHandler();
    void focusLostWhileCommitting_data();
    void focusLostWhileCommitting();
    void widgetTypesHangulFromKeys();
    void virtualKeys_data();
    void virtualKeys();
};

void TestHangulInput::messageOrder_data()
{
    QTest::addColumn<bool>("native");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("log");
    // g, k and s add ㅎ, ㅏ and ㄴ one at a time. A single StartComposition comes first, and each
    // step is reported as a composition change, with nothing committed.
    QTest::newRow("one syllable") << true << "gks"
                                  << "scㅎc하c한";
    QTest::newRow("commit before the next syllable") << true << "gksrmf"
                                                     << "scㅎc하c한i한cㄱc그c글";
    // The fourth key, a vowel, takes the final ㄴ away from 한. The log shows 하 committed and 나
    // begun, with no end or start between them because composition continues.
    QTest::newRow("final moves on") << true << "gksk"
                                    << "scㅎc하c한i하c나";
    // The blank commits 하, ends composition and then arrives as its own key character (32). The
    // end message comes before the key.
    QTest::newRow("blank ends the syllable, then the key") << true << "gk "
                                                           << "scㅎc하i하ek32";
    QTest::newRow("digit ends the syllable") << true << "r1"
                                             << "scㄱiㄱek1";
    // Each Backspace removes one jamo: 한, then 하, then ㅎ, then nothing. Composition ends without
    // any commit.
    QTest::newRow("backspace inside the syllable") << true << "gks\b\b\b"
                                                   << "scㅎc하c한c하cㅎe";
    // With nothing composed, Backspace is not consumed by the composer and passes through as key
    // character 8.
    QTest::newRow("backspace with nothing composed") << true << "\b"
                                                     << "k8";
    QTest::newRow("enter ends the syllable") << true << "rk\r"
                                             << "scㄱc가i가ek13";
    QTest::newRow("english") << false << "Hi 1\r"
                             << "kHkik32k1k13";
    // Delete commits and ends the syllable like Enter does, but unlike Enter it produces no key
    // character.
    QTest::newRow("delete ends the syllable and types nothing") << true << "rk\x7f"
                                                                << "scㄱc가i가e";
    QTest::newRow("delete in english types nothing") << false << "a\x7f"
                                                     << "ka";
}

// A fresh context per row. The log is cleared after setting the mode, so whatever
// SetConversionMode reported is left out of the comparison.
void TestHangulInput::messageOrder()
{
    QFETCH(bool, native);
    QFETCH(QString, keys);
    TRecorder r;
    TInputContext ic(r);
    ic.SetConversionMode(native ? IME_CMODE_NATIVE : IME_CMODE_ALPHANUMERIC);
    r.Log.clear();
    Press(ic, keys);
    QTEST(r.Log, "log");
}

// The text column is the key's character as delivered (upper case under Caps Lock). The shift
// column is the modifier. Only the modifier chooses the doubled ㄲ.
void TestHangulInput::shiftFromModifiersNotCapsLock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("composed");
    QTest::newRow("caps lock alone") << "R" << false << "ㄱ";
    QTest::newRow("shift") << "R" << true << "ㄲ";
    QTest::newRow("shift with caps lock") << "r" << true << "ㄲ";
    QTest::newRow("plain") << "r" << false << "ㄱ";
}

void TestHangulInput::shiftFromModifiersNotCapsLock()
{
    QFETCH(QString, text);
    QFETCH(bool, shift);
    TRecorder r;
    TInputContext ic(r);
    ic.SetConversionMode(IME_CMODE_NATIVE);
    r.Log.clear();
    // Only a press is sent. The composition messages appear on press, so "sc" plus the jamo is the
    // whole log.
    ic.KeyPress(Key(QEvent::KeyPress, Qt::Key_R, text, shift ? Qt::ShiftModifier : Qt::NoModifier));
    QFETCH(QString, composed);
    QCOMPARE(r.Log, QStringLiteral("sc") + composed);
}

void TestHangulInput::modeKeys_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("toggles");
    // h: Hangul key, H: its auto-repeat, a/A: Right Alt down/up, x: a letter.
    QTest::newRow("hangul key") << "h" << 1;
    QTest::newRow("hangul key twice") << "hh" << 2;
    // Auto-repeats of a held Hangul key do not toggle again, so hHHH toggles once.
    QTest::newRow("hangul key held") << "hHHH" << 1;
    QTest::newRow("right alt alone") << "aA" << 1;
    // A letter pressed while Right Alt is down turns Alt into a modifier, and the release then
    // toggles nothing.
    QTest::newRow("right alt with a letter") << "axA" << 0;
    // Repeated Right Alt presses while it is held still toggle only once, on the release.
    QTest::newRow("right alt held with repeats") << "aaaA" << 1;
}

void TestHangulInput::modeKeys()
{
    QFETCH(QString, sequence);
    QFETCH(int, toggles);
    TRecorder r;
    TInputContext ic(r);
    // Tracks whether Right Alt is down, so the second and later 'a' presses are marked as
    // auto-repeat (the last QKeyEvent argument).
    bool held = false;
    for (QChar step : sequence) {
        if (step == u'h' || step == u'H') {
            ic.KeyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Hangul, Qt::NoModifier, 0, 0, 0, QString(), step == u'H'));
        } else if (step == u'a') {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 108, 0, 0, QString(), held);
            ic.KeyPress(e);
            held = true;
        } else if (step == u'A') {
            ic.KeyRelease(Key(QEvent::KeyRelease, Qt::Key_Alt, QString(), Qt::NoModifier, 108));
            held = false;
        } else {
            ic.KeyPress(Key(QEvent::KeyPress, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier));
        }
    }
    // Every toggle notifies once, so counting 'n' counts the toggles.
    QCOMPARE(int(r.Log.count(u'n')), toggles);
    // The context starts alphanumeric, so the parity of the toggle count gives the mode. For
    // example, "hh" makes 2 toggles, which ends alphanumeric.
    QCOMPARE(ic.ConversionMode(), toggles % 2 ? IME_CMODE_NATIVE : IME_CMODE_ALPHANUMERIC);
    // Alt+x is a command: no character.
    QVERIFY(!r.Log.contains(u'k'));
}

void TestHangulInput::settingTheModeCommitsAndNotifies()
{
    // The check flag is on by default, and the problem begins with 가 so that the "rk" composition
    // is correct.
    TPracticeFixture t(QStringLiteral("가나다"));
    Press(t.C.InputContext(), QStringLiteral("rk"));
    QVERIFY(t.C.IsComposing());
    // Reset so that only the switch below is counted, whatever the fixture's own SetTypingLang
    // reported.
    t.Lang = 0;
    // Switching the language commits the syllable still in composition (가) instead of dropping it.
    t.C.SetTypingLang(tlEng);
    QCOMPARE(t.Typed(), QStringLiteral("가"));
    QVERIFY(!t.C.IsComposing());
    QCOMPARE(t.C.TypingLang(), tlEng);
    QCOMPARE(t.Lang, 1);
    t.C.SetTypingLang(tlEng); // no change, no notification
    QCOMPARE(t.Lang, 1);
    // In English mode, s and k are typed as the letters themselves, appended after the committed
    // 가.
    Press(t.C.InputContext(), QStringLiteral("sk"));
    QCOMPARE(t.Typed(), QStringLiteral("가sk"));
}

// Edit boxes have no input context of their own: they share one mode. The typing control has its own.
void TestHangulInput::editBoxesShareAModeTheTypingControlKeepsItsOwn()
{
    // Setting one box's mode sets the mode that every TEdit reads, including boxes created later,
    // such as later below.
    TEdit first;
    first.SetConversionMode(IME_CMODE_NATIVE);
    TSentencePractice control;
    // The typing control starts in English, whatever mode the edit boxes share.
    QCOMPARE(control.TypingLang(), tlEng);
    TEdit later;
    QCOMPARE(later.ConversionMode(), IME_CMODE_NATIVE);
    // The Hangul key in one box switches every box, and not the typing control; in the typing control, only it.
    QKeyEvent hangul(QEvent::KeyPress, Qt::Key_Hangul, Qt::NoModifier);
    // Sent to the later box, the Hangul key flips the shared mode, and first then reads
    // alphanumeric.
    QApplication::sendEvent(&later, &hangul);
    QCOMPARE(first.ConversionMode(), IME_CMODE_ALPHANUMERIC);
    QCOMPARE(control.TypingLang(), tlEng);
    // Sent to the control, the key flips only the control's language. The boxes' shared mode stays
    // as it was.
    QApplication::sendEvent(&control, &hangul);
    QCOMPARE(control.TypingLang(), tlNative);
    QCOMPARE(first.ConversionMode(), IME_CMODE_ALPHANUMERIC);
}

namespace {
// A shown window with an edit box and a typing control, the focus in one of them.
struct TMarkWindow
{
    QWidget Window;
    // Box and Control are reparented into Window by the layout, so Window frees them.
    TEdit* Box = new TEdit;
    TSentencePractice* Control = new TSentencePractice;
    TMarkWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Box);
        layout->addWidget(Control);
        Control->SetSentenceCount(1);
        Control->SetProblem(0, QStringLiteral("한글"));
        // The box starts alphanumeric, so the first mode key switches it to native and the mark
        // reads 한. Since the mode is shared, this sets it for every TEdit.
        Box->SetConversionMode(IME_CMODE_ALPHANUMERIC);
    }
    // Right Alt pressed and released alone, as the 한/영 key of a Korean keyboard sends it.
    static void RightAlt(QWidget* control)
    {
        // The press carries AltModifier and the release none, with scan code 108 on both and
        // nothing in between. modeKeys shows this counts as one toggle.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 108, 0, 0);
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 108, 0, 0);
        QApplication::sendEvent(control, &release);
    }
    static void HangulKey(QWidget* control)
    {
        // Only a press is sent, because the Hangul key toggles on its press.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Hangul, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
    }
    bool Show(QWidget* focus) { return ShowWithFocus(&Window, focus); }
};
} // namespace

// Where the built-in composer serves, the mode keys show the new mode for a moment under the caret of the
// control typed into, which keeps the focus.
void TestHangulInput::modeMarkShowsTheNewMode_data()
{
    QTest::addColumn<bool>("box");
    QTest::newRow("edit box") << true;
    QTest::newRow("typing control") << false;
}

void TestHangulInput::modeMarkShowsTheNewMode()
{
    QFETCH(bool, box);
    TMarkWindow w;
    // The cast gives both operands of ?: the common type QWidget*. TEdit* and TSentencePractice*
    // alone have none.
    QWidget* control = box ? static_cast<QWidget*>(w.Box) : w.Control;
    QVERIFY(w.Show(control));
    // Shown() returns the mark currently on screen, or null when none is shown.
    QVERIFY(!TInputModeMark::Shown());
    TMarkWindow::RightAlt(control);
    TInputModeMark* mark = TInputModeMark::Shown();
    QVERIFY(mark);
    QCOMPARE(mark->Text(), QStringLiteral("한"));
    // The mark's x and y are compared with screen coordinates, so the caret's bottom-left corner
    // is mapped from widget to global coordinates first.
    const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint under = control->mapToGlobal(caret.bottomLeft());
    // The mark must start below the caret's foot, by less than 20 pixels, and line up with it
    // within 5 pixels horizontally.
    QVERIFY2(mark->y() > under.y() && mark->y() < under.y() + 20 && qAbs(mark->x() - under.x()) < 5,
             qPrintable(QStringLiteral("mark at %1,%2, caret's foot at %3,%4")
                            .arg(mark->x())
                            .arg(mark->y())
                            .arg(under.x())
                            .arg(under.y())));
    // Showing the mark must not take focus or activation away from the window being typed into.
    QCOMPARE(QApplication::focusWidget(), control);
    QCOMPARE(QApplication::activeWindow(), &w.Window);
    TMarkWindow::HangulKey(control);
    // The second mode key reuses the mark already shown and only changes its text, to the
    // alphanumeric sign.
    QCOMPARE(TInputModeMark::Shown(), mark);
    QCOMPARE(mark->Text(), QStringLiteral("A"));
    // Five times the display time leaves slack for timer delay before the mark must disappear.
    QTRY_VERIFY_WITH_TIMEOUT(!TInputModeMark::Shown(), 5 * TInputModeMark::ShownMs);
    QCOMPARE(QApplication::focusWidget(), control);
}

// A system input method shows its own mark; a mode set on a control that is not being typed into shows none.
void TestHangulInput::noModeMark_data()
{
    QTest::addColumn<bool>("system");
    QTest::newRow("system input method") << true;
    QTest::newRow("control without the focus") << false;
}

void TestHangulInput::noModeMark()
{
    QFETCH(bool, system);
    TMarkWindow w;
    // In the system row the box has the focus. In the other row the control has it, so the box's
    // mode change below happens without focus.
    QVERIFY(w.Show(system ? static_cast<QWidget*>(w.Box) : w.Control));
    if (system) {
        // Marks the system input method as requested. The preedit sent next is what makes Serves()
        // true.
        TSystemInputMethod::ResetForTesting(true);
        QApplication::sendEvent(w.Box, Preedit(QStringLiteral("ㅎ")).get());
        QVERIFY(TSystemInputMethod::Serves());
        TMarkWindow::HangulKey(w.Box);
    } else {
        w.Box->SetConversionMode(IME_CMODE_NATIVE);
    }
    // In both rows the box's mode did change to native, so the absence of a mark is not explained
    // by an unchanged mode.
    QCOMPARE(w.Box->ConversionMode(), IME_CMODE_NATIVE);
    QVERIFY(!TInputModeMark::Shown());
}

void TestHangulInput::errorsWhileComposing_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("typed");
    QTest::newRow("right word") << "한글" << true << "gksrmf" << 0 << "한";
    // r and k give 가, s gives 간, and the last k moves ㄴ on: 가 is committed correct and 나 is left
    // composing, with no error.
    QTest::newRow("right once the next letter commits") << "가나" << true << "rksk" << 0 << "가";
    // rj composes 거, which is wrong against 가 and sounds once. The backspace returns to ㄱ, which
    // is not an error. Nothing is committed.
    QTest::newRow("wrong vowel, then back inside the syllable") << "가" << true << "rj\b" << 1 << "";
    // 거 sounds once, and adding ㄴ makes 건, still wrong, which sounds a second time.
    QTest::newRow("each letter added to a wrong syllable") << "가" << true << "rjs" << 2 << "";
    QTest::newRow("replaced letter sounds again") << "가" << true << "rj\bj" << 2 << "";
    // 거 and 건 sound twice. The final k commits 거 and starts 나, and the commit sounds a third time.
    QTest::newRow("wrong syllable committed sounds once more") << "가나" << true << "rjsk" << 3 << "거";
    // With checking off, only the commit of the wrong 거 counts.
    QTest::newRow("check off: only the commit") << "가나" << false << "rjsk" << 1 << "거";
    QTest::newRow("check off, right") << "한글" << false << "gksrmf" << 0 << "한";
    // A vowel alone (ㅏ) is composed without an initial consonant and does not match 아, so it
    // sounds once.
    QTest::newRow("lone vowel") << "아" << true << "k" << 1 << "";
}

void TestHangulInput::errorsWhileComposing()
{
    QFETCH(QString, problem);
    QFETCH(bool, check);
    QFETCH(QString, keys);
    TPracticeFixture t(problem, check);
    Press(t.C.InputContext(), keys);
    QTEST(t.Errors, "errors");
    QTEST(t.Typed(), "typed");
}

void TestHangulInput::cleanup()
{
    // Every test that requests the system input method is undone here, so its state cannot carry
    // into the next test function.
    TSystemInputMethod::ResetForTesting(false);
}

void TestHangulInput::systemInputMethodRequested_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("modules");
    QTest::addColumn<bool>("running"); // ibus or fcitx5 runs for the user
    QTest::addColumn<bool>("requested");
    // Naming ibus or fcitx5 requests the system method whether or not a daemon is found running.
    QTest::newRow("ibus on X11") << "xcb"
                                 << "ibus"
                                 << "" << false << true;
    QTest::newRow("fcitx5 on X11") << "xcb"
                                   << "fcitx5"
                                   << "" << false << true;
    // On X11, naming no module leaves Qt's own composer in use even when ibus or fcitx5 runs.
    QTest::newRow("nothing on X11: Qt's composer") << "xcb"
                                                   << ""
                                                   << "" << true << false;
    QTest::newRow("none") << "xcb"
                          << "none"
                          << "" << true << false;
    QTest::newRow("compose") << "xcb"
                             << "Compose"
                             << "" << true << false;
    QTest::newRow("a module that composes no Hangul") << "wayland"
                                                      << "qtvirtualkeyboard"
                                                      << "" << true << false;
    // With a list given and no module named, the list's entries are considered, and ibus or fcitx
    // in it is enough.
    QTest::newRow("list, first entry") << "xcb"
                                       << ""
                                       << ";fcitx;ibus" << false << true;
    // When both are set, the list decides. Here it says none, so the named ibus is ignored.
    QTest::newRow("list wins over the single module") << "xcb"
                                                      << "ibus"
                                                      << "none" << true << false;
    // On Wayland with no module named, the answer depends only on whether ibus or fcitx5 is found
    // running.
    QTest::newRow("nothing on Wayland, ibus or fcitx5 runs") << "wayland"
                                                             << ""
                                                             << "" << true << true;
    QTest::newRow("nothing on Wayland, neither runs (weston-keyboard)") << "wayland"
                                                                        << ""
                                                                        << "" << false << false;
    QTest::newRow("the compositor's named, neither runs") << "wayland"
                                                          << "wayland"
                                                          << "" << false << false;
    QTest::newRow("ibus on Wayland") << "wayland"
                                     << "ibus"
                                     << "" << false << true;
    QTest::newRow("none on Wayland") << "wayland-egl"
                                     << "none"
                                     << "" << true << false;
    // The offscreen platform never requests the system method, even with ibus named and running.
    QTest::newRow("offscreen") << "offscreen"
                               << "ibus"
                               << "" << true << false;
}

void TestHangulInput::systemInputMethodRequested()
{
    QFETCH(QString, platform);
    QFETCH(QString, module);
    QFETCH(QString, modules);
    QFETCH(bool, running);
    QTEST(TSystemInputMethod::Requested(platform, module, modules, running), "requested");
}

void TestHangulInput::koreanInputMethodFoundRunning_data()
{
    QTest::addColumn<QString>("daemon");
    QTest::addColumn<bool>("thisSession");
    QTest::newRow("ibus") << "ibus-daemon" << true;
    QTest::newRow("fcitx5") << "fcitx5" << true;
    QTest::newRow("ibus of another runtime folder") << "ibus-daemon" << false;
    QTest::newRow("fcitx5 of another runtime folder") << "fcitx5" << false;
}

// Found by its process: a stand-in with the daemon's name (a copy of sleep) runs for this user, with this
// session's runtime folder or another one.
void TestHangulInput::koreanInputMethodFoundRunning()
{
    QFETCH(QString, daemon);
    QFETCH(bool, thisSession);
    // The temporary folder holds both the runtime folders and the copied binary, and it is removed
    // when dir goes out of scope.
    QTemporaryDir dir;
    // A runtime folder of this test's own: a real daemon elsewhere on the machine is of another session.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The value and whether it was set are kept apart because an unset variable and an empty one
    // differ. The guard restores the exact prior state.
    const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))));
    const auto restore = qScopeGuard([&] {
        if (hadRuntime)
            qputenv("XDG_RUNTIME_DIR", runtime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    });
    const QString standIn = dir.filePath(daemon);
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), standIn));
    // Read and execute for the owner only, so the copied binary can be started as the daemon's
    // name.
    QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::ExeOwner));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child's runtime folder either equals the one set for this test above ("run") or differs
    // from it ("other-run"). That difference is all that decides the expected result.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(thisSession ? "run" : "other-run"));
    process.setProcessEnvironment(environment);
    // The argument 30 keeps the copied sleep alive for 30 seconds, far longer than the check. The
    // guard below kills it earlier.
    process.start(standIn, {QStringLiteral("30")});
    QVERIFY(process.waitForStarted());
    // Scope guards run in reverse order of declaration, so the process is killed and reaped before
    // the environment is restored.
    const auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });
    // The process counts as the Korean input method only when its name matches the daemon's and
    // its runtime folder matches this session's.
    QCOMPARE(TSystemInputMethod::KoreanImRunning(), thisSession);
}

void TestHangulInput::systemInputMethodShowsItself_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("log");
    // What the built-in composer reports for "gks": one start, then 한 built up one jamo at a time.
    const QString own = QStringLiteral("scㅎc하c한");
    // What a context that leaves composing to the system reports: each key passed on as its own
    // character, g, k and s.
    const QString passedOn = QStringLiteral("kgkkks");
    QTest::newRow("asked for, not seen yet") << true << "" << own;
    QTest::newRow("empty event at focus-in (ibus)") << true << "empty" << passedOn;
    QTest::newRow("a preedit") << true << "preedit" << passedOn;
    QTest::newRow("its language reported (fcitx5)") << true << "language" << passedOn;
    // A commit with no preedit before it, as a dead-key sequence produces, does not show that a
    // Hangul system method is present.
    QTest::newRow("a commit alone (Qt's dead keys)") << true << "commit" << own;
    // Without the request, even a preedit does not hand composing over to the system.
    QTest::newRow("not asked for, a preedit") << false << "preedit" << own;
}

void TestHangulInput::systemInputMethodShowsItself()
{
    QFETCH(bool, requested);
    QFETCH(QString, sign);
    TSystemInputMethod::ResetForTesting(requested);
    TRecorder r;
    TInputContext ic(r);
    ic.SetConversionMode(IME_CMODE_NATIVE);
    if (sign == QLatin1String("empty")) {
        ic.InputMethod(QInputMethodEvent());
    } else if (sign == QLatin1String("preedit")) {
        ic.InputMethod(*Preedit(QStringLiteral("ㅎ")));
        // The empty preedit ends the system composition, so nothing is left composing before the
        // keys.
        ic.InputMethod(*Preedit(QString()));
    } else if (sign == QLatin1String("commit")) {
        ic.InputMethod(*Commit(QString(QChar(0xE9))));
    } else if (sign == QLatin1String("language")) {
        // A locale change from Qt's input method object is taken as the system method announcing
        // itself.
        emit QGuiApplication::inputMethod()->localeChanged();
    }
    // Only the messages caused by the keys are compared, not the sign's own.
    r.Log.clear();
    Press(ic, QStringLiteral("gks"));
    QTEST(r.Log, "log");
}

// ibus-hangul or fcitx5-hangul composes 한, takes the Hangul key to switch to Latin (committing the
// syllable) and passes the next keys on: they are typed as they are, not composed a second time.
void TestHangulInput::systemInputMethodOwnsTheModeKey()
{
    TSystemInputMethod::ResetForTesting(true);
    // The problem covers the Hangul syllable, the Latin letters and the blank, so a correct run
    // sounds no error.
    TPracticeFixture t(QStringLiteral("한abc 다"));
    QApplication::sendEvent(&t.C, std::make_unique<QInputMethodEvent>().get()); // focus-in
    for (const char16_t* p : {u"ㅎ", u"하", u"한"})
        QApplication::sendEvent(&t.C, Preedit(QString::fromUtf16(p)).get());
    QApplication::sendEvent(&t.C, Preedit(QString()).get());
    QApplication::sendEvent(&t.C, Commit(QStringLiteral("한")).get());
    // These keys go through as typed characters. Composing them again in the built-in composer
    // would turn the Latin letters into Hangul.
    QTest::keyClicks(&t.C, QStringLiteral("abc "));
    QCOMPARE(t.Typed(), QStringLiteral("한abc "));
    QVERIFY(!t.C.IsComposing());
    QCOMPARE(t.Errors, 0);
}

void TestHangulInput::systemInputMethodMessages()
{
    TRecorder r;
    TInputContext ic(r);
    // What ibus-hangul sends for "gksrmf".
    for (const char16_t* p : {u"ㅎ", u"하", u"한", u""})
        ic.InputMethod(*Preedit(QString::fromUtf16(p)));
    ic.InputMethod(*Commit(QStringLiteral("한")));
    for (const char16_t* p : {u"ㄱ", u"그", u"글"})
        ic.InputMethod(*Preedit(QString::fromUtf16(p)));
    // The commit after the ending preedit is logged as a character, and the next preedit starts a
    // new composition with s.
    QCOMPARE(r.Log, QStringLiteral("scㅎc하c한ei한scㄱc그c글"));
    // Commit and new preedit in one event: the commit first.
    r.Log.clear();
    QInputMethodEvent both(QStringLiteral("ㄴ"), {});
    both.setCommitString(QStringLiteral("글"));
    ic.InputMethod(both);
    // The commit is logged before the change to the new preedit. Composition stays open, so no end
    // or start message appears between them.
    QCOMPARE(r.Log, QStringLiteral("i글cㄴ"));
}

void TestHangulInput::systemInputMethodTypesIntoControl()
{
    // Built-in composing is not requested here, so the preedit and commit events sent to the
    // widget are what type.
    TPracticeFixture t(QStringLiteral("한글"));
    for (const char16_t* p : {u"ㅎ", u"하", u"한", u""})
        QApplication::sendEvent(&t.C, Preedit(QString::fromUtf16(p)).get());
    QApplication::sendEvent(&t.C, Commit(QStringLiteral("한")).get());
    for (const char16_t* p : {u"ㄱ", u"그", u"글"})
        QApplication::sendEvent(&t.C, Preedit(QString::fromUtf16(p)).get());
    QCOMPARE(t.Typed(), QStringLiteral("한"));
    QVERIFY(t.C.IsComposing());
    // The composing syllable 글 is the one shown by the last preedit, and being correct it sounds
    // no error while the check is on.
    QCOMPARE(t.C.ComposingChar(), u'글');
    QCOMPARE(t.Errors, 0);
}

void TestHangulInput::focusLossCommitsOwnComposition()
{
    TFocusWindow w(QStringLiteral("한글"));
    QVERIFY(w.Show());
    TSentencePractice* c = w.C;
    QLineEdit* other = w.Other;
    // The keys reach the control through its widget, which composes them itself: 한 is committed
    // and 글 is still composing.
    QTest::keyClicks(c, QStringLiteral("gksrmf"));
    QCOMPARE(c->Sentences()[0]->typed, QStringLiteral("한"));
    other->setFocus();
    // Polled, because the focus change can arrive through the event loop after setFocus returns.
    QTRY_VERIFY(other->hasFocus());
    // Losing the focus commits the composing 글 into the control.
    QCOMPARE(c->Sentences()[0]->typed, QStringLiteral("한글"));
    QVERIFY(!c->IsComposing());
    // The committed syllable does not reach the widget that gains the focus.
    QVERIFY(other->text().isEmpty());
    c->setFocus();
    QTRY_VERIFY(c->hasFocus());
    // Gaining the focus again adds nothing to what is typed.
    QCOMPARE(c->Sentences()[0]->typed, QStringLiteral("한글"));
}

void TestHangulInput::focusLossWithSystemPreeditKeepsIt()
{
    TRecorder r;
    TInputContext ic(r);
    ic.FocusIn();
    // A system preedit shown at focus-out is committed (i하) and ended, not dropped, so the text on
    // screen is kept.
    ic.InputMethod(*Preedit(QStringLiteral("하")));
    ic.FocusOut();
    QCOMPARE(r.Log, QStringLiteral("sc하i하e"));
    QVERIFY(!ic.IsComposing());
}

// ibus commits the syllable to the control losing the focus and may deliver the same commit to the
// control that gains it.
void TestHangulInput::repeatedCommitAfterFocusInIgnored()
{
    TRecorder a, b;
    TInputContext first(a), second(b);
    first.FocusIn();
    first.InputMethod(*Preedit(QStringLiteral("한")));
    // The commit arrives while the first context still has the focus, so it is typed there and the
    // focus-out only ends composition.
    first.InputMethod(*Commit(QStringLiteral("한"))); // before the focus-out
    first.FocusOut();
    second.FocusIn();
    // The same text committed right after focus-in, with no preedit before it, is ignored. This is
    // why b's log stays empty.
    second.InputMethod(*Commit(QStringLiteral("한")));
    QCOMPARE(a.Log, QStringLiteral("sc한i한e"));
    QCOMPARE(b.Log, QString());
    // Typing goes on normally in the new control.
    second.InputMethod(*Preedit(QStringLiteral("ㄱ")));
    second.InputMethod(*Preedit(QString()));
    second.InputMethod(*Commit(QStringLiteral("ㄱ")));
    // The empty preedit ends composition, and the commit that follows is typed as usual.
    QCOMPARE(b.Log, QStringLiteral("scㄱeiㄱ"));
}

void TestHangulInput::systemCommitEchoes_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("logA");
    QTest::addColumn<QString>("logB");
    // Steps on two contexts A and B (upper case: B): f/F focus in, o/O focus out, pX preedit X, cX commit X,
    // z an event with neither, ! Complete(). The sequences are what ibus-hangul sends; after a commit that
    // was asked for (a focus change, Complete) it sends the same commit once more from its reset.
    QTest::newRow("complete, then the echo") << "f pㅎ p하 p한 ! z c한 z"
                                             << "scㅎc하c한i한e"
                                             << "";
    QTest::newRow("click into the other control") << "f pㄱ p가 c가 o F Z C가 Z"
                                                  << "scㄱc가i가e"
                                                  << "";
    QTest::newRow("and back again") << "f pㄱ p가 c가 o F Z C가 Z Pㄴ P나 C나 O f z c나 z"
                                    << "scㄱc가i가e"
                                    << "scㄴc나i나e";
    QTest::newRow("ordinary commit after focus-in is typed") << "f pㅎ p하 p한 z c한"
                                                             << "scㅎc하c한ei한"
                                                             << "";
    QTest::newRow("no echo: typing goes on") << "f p가 ! pㄴ p나 z c나"
                                             << "sc가i가escㄴc나ei나"
                                             << "";
}

void TestHangulInput::systemCommitEchoes()
{
    QFETCH(QString, script);
    TRecorder a, b;
    TInputContext first(a), second(b);
    for (const QString& step : script.split(u' ')) {
        // '!' has no case, so Complete is always applied to context A.
        const bool onB = step[0].isUpper();
        TInputContext& ic = onB ? second : first;
        // Steps are split on blanks, so step text cannot contain a blank.
        const QString text = step.mid(1);
        switch (step[0].toLower().unicode()) {
        case u'f':
            ic.FocusIn();
            break;
        case u'o':
            ic.FocusOut();
            break;
        case u'p':
            ic.InputMethod(*Preedit(text));
            break;
        case u'c':
            ic.InputMethod(*Commit(text));
            break;
        case u'z':
            ic.InputMethod(QInputMethodEvent());
            break;
        case u'!':
            ic.Complete();
            break;
        }
    }
    QTEST(a.Log, "logA");
    QTEST(b.Log, "logB");
}

void TestHangulInput::completeCommitsWhatIsComposed()
{
    TRecorder r;
    TInputContext ic(r);
    ic.SetConversionMode(IME_CMODE_NATIVE);
    Press(ic, QStringLiteral("gks"));
    r.Log.clear();
    // Complete commits the composing 한 and ends the composition.
    ic.Complete();
    QCOMPARE(r.Log, QStringLiteral("i한e"));
    // With nothing composing, a second Complete reports nothing.
    ic.Complete();
    QCOMPARE(r.Log, QStringLiteral("i한e"));
    Press(ic, QStringLiteral("r"));
    // After Complete, the next key starts a new composition with s instead of continuing 한.
    QCOMPARE(r.Log, QStringLiteral("i한escㄱ"));
}

// The same through two controls of one window whose focus moves while a syllable is composed.
void TestHangulInput::clickIntoOtherControlTypesOnce()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* a = new TSentencePractice;
    auto* b = new TSentencePractice;
    layout->addWidget(a);
    layout->addWidget(b);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    a->setFocus();
    QTRY_VERIFY(a->hasFocus());
    // No problem is set on either control. What is typed is still recorded in sentence 0.
    QApplication::sendEvent(a, Preedit(QStringLiteral("우")).get());
    QApplication::sendEvent(a, Commit(QStringLiteral("우")).get());
    QTest::mouseClick(b, Qt::LeftButton);
    QTRY_VERIFY(b->hasFocus());
    // The second commit of 우, arriving at b just after the focus moved, is ignored, so 우 is typed
    // only once, in a.
    QApplication::sendEvent(b, Commit(QStringLiteral("우")).get());
    QCOMPARE(a->Sentences()[0]->typed, QStringLiteral("우"));
    QCOMPARE(b->Sentences()[0]->typed, QString());
    // A commit that follows a preedit in b is typed normally.
    QApplication::sendEvent(b, Preedit(QStringLiteral("ㄹ")).get());
    QApplication::sendEvent(b, Preedit(QStringLiteral("리")).get());
    QApplication::sendEvent(b, Commit(QStringLiteral("리")).get());
    QCOMPARE(b->Sentences()[0]->typed, QStringLiteral("리"));
}

// The key that ends a set also begins the next syllable; a handler that takes the focus (as a message
// box does) must not end the set a second time from inside the first end, nor lose that syllable.
void TestHangulInput::focusTakenByEndHandler()
{
    TFocusWindow w(QStringLiteral("가"));
    QVERIFY(w.Show());
    TSentencePractice* c = w.C;
    QLineEdit* other = w.Other;
    int ended = 0;
    // The handler counts its calls, moves the focus to the line edit and gives the control a new
    // problem. The focus loss happens while the control is still inside its own end.
    c->SetOnTypingEnded([&](QObject*) {
        ++ended;
        other->setFocus();
        c->SetProblem(0, QStringLiteral("나다라"));
    });
    // 가 fills the line; 나 ends the set as 다 begins.
    QTest::keyClicks(c, QStringLiteral("rkskek"));
    // Despite the focus change made from within the handler, the set ends only once.
    QCOMPARE(ended, 1);
    QTRY_VERIFY(other->hasFocus());
    // The new problem's line holds 나 and also 다, which the focus loss committed. The line edit
    // receives nothing.
    QCOMPARE(c->Sentences()[0]->typed, QStringLiteral("나다"));
    QVERIFY(!c->IsComposing());
    QVERIFY(other->text().isEmpty());
}

void TestHangulInput::focusLostWhileCommitting_data()
{
    QTest::addColumn<bool>("system");
    QTest::addColumn<QString>("log");
    // The focus goes while the first character is committed; everything is committed once, in order.
    QTest::newRow("own composer") << false << "scㄱc가c간i가c나i나e";
    // A system preedit is committed once, followed by the end.
    QTest::newRow("system commit of the shown preedit") << true << "sc가i가e";
}

void TestHangulInput::focusLostWhileCommitting()
{
    QFETCH(bool, system);
    TRecorder r;
    TInputContext ic(r);
    ic.SetConversionMode(IME_CMODE_NATIVE);
    ic.FocusIn();
    r.Log.clear();
    // The hook fires during the first ImeChar, so FocusOut runs in the middle of a commit.
    r.OnChar = [&] { ic.FocusOut(); };
    if (system) {
        ic.InputMethod(*Preedit(QStringLiteral("가")));
        ic.InputMethod(*Commit(QStringLiteral("가")));
    } else {
        Press(ic, QStringLiteral("rksk"));
    }
    QTEST(r.Log, "log");
    // Whichever path ran, nothing is left composing after the nested focus-out.
    QVERIFY(!ic.IsComposing());
}

void TestHangulInput::widgetTypesHangulFromKeys()
{
    TSentencePractice c;
    c.SetSentenceCount(1);
    c.SetProblem(0, QStringLiteral("한글"));
    c.SetCheckComposingChar(true);
    c.SetTypingLang(tlNative);
    int errors = 0;
    c.SetOnTypingError([&](QObject*) { ++errors; });
    // The clicks go through the widget's key handling into the composer: 한 is committed and 글 is
    // still composing.
    QTest::keyClicks(&c, QStringLiteral("gksrmf"));
    QCOMPARE(c.Sentences()[0]->typed, QStringLiteral("한"));
    QCOMPARE(c.ComposingChar(), u'글');
    // The widget's input context commits the composing 글, which is correct, so no error sounds.
    c.InputContext().Complete();
    QCOMPARE(c.Sentences()[0]->typed, QStringLiteral("한글"));
    QCOMPARE(errors, 0);
    // The Hangul key switches to English.
    QKeyEvent hangul(QEvent::KeyPress, Qt::Key_Hangul, Qt::NoModifier);
    // The control starts native here, so the Hangul key switches it to English.
    QApplication::sendEvent(&c, &hangul);
    QCOMPARE(c.TypingLang(), tlEng);
}

void TestHangulInput::virtualKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("vkEx");
    // A nonzero scan code decides the letter: this row's key is Qt::Key_Q and its text is "a", yet
    // the result is 'A'.
    QTest::newRow("letter by keycode") << int(Qt::Key_Q) << "a" << 0 << 38 << int('A') << int('A');
    QTest::newRow("letter by qt key") << int(Qt::Key_G) << "g" << 0 << 0 << int('G') << int('G');
    // A shifted symbol maps to its unshifted key, so '!' gives the key of '1'.
    QTest::newRow("shifted digit") << int(Qt::Key_Exclam) << "!" << int(Qt::ShiftModifier) << 0 << int('1') << int('1');
    QTest::newRow("shifted symbol") << int(Qt::Key_Question) << "?" << int(Qt::ShiftModifier) << 0 << int(VK_OEM_2)
                                    << int(VK_OEM_2);
    // The keypad modifier turns the digit into its numpad key, VK_NUMPAD0 + 5.
    QTest::newRow("keypad digit") << int(Qt::Key_5) << "5" << int(Qt::KeypadModifier) << 0 << int(VK_NUMPAD0 + 5)
                                  << int(VK_NUMPAD0 + 5);
    // The plain lookup gives the generic shift key, and the Ex lookup tells right from left by
    // scan code 62.
    QTest::newRow("right shift") << int(Qt::Key_Shift) << "" << 0 << 62 << int(VK_SHIFT) << int(VK_RSHIFT);
    QTest::newRow("right alt") << int(Qt::Key_Alt) << "" << 0 << 108 << int(VK_MENU) << int(VK_RMENU);
    // Here scan code 108 comes with Qt::Key_Hangul and gives VK_HANGUL, not the Right Alt key that
    // 108 gives with Qt::Key_Alt.
    QTest::newRow("hangul key") << int(Qt::Key_Hangul) << "" << 0 << 108 << int(VK_HANGUL) << int(VK_HANGUL);
    QTest::newRow("escape") << int(Qt::Key_Escape) << "" << 0 << 0 << int(VK_ESCAPE) << int(VK_ESCAPE);
    QTest::newRow("space by keycode") << int(Qt::Key_Space) << " " << 0 << 65 << int(VK_SPACE) << int(VK_SPACE);
    // A key with no mapping gives VK_UNKNOWN.
    QTest::newRow("unknown") << int(Qt::Key_Launch0) << "" << 0 << 0 << int(VK_UNKNOWN) << int(VK_UNKNOWN);
}

void TestHangulInput::virtualKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(int, scanCode);
    // Modifiers are stored as an int column and converted back here. Native virtual key and native
    // modifiers are zero.
    const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(scanCode), 0, 0, text);
    QTEST(VirtualKeyOf(e), "vk");
    QTEST(VirtualKeyExOf(e), "vkEx");
    // Every row, including the unknown key, must give a nonzero key, so VK_UNKNOWN is not zero.
    QVERIFY(VirtualKeyOf(e) != 0);
}

// QTEST_MAIN creates the application object the widgets need. The moc include that follows is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHangulInput)
#include "tst_hangulinput.moc"
