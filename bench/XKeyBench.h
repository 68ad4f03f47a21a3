#pragma once
// Keys to repainted windows under a real X server: keys go in through the X test extension, as a typist's
// do, in turns into a few boxes (a control or a window), each of its own window. A box's time runs from the
// key event that makes it act (its press, or its release where the key is judged when let go) being sent to
// the end of the work that painted it (painted and handed to the X server). Prints, for each box: median,
// 87th and 95th percentile, maximum, and the share of keys over 20 and 50 ms.
// A trace of the slow keys' work: VORNIX_KEY_TRACE=1.

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QWidget>

#include <X11/Xlib.h>
#include <dlfcn.h>
// Xlib's names that Qt uses too.
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None
#undef Bool
#undef Status
#undef Expose
#undef Unsorted

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace XKeyBench {
constexpr int kMaxKeys = 100000;

inline QElapsedTimer gClock;                  // one clock for both threads
inline std::atomic<qint64> gSentAt[kMaxKeys]; // when key i's acting event was sent, ns
inline std::atomic<int> gSent{0};
inline std::atomic<int> gReceived{0};

struct TBox
{
    const char* Name = "";
    QWidget* Box = nullptr;                     // painted when it shows a key (with its children)
    QEvent::Type Acts = QEvent::KeyPress;       // the key event the box acts on
    std::function<std::vector<KeySym>()> Burst; // the next keys to type (run on the user-interface thread)
    int BurstsPerTurn = 8;
    std::vector<double> Ms;
    std::vector<int> Pending;
    bool Painted = false;
};

// Watches every event on the user-interface thread: the acting key event reaching a box starts a key, the
// end of the outermost event that painted the box ends it.
class TKeyTimes : public QApplication
{
public:
    using QApplication::QApplication;
    std::vector<TBox> Boxes;

    bool notify(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        for (TBox& b : Boxes) {
            const bool inBox = o == b.Box || (o->isWidgetType() && b.Box->isAncestorOf(static_cast<QWidget*>(o)));
            if (!inBox) continue;
            // A key event that a filter sends on again comes through here twice; it counts once.
            if (t == b.Acts && e->spontaneous() && e != FCounted) {
                FCounted = e;
                b.Pending.push_back(gReceived.fetch_add(1));
            }
            if (t == QEvent::Paint && !b.Pending.empty()) b.Painted = true;
        }
        QElapsedTimer took;
        took.start();
        const int depth = FDepth++;
        if (FTrace && depth == 0) FLog.clear();
        const QString what =
            FTrace && t == QEvent::Paint
                ? QStringLiteral(" %1").arg(QDebug::toString(static_cast<QPaintEvent*>(e)->region().boundingRect()))
                : QString();
        const char* className = o->metaObject()->className(); // o may be gone after a deferred delete
        const bool result = QApplication::notify(o, e);
        --FDepth;
        const qint64 ns = took.nsecsElapsed();
        if (FTrace && (t == QEvent::Paint || depth == 0))
            FLog << QStringLiteral("%1%2 ms %3 %4%5")
                        .arg(QString(depth * 2, u' '))
                        .arg(ns / 1e6, 0, 'f', 2)
                        .arg(QString::fromLatin1(className))
                        .arg(int(t))
                        .arg(what);
        if (FTrace && depth == 0 && ns > 10000000) std::fprintf(stderr, "%s\n", qPrintable(FLog.join(u'\n')));
        if (depth == 0) FCounted = nullptr;
        if (depth == 0)
            for (TBox& b : Boxes)
                if (b.Painted) {
                    const qint64 now = gClock.nsecsElapsed();
                    for (int index : b.Pending) {
                        b.Ms.push_back(double(now - gSentAt[index].load()) / 1e6);
                        if (FTrace && b.Ms.back() > 20)
                            std::fprintf(stderr, "key %d to %s: %.1f ms\n", index, b.Name, b.Ms.back());
                    }
                    b.Pending.clear();
                    b.Painted = false;
                }
        return result;
    }

private:
    const bool FTrace = qEnvironmentVariableIntValue("VORNIX_KEY_TRACE") == 1;
    int FDepth = 0;
    const QEvent* FCounted = nullptr;
    QStringList FLog;
};

// A plain QLineEdit in a window of its own, in the font of the program's boxes, to measure against; a
// blank's release clears it, as the game clears its box.
class TPlainLineEdit : public QObject
{
public:
    TPlainLineEdit()
    {
        Window.setWindowTitle(QStringLiteral("plain line edit"));
        Edit = new QLineEdit(&Window);
        QFont font(QStringLiteral("NanumGothicCoding"));
        font.setPixelSize(16);
        font.setBold(true);
        Edit->setFont(font);
        Edit->setGeometry(10, 10, 144, 28);
        Window.resize(164, 48);
        Window.move(1200, 40);
        Window.show();
        Edit->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) Edit->clear();
        return false;
    }

    QWidget Window;
    QLineEdit* Edit;
};

inline void Print(const char* name, std::vector<double> ms)
{
    if (ms.empty()) {
        std::printf("%-28s no keys\n", name);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms[size_t(double(ms.size() - 1) * q)]; };
    const auto share = [&ms](double over) {
        return 100.0 * double(ms.end() - std::upper_bound(ms.begin(), ms.end(), over)) / double(ms.size());
    };
    std::printf("%-28s n=%5zu  median %6.2f  p87 %6.2f  p95 %6.2f  max %7.1f ms   >20 ms %5.1f %%  >50 ms %5.1f %%\n",
                name, ms.size(), ms[ms.size() / 2], at(0.87), at(0.95), ms.back(), share(20), share(50));
}

// Runs the boxes' turns under the application's event loop, keysPerBox keys each, and prints their figures.
// Needs the xcb platform; returns the exit status.
inline int Run(TKeyTimes& app, int keysPerBox)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "this benchmark needs an X server and the xcb platform (see its script in bench/)\n");
        return 1;
    }
    using TFakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    auto fakeKey = xtest ? reinterpret_cast<TFakeKeyEvent>(dlsym(xtest, "XTestFakeKeyEvent")) : nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!fakeKey || !display) {
        std::fprintf(stderr, "the X test extension (libXtst.so.6) or the display is missing\n");
        return 1;
    }
    keysPerBox = std::clamp(keysPerBox, 10, kMaxKeys / int(app.Boxes.size() + 1));
    std::vector<TBox>& boxes = app.Boxes;

    gClock.start();
    std::atomic<bool> failed{false};
    std::thread sender([&] {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> gap(40, 160), hold(20, 60);
        // Every key must arrive before the next goes, or the times would be paired with the wrong keys.
        const auto arrived = [](int index) {
            for (int waited = 0; gReceived.load() <= index; ++waited) {
                if (waited > 2000) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        };
        const auto send = [&](KeyCode code, QEvent::Type acts) -> bool {
            const int index = gSent.load();
            const auto stamp = [index] {
                gSentAt[index].store(gClock.nsecsElapsed());
                gSent.store(index + 1);
            };
            if (acts == QEvent::KeyPress) stamp();
            fakeKey(display, code, True, CurrentTime);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(hold(random)));
            if (acts == QEvent::KeyRelease) stamp();
            fakeKey(display, code, False, CurrentTime);
            XFlush(display);
            if (!arrived(index)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
            return true;
        };
        std::vector<int> typed(boxes.size(), 0);
        const auto done = [&] {
            return std::all_of(typed.begin(), typed.end(), [&](int n) { return n >= keysPerBox; });
        };
        for (size_t turn = 0; !done() && !failed; ++turn) {
            const size_t box = turn % boxes.size();
            TBox& b = boxes[box];
            if (typed[box] >= keysPerBox) continue;
            XSetInputFocus(display, Window(b.Box->window()->winId()), RevertToParent, CurrentTime);
            XSync(display, False);
            QMetaObject::invokeMethod(
                b.Box,
                [w = b.Box] {
                    w->activateWindow();
                    w->setFocus();
                },
                Qt::BlockingQueuedConnection);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (int n = 0; n < b.BurstsPerTurn && typed[box] < keysPerBox && !failed; ++n) {
                std::vector<KeySym> keys;
                QMetaObject::invokeMethod(
                    b.Box, [&] { keys = b.Burst(); }, Qt::BlockingQueuedConnection);
                for (KeySym key : keys) {
                    if (!send(XKeysymToKeycode(display, key), b.Acts)) {
                        failed = true;
                        break;
                    }
                    ++typed[box];
                }
            }
        }
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    app.exec();
    sender.join();
    if (failed) std::fprintf(stderr, "a key did not arrive: the run is cut short\n");
    for (const TBox& b : boxes)
        Print(b.Name, b.Ms);
    XCloseDisplay(display);
    return failed ? 1 : 0;
}
} // namespace XKeyBench
