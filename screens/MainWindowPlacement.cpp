/*
 * Sizes and centres the main window inside the screen's free area, decides on each look after
 * showing whether the frame has arrived and the window may be placed again, and picks the client
 * size to keep. PlaceMainWindow gives the first placement; FramePlacing, through
 * MainWindowStillPlaced, decides the later looks; MainWindowSizeToStore feeds WriteMainWindowSize
 * at close.
 */
#include "screens/MainWindowPlacement.h"

#include "engine/SettingsStore.h"

#include <algorithm>

TMainWindowPlacement PlaceMainWindow(const QRect& available, const QMargins& frame, const QSize& minOuter,
                                     const QSize& wantedClient)
{
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    TMainWindowPlacement p;
    // Floored at 1 x 1, so a frame as large as the free area still leaves a valid size.
    p.MaxClient = (available.size() - frameSize).expandedTo(QSize(1, 1));
    p.MinClient = (minOuter - frameSize).expandedTo(QSize(1, 1)).boundedTo(p.MaxClient);
    // MinClient was already bounded by MaxClient, so this clamp never has to exceed the maximum.
    p.Client = wantedClient.expandedTo(p.MinClient).boundedTo(p.MaxClient);
    const QSize outer = p.Client + frameSize;
    p.FramePos = QPoint(available.left() + std::max(0, (available.width() - outer.width()) / 2),
                        available.top() + std::max(0, (available.height() - outer.height()) / 2));
    return p;
}

bool MainWindowStillPlaced(const QPoint& placedPos, const QPoint& client, const QMargins& frame)
{
    return client == placedPos || client - QPoint(frame.left(), frame.top()) == placedPos;
}

TFramePlacing FramePlacing(const QMargins& frame, const QPoint& placedPos, const QPoint& client, bool lastLook)
{
    if (frame.isNull()) return TFramePlacing::Wait;
    if (MainWindowStillPlaced(placedPos, client, frame)) return TFramePlacing::Place;
    return lastLook ? TFramePlacing::Keep : TFramePlacing::Wait;
}

QSize MainWindowSizeToStore(const QSize& normalClient, const QSize& placedClient, const QSize& storedClient)
{
    if (!normalClient.isValid() || normalClient == placedClient) return storedClient;
    return normalClient;
}

QSize ReadMainWindowSize(const TIniFile& ini)
{
    return QSize(ReadSetting(ini, Setting::MainWindowWidth), ReadSetting(ini, Setting::MainWindowHeight));
}

void WriteMainWindowSize(TIniFile& ini, const QSize& client)
{
    WriteSetting(ini, Setting::MainWindowWidth, client.width());
    WriteSetting(ini, Setting::MainWindowHeight, client.height());
}
