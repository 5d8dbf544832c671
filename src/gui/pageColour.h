#pragma once

#include <QRgb>

// The deep blue of the tool's screens: the app bar, the connect screen behind its cover photo, the top of the alarm
// page's gradient and the text on the connect screen's pill button.
inline constexpr QRgb pageColour = qRgb(0x0b, 0x2a, 0x5b);
