#include "platform/Sound.h"

#include "platform/ProgramPath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QThread>
#include <QtDebug>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
TSoundHook gSoundHook;
QString gSoundModule;
int gExitStatus = 0;

// The player module (see platform/sound/SoundPlayer.cpp) lives on a thread of its own: loading Qt
// Multimedia and opening the audio device take from tens to hundreds of milliseconds, and its sound
// effects belong to the thread that plays them. The user-interface thread only posts requests to it.
class TSoundThread
{
public:
    static TSoundThread& Instance()
    {
        static TSoundThread thread;
        return thread;
    }

    void Start()
    {
        if (FThread || FFinished || !QCoreApplication::instance()) return;
        if (!gSoundModule.isEmpty()) {
            FModules = {gSoundModule};
        } else {
            // Beside the program; tests run from a folder below the build folder, which holds it.
            for (const QString& folder : {ExecutableFolder(), QStringLiteral(VORNIX_SOUND_MODULE_DIR "/")})
                FModules << folder + QStringLiteral("libvornix_sound.so");
        }
        FThread = new QThread;
        FThread->setObjectName(QStringLiteral("sound"));
        FWorker = new QObject;
        FWorker->moveToThread(FThread);
        QMetaObject::invokeMethod(
            FWorker, [this] { Load(); }, Qt::QueuedConnection);
        FThread->start();
        // Programs that do not end it at quit (EndSoundBeforeExit), tests and benchmarks: when the application
        // object goes.
        qAddPostRoutine([] { Instance().Finish(3000); });
    }

    bool Ready() const { return FReady.load(std::memory_order_acquire); }
    bool Connected() const { return FConnected.load(); }

    void Play(const QString& name)
    {
        Post([this, name] {
            QString started;
            FPlay(name, &started);
            QMutexLocker lock(&FReportMutex);
            ++FReport.Asked;
            FReport.Started = started;
        });
    }

    TSoundReport Report()
    {
        QMutexLocker lock(&FReportMutex);
        return FReport;
    }

    void Stop()
    {
        Post([this] { FStop(); });
    }

    // Asks the thread to end and waits up to waitMs for it; false when it did not end (stuck in a call to the
    // audio system, which cannot be interrupted): it is left behind.
    bool Finish(int waitMs)
    {
        if (!FThread) return FEnded;
        FReady.store(false, std::memory_order_release);
        FQuitting.store(true);
        FThread->quit();
        FEnded = FThread->wait(waitMs);
        if (FEnded) {
            delete FWorker;
            delete FThread;
        }
        FWorker = nullptr;
        FThread = nullptr;
        FFinished = true;
        return FEnded;
    }

private:
    // Requests wait on the sound thread behind the loading, in turn. One overtaken by a later request is not
    // made: the later one would cut it at once, so while the player loads only the last request counts.
    template <typename TCall> void Post(TCall call)
    {
        if (!FWorker) return;
        const unsigned number = FLatest.fetch_add(1) + 1;
        QMetaObject::invokeMethod(
            FWorker,
            [this, number, call] {
                if (number == FLatest.load() && !FQuitting.load()) call();
            },
            Qt::QueuedConnection);
    }

    // On the sound thread.
    void Load()
    {
        for (const QString& path : FModules) {
            if (!QFileInfo::exists(path)) continue;
            FLibrary.setFileName(path);
            auto prepare = reinterpret_cast<bool (*)()>(FLibrary.resolve("VornixPrepareSound"));
            auto play = reinterpret_cast<void (*)(const QString&, QString*)>(FLibrary.resolve("VornixPlaySound"));
            auto stop = reinterpret_cast<void (*)()>(FLibrary.resolve("VornixStopSound"));
            if (prepare && play && stop) {
                // The audio device and the sounds, so the first one plays without loading.
                FConnected.store(prepare());
                FPlay = play;
                FStop = stop;
                break;
            }
            qWarning("The sound player %s cannot be loaded: %s", qPrintable(path), qPrintable(FLibrary.errorString()));
        }
        // Without the module the program stays silent, as it does without an audio device.
        if (!FPlay) {
            FPlay = [](const QString&, QString*) {};
            FStop = [] {};
        }
        FReady.store(true, std::memory_order_release);
    }

    QThread* FThread = nullptr;
    QObject* FWorker = nullptr;
    QStringList FModules;
    bool FFinished = false;
    bool FEnded = true;
    std::atomic<bool> FReady{false};
    std::atomic<bool> FQuitting{false};
    std::atomic<bool> FConnected{false}; // the player found an audio output
    std::atomic<unsigned> FLatest{0};
    // Set on the sound thread before FReady, used there only.
    QLibrary FLibrary;
    void (*FPlay)(const QString&, QString* started) = nullptr;
    void (*FStop)() = nullptr;
    QMutex FReportMutex;
    TSoundReport FReport;
};
} // namespace

void PrepareSound()
{
    if (gSoundHook) return; // tests that listen need no player
    TSoundThread::Instance().Start();
}

bool SoundReady()
{
    return TSoundThread::Instance().Ready();
}

void PlaySoundResource(const QString& name)
{
    if (gSoundHook) {
        TSoundHook hook = gSoundHook;
        hook(name);
        return;
    }
    PrepareSound();
    TSoundThread::Instance().Play(name);
}

void StopSound()
{
    if (gSoundHook) return;
    TSoundThread::Instance().Stop();
}

void EndSoundBeforeExit(int status)
{
    TSoundThread& sound = TSoundThread::Instance();
    // An idle thread ends within a millisecond, one busy with a sound a little later. With a device, Qt
    // Multimedia's own teardown among the exit handlers races its PulseAudio thread and crashes now and then.
    if (sound.Finish(500) && !sound.Connected()) return;
    gExitStatus = status;
    std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(gExitStatus);
    });
}

TSoundReport SoundReport()
{
    return TSoundThread::Instance().Report();
}

void SetSoundHook(TSoundHook hook)
{
    gSoundHook = std::move(hook);
}

void SetSoundModule(const QString& path)
{
    gSoundModule = path;
}
