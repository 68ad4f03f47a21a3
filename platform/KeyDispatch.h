#pragma once
// Key events the way the platform delivers them to a window or control, in one place:
// - FireKey runs a key handler with the virtual-key code and shift state; a handler that sets a key to 0
//   takes it, and a handler may destroy the control it was fired for.
// - AskRealKeyReleases asks the X server, while a window that acts on releases is active, to send no
//   release while a key repeats.

#include "platform/Controls.h"
#include "platform/KeyRepeat.h"

#include <QKeyEvent>
#include <functional>

class QObject;

enum class TKeyOutcome {
    Pass,  // the key goes on (to the input context, the control's own handling)
    Taken, // the handler set the key to 0
    Gone,  // the handler destroyed the receiver
};

// Fires `handler` (when set) for `sender` with `key`, which the handler may change; `receiver` is the
// object whose end means Gone (usually the sender).
TKeyOutcome FireKey(const TKeyEvent& handler, QObject* sender, uint16_t& key, TShiftState shift,
                    QObject* receiver = nullptr);
// The same for a key event: its virtual-key code and the shift state at the event.
TKeyOutcome FireKey(const TKeyEvent& handler, QObject* sender, const QKeyEvent& event);

// Under X11: while `on`, the X server sends a key held down as presses alone and one release when it is let
// go (the keyboard extension's detectable auto-repeat, a flag of the program's connection). A window asks
// when it becomes active and withdraws when it is no longer; a withdrawal by a window that is not the last
// to ask does nothing. Elsewhere (Wayland, offscreen, a server without the extension) nothing happens.
void AskRealKeyReleases(const void* window, bool on);
