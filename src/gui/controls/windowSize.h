#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// The main window opens at this size. The connect screen fills it, so the cover photo for it can be decoded before
// the window exists.
inline constexpr QSize defaultWindowSize(1100, 720);

// Below this the page would squeeze its controls; a 960 x 540 screen, with its panel and the window's title bar,
// still has room for it.
inline constexpr QSize smallestWindowSize(860, 420);

// What the title bar and the frame take around the window, at most, on the usual desktops.
inline constexpr QSize windowFrameAllowance(16, 48);

// A Wayland compositor tells no client where its panels are, so the free area it gives is the whole screen; a top
// or bottom panel of up to this height may still take part of it.
inline constexpr int unseenPanelAllowance = 48;

// The part of the screen the window may open in: the free area, less room for a panel that the platform does not
// report.
[[nodiscard]] inline QRect openingArea(const QRect &available, bool panelsUnseen)
{
    return panelsUnseen ? available.adjusted(0, 0, 0, -unseenPanelAllowance) : available;
}

// The size the window opens at on a screen whose free area (without its panels) is available: the default size,
// shrunk so that the window and its frame stay inside that area.
[[nodiscard]] inline QSize openingWindowSize(const QRect &available)
{
    return defaultWindowSize.boundedTo(available.size() - windowFrameAllowance).expandedTo(smallestWindowSize);
}

// Where the window's frame opens for that size: centred with its frame, not as the window alone, which a window
// manager would centre so that the frame's bottom edge may end below the free area.
[[nodiscard]] inline QPoint openingWindowPosition(const QRect &available, const QSize &size)
{
    const QSize framed = size + windowFrameAllowance;
    return available.topLeft() + QPoint(std::max(0, available.width() - framed.width()) / 2,
                                        std::max(0, available.height() - framed.height()) / 2);
}
