#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/PracticeWindows.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace {
QString gTitle;
const char* const kMayBeShownAgain = "vornixMayBeShownAgain";
const char* const kShowingAgain = "vornixShowingAgain";
} // namespace

void MarkMayBeShownAgain(QWidget* modal)
{
    modal->setProperty(kMayBeShownAgain, true);
}

bool ShowingAgain(const QWidget* window)
{
    return window->property(kShowingAgain).toBool();
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("vornix")); // the data folder: ~/.local/share/vornix
    setDesktopFileName(QStringLiteral("org.example.Vornix"));
    InstallFontSubstitutions();
    installEventFilter(new TModalKeeper(this, OnWayland()));
    InstallQtTranslation();
}

bool TApplication::InstallQtTranslation()
{
    // The program speaks Korean on any system locale, and so do Qt's own dialogs and buttons; they write
    // dates and file types as Korean does too.
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    static QPointer<QTranslator> translator; // it goes with the application
    if (translator) return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

TModalKeeper::TModalKeeper(QObject* parent, bool showAgain) : QObject(parent), FShowAgain(showAgain)
{
    Activate = [](QWidget* modal) {
        modal->raise();
        modal->activateWindow();
    };
}

void TApplication::EndProcessWithin(int limitMs, int status)
{
#ifdef __SANITIZE_ADDRESS__
    // The leak check runs at exit, after the teardown, and may take longer than the limit: a sanitized build
    // lets it finish once the teardown is over (exit handlers run last registered first).
    static std::atomic<bool> tornDown{false};
    std::atexit([] { tornDown = true; });
#endif
    std::thread([limitMs, status] {
        std::this_thread::sleep_for(std::chrono::milliseconds(limitMs));
#ifdef __SANITIZE_ADDRESS__
        if (tornDown) return;
#endif
        _exit(status);
    }).detach();
}

bool TApplication::OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QWidget* TModalKeeper::KeptAbove(QWidget* activated)
{
    // Across windows: QWidget::isAncestorOf stops at a window's edge.
    const auto owns = [](const QWidget* owner, const QWidget* w) {
        while (w && w != owner)
            w = w->parentWidget();
        return w != nullptr;
    };
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (owns(modal, activated)) return nullptr;
        // A window-modal dialog blocks only its own windows.
        if (modal->windowModality() != Qt::ApplicationModal && !owns(activated, modal)) return nullptr;
        return modal;
    }
    // The menu is inert while a practice window is open, and the practice window is what the learner works in.
    QWidget* practice = TPracticeWindows::Instance().Open();
    if (practice && practice != activated && practice->isVisible() && practice->parentWidget() == activated)
        return practice;
    return nullptr;
}

bool TModalKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::Show && type != QEvent::Hide) return false;
    if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (type != QEvent::WindowActivate) {
        if (window == FActiveSinceShown) FActiveSinceShown = nullptr;
        return false;
    }
    QWidget* above = KeptAbove(window);
    if (!above) {
        FActiveSinceShown = window;
        return false;
    }
    if (above != FActiveSinceShown) return false;
    const bool mayShowAgain = FShowAgain && (!above->isModal() || above->property(kMayBeShownAgain).toBool());
    // Later, not inside the activation that is being handled.
    QTimer::singleShot(0, above, [this, mayShowAgain, above = QPointer<QWidget>(above)] {
        if (!above || !above->isVisible()) return;
        Activate(above);
        if (!mayShowAgain) return;
        // The hide itself may hand the activation to the blocked window, late: that one is no new click.
        if (above == FShownAgainWindow && FShownAgain.isValid() && FShownAgain.elapsed() < 1000) return;
        QTimer::singleShot(ShowAgainAfterMs, above, [this, above] {
            if (above) ShowAgain(above);
        });
    });
    return false;
}

void TModalKeeper::ShowAgain(QWidget* above)
{
    // Even when the window has the keys again it may be under the window clicked: nothing tells, so it is
    // shown again whenever it is still the one to keep above.
    if (!above->isVisible()) return;
    if (above->isModal() ? QApplication::activeModalWidget() != above : TPracticeWindows::Instance().Open() != above)
        return;
    FShownAgain.start();
    FShownAgainWindow = above;
    above->setProperty(kShowingAgain, true);
    const QPoint at = above->pos();
    above->hide();
    above->move(at);
    above->show();
    above->setProperty(kShowingAgain, false);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EIniFileException& e) {
        ShowFileProblem(e.Message());
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error."));
    }
    return true;
}

QString TApplication::Title()
{
    return gTitle;
}

void TApplication::SetTitle(const QString& title)
{
    gTitle = title;
}

namespace {
QString Sentence(const QString& message)
{
    QString text = message.trimmed();
    if (!text.isEmpty() && !text.endsWith(u'.') && !text.endsWith(u'!') && !text.endsWith(u'?')) text += u'.';
    return text;
}
} // namespace

void TApplication::ShowException(const QString& message)
{
    MessageBox(nullptr, Sentence(message), gTitle, MB_OK | MB_ICONERROR);
}

void TApplication::ShowFileProblem(const QString& message, QWidget* owner)
{
    MessageBox(owner, Sentence(message), gTitle, MB_OK | MB_ICONWARNING);
}

void TApplication::InstallFontSubstitutions()
{
    const QString coding = QStringLiteral("NanumGothicCoding");
    const QString gothic = QStringLiteral("NanumGothic");
    const QString myeongjo = QStringLiteral("NanumMyeongjo");
    const QString sans = QStringLiteral("DejaVu Sans");
    const struct
    {
        const char16_t* Name;
        const QString& Substitute;
    } table[] = {
        {u"굴림체", coding}, {u"돋움체", coding}, {u"바탕체", coding}, {u"굴림", gothic},        {u"돋움", gothic},
        {u"바탕", myeongjo}, {u"궁서", myeongjo}, {u"Tahoma", sans},   {u"MS Sans Serif", sans}, {u"Arial", sans},
    };
    for (const auto& entry : table) {
        const QString name = QString::fromUtf16(entry.Name);
        if (!QFont::substitutes(name).contains(entry.Substitute, Qt::CaseInsensitive))
            QFont::insertSubstitution(name, entry.Substitute);
    }
}
