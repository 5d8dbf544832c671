#pragma once

#include <QRect>
#include <QSize>

// The main window opens at this size. The connect screen fills it, so the cover photo for it can be decoded before
// the window exists.
inline constexpr QSize defaultWindowSize(1100, 720);

// Below this the page would squeeze its controls; a 960 x 540 screen, with its panel and the window's title bar,
// still has room for it.
inline constexpr QSize smallestWindowSize(860, 420);

// What the title bar and the frame take around the window, at most, on the usual desktops.
inline constexpr QSize windowFrameAllowance(16, 48);

// The size the window opens at on a screen whose free area (without its panels) is available: the default size,
// shrunk so that the window and its frame stay inside that area.
[[nodiscard]] inline QSize openingWindowSize(const QRect &available)
{
    return defaultWindowSize.boundedTo(available.size() - windowFrameAllowance).expandedTo(smallestWindowSize);
}
