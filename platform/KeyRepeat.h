#pragma once
// A key held down is released once. Qt marks the repeats it makes itself (Wayland) and, under X11, a
// repeat whose press has already reached it when the release is read; on a busy machine the press can come
// a moment later, and the release arrives unmarked. Such a repeat has the time stamp of the press that
// follows it, which tells it afterwards. A window that acts on releases asks the X server for none while a
// key repeats (AskRealKeyReleases); where the server cannot be asked, the first release of a hold counts
// at once and any more releases of that hold do not. No release waits for anything.

#include <QtGlobal>

#include <cstdint>
#include <vector>

class QKeyEvent;

enum class TKeyRelease : uint8_t {
    Up,     // the key's first release since it went down
    Repeat, // marked as the key repeating: it is still down
    Again,  // a hold that was released once already: an unmarked repeat, or the end of the hold
};

class TKeyRepeats
{
public:
    // Every press, before it is handled: true when it shows itself a repeat (marked, or at the time stamp of
    // the key's release just before it).
    bool Press(const QKeyEvent& press);
    // Every release, before it is handled.
    TKeyRelease Release(const QKeyEvent& release);

private:
    struct TKey
    {
        int Key;
        quint32 ScanCode;
        bool operator==(const TKey& other) const { return Key == other.Key && ScanCode == other.ScanCode; }
    };
    static TKey KeyOf(const QKeyEvent& event);

    // The last event's release, while it was the last event: a press at its time stamp repeats it.
    bool FHasLastRelease = false;
    TKey FLastRelease{};
    quint64 FLastReleaseTime = 0;
    // Keys released since they last went down for real.
    std::vector<TKey> FReleased;
};
