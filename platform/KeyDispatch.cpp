#include "platform/KeyDispatch.h"

#include "platform/VirtualKeys.h"

#include <QGuiApplication>
#include <QPointer>

#include <xcb/xcb.h>
// The header names a member "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

TKeyOutcome FireKey(const TKeyEvent& handler, QObject* sender, uint16_t& key, TShiftState shift, QObject* receiver)
{
    if (!handler) return TKeyOutcome::Pass;
    QPointer<QObject> alive(receiver ? receiver : sender);
    const uint16_t before = key;
    // A copy: the handler may replace itself, or destroy its owner, while it runs.
    const TKeyEvent run = handler;
    run(sender, key, shift);
    if (!alive) return TKeyOutcome::Gone;
    return before != 0 && key == 0 ? TKeyOutcome::Taken : TKeyOutcome::Pass;
}

TKeyOutcome FireKey(const TKeyEvent& handler, QObject* sender, const QKeyEvent& event)
{
    uint16_t key = uint16_t(VirtualKeyOf(event));
    return FireKey(handler, sender, key, TControl::ShiftOf(event.modifiers(), Qt::NoButton));
}

void AskRealKeyReleases(const void* window, bool on)
{
    static const void* asker = nullptr;
    if (!on && window != asker) return;
    asker = on ? window : nullptr;
    // The offscreen platform answers for X11 too, without a connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xkb || !xkb->present) return;
    // Qt has begun its use of the extension on this connection; the answer is not waited for.
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const xcb_xkb_per_client_flags_cookie_t cookie =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, on ? flag : 0, 0, 0, 0);
    xcb_discard_reply(connection, cookie.sequence);
    xcb_flush(connection);
}
