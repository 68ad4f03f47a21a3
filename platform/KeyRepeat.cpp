/*
 * Tells real key events from repeats. A key is its Qt key with its native scan code. Press
 * compares a press with the release just before it, and Release keeps the keys released since they
 * last really went down.
 */
#include "platform/KeyRepeat.h"

#include <QKeyEvent>

#include <algorithm>

TKeyRepeats::TKey TKeyRepeats::KeyOf(const QKeyEvent& event)
{
    return {event.key(), event.nativeScanCode()};
}

bool TKeyRepeats::Press(const QKeyEvent& press)
{
    const TKey key = KeyOf(press);
    // Only the window system stamps its events; a press made in the program (time 0) is always new.
    const bool repeat = press.isAutoRepeat() || (FHasLastRelease && press.timestamp() != 0 && FLastRelease == key &&
                                                 press.timestamp() == FLastReleaseTime);
    // Only the event right after a release may pair with it.
    FHasLastRelease = false;
    // A real press forgets the earlier release, so the next one counts as Up.
    if (!repeat) FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), key), FReleased.end());
    return repeat;
}

TKeyRelease TKeyRepeats::Release(const QKeyEvent& release)
{
    const TKey key = KeyOf(release);
    FHasLastRelease = true;
    FLastRelease = key;
    FLastReleaseTime = release.timestamp();
    if (release.isAutoRepeat()) return TKeyRelease::Repeat;
    // Released before with no real press since.
    if (std::find(FReleased.begin(), FReleased.end(), key) != FReleased.end()) return TKeyRelease::Again;
    FReleased.push_back(key);
    return TKeyRelease::Up;
}
