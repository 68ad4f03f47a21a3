#pragma once
// The application object: the program's title, the font substitutions for the Korean and Windows
// font names the program stores, and the default handler that shows a failure in a message box
// instead of letting it cross the event loop.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>

// Brings the modal window back to the front when a window it blocks is activated, and the open practice window
// when the main menu it blocks is: a compositor that does not keep a window above its owner would otherwise
// leave it hidden under a window that takes no input.
// Under Wayland a program cannot raise its own window, and sway, for one, turns the activation asked for into
// an urgency hint, or gives the window the keys but leaves it under the window clicked. There the window is
// shown again (a modal window only when its run outlives a hide, MarkMayBeShownAgain), which maps it anew, on
// top and focused.
// Only a click counts: the window kept above must have had the activation since it was last shown. A blocked
// window activated before then is the compositor handing on the focus of a window that closed (one modal
// window following another), and the new window gets the activation by itself.
class TModalKeeper : public QObject
{
    Q_OBJECT
public:
    // showAgain: on Wayland, where a program cannot raise its own window.
    explicit TModalKeeper(QObject* parent, bool showAgain);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // How a window is asked to the front; tests put a window system that refuses in its place.
    std::function<void(QWidget*)> Activate;
    // Time for the compositor to finish with the click before the window is shown again.
    int ShowAgainAfterMs = 300;

private:
    // The window to keep above the activated one: the modal window that blocks it, or the practice window
    // that blocks the menu.
    static QWidget* KeptAbove(QWidget* activated);
    void ShowAgain(QWidget* above);
    const bool FShowAgain;
    QElapsedTimer FShownAgain;
    QPointer<QWidget> FShownAgainWindow;
    QPointer<QWidget> FActiveSinceShown;
};

// The window's modal run goes on when it is hidden (its own loop, not QDialog::exec), so it may be shown again.
void MarkMayBeShownAgain(QWidget* modal);
// True while the keeper hides and shows a modal window again: it is the same run, not an end and a new start.
bool ShowingAgain(const QWidget* window);

class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Under Wayland: a program neither learns nor sets where its windows are, nor raises them.
    static bool OnWayland();
    // Ends the process with status once limitMs have passed, whatever it is doing then. For the teardown after
    // everything is saved: Qt 6.4's Wayland teardown now and then waits forever for its event thread (the
    // thread stops without cancelling a read the main thread had prepared for it, so its other event thread
    // waits in wl_display_read_events for that read). A sanitized build ends it only while the teardown lasts:
    // the leak check at exit is never cut short.
    static void EndProcessWithin(int limitMs, int status);
    static QString Title();
    static void SetTitle(const QString& title);
    // Shows a failure's message as the default handler does; also for code outside the event loop.
    static void ShowException(const QString& message);
    // Shows why a file the program keeps ("Zavlin.ini", "cscore.dat") was not read or not saved: one box with
    // the title and a warning icon everywhere, since the program goes on. The default handler shows an
    // EIniFileException so too.
    static void ShowFileProblem(const QString& message, QWidget* owner = nullptr);
    // Installs the substitution table; safe to call more than once.
    static void InstallFontSubstitutions();
    // Makes Korean the locale of Qt's stock dialogs and loads Qt's Korean translation for them and its
    // buttons; false when the translation is not installed (package qt6-translations-l10n), and the
    // dialogs' words stay English.
    static bool InstallQtTranslation();
};
