#pragma once

#include <QSize>

// The main window opens at this size. The connect screen fills it, so the cover photo for it can be decoded before
// the window exists.
inline constexpr QSize defaultWindowSize(1100, 720);
