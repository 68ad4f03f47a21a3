// A sound player module for tests, loaded in place of the program's (SetSoundModule): it records what it is
// asked, and can be made to load slowly or to never return from a call, as the real one does inside the
// audio library when the sound server hangs.
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {
// The audio library under the player. Its lock is held through every call, as an audio library holds its main
// loop's lock; like that library it cannot be torn down by the exit handlers with a call inside it, nor while
// connected to a sound server, whose thread then races the teardown (here always, there now and then).
struct TLibrary
{
    std::mutex Mutex;
    std::atomic<bool> Connected{false};
    ~TLibrary()
    {
        const char* fault = !Mutex.try_lock() ? "a call is inside it" : Connected ? "it is connected" : nullptr;
        if (fault) {
            std::fprintf(stderr, "sound module stand-in: torn down while %s\n", fault);
            std::abort();
        }
        Mutex.unlock();
        std::fputs("sound module stand-in: torn down\n", stdout);
        std::fflush(stdout);
    }
} gLibrary;

// Never destroyed: a call that never returns waits on it.
struct TState
{
    std::mutex Mutex;
    std::condition_variable Changed;
    bool HoldLoading = false, BlockPlaying = false, HasDevice = false, Inside = false;
    QStringList Calls;
};
TState& State()
{
    static TState* state = new TState;
    return *state;
}

[[noreturn]] void NeverReturn()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
} // namespace

// Whether it found an audio output.
extern "C" Q_DECL_EXPORT bool VornixPrepareSound()
{
    std::lock_guard<std::mutex> library(gLibrary.Mutex);
    TState& s = State();
    std::unique_lock<std::mutex> lock(s.Mutex);
    s.Inside = true;
    s.Changed.notify_all();
    s.Changed.wait(lock, [&] { return !s.HoldLoading; });
    s.Inside = false;
    gLibrary.Connected = s.HasDevice;
    return s.HasDevice;
}

extern "C" Q_DECL_EXPORT void VornixPlaySound(const QString& name, QString* started)
{
    std::lock_guard<std::mutex> library(gLibrary.Mutex);
    TState& s = State();
    std::unique_lock<std::mutex> lock(s.Mutex);
    s.Calls << name;
    s.Changed.notify_all();
    if (s.BlockPlaying) {
        s.Inside = true;
        s.Changed.notify_all();
        lock.unlock();
        NeverReturn();
    }
    *started = name;
}

extern "C" Q_DECL_EXPORT void VornixStopSound()
{
    std::lock_guard<std::mutex> library(gLibrary.Mutex);
    TState& s = State();
    std::lock_guard<std::mutex> lock(s.Mutex);
    s.Calls << QStringLiteral("stop");
    s.Changed.notify_all();
}

// The tests' side.

// While held, loading waits; releasing it lets a waiting load finish.
extern "C" Q_DECL_EXPORT void StandInHoldLoading(bool hold)
{
    TState& s = State();
    std::lock_guard<std::mutex> lock(s.Mutex);
    s.HoldLoading = hold;
    s.Changed.notify_all();
}

// The next load finds an audio output.
extern "C" Q_DECL_EXPORT void StandInHasDevice()
{
    TState& s = State();
    std::lock_guard<std::mutex> lock(s.Mutex);
    s.HasDevice = true;
}

// From now on a sound's call never returns.
extern "C" Q_DECL_EXPORT void StandInBlockPlaying()
{
    TState& s = State();
    std::lock_guard<std::mutex> lock(s.Mutex);
    s.BlockPlaying = true;
}

// Waits up to ten seconds until at least `count` calls were made, or a call is held inside the module
// (count 0); returns the calls so far ("stop" for a stop).
extern "C" Q_DECL_EXPORT QStringList StandInWaitForCalls(int count)
{
    TState& s = State();
    std::unique_lock<std::mutex> lock(s.Mutex);
    s.Changed.wait_for(lock, std::chrono::seconds(10), [&] { return count > 0 ? s.Calls.size() >= count : s.Inside; });
    return s.Calls;
}

extern "C" Q_DECL_EXPORT bool StandInHeldInside()
{
    TState& s = State();
    std::lock_guard<std::mutex> lock(s.Mutex);
    return s.Inside;
}
