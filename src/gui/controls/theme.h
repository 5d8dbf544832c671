#pragma once

#include "gui/controls/contrast.h"

#include <QColor>
#include <QPalette>
#include <QRgb>
#include <QString>

// The colours the tool paints with itself. Every text and focus mark drawn with them is checked against the grounds
// it stands on, so a change here that makes something hard to read fails a test.

// The deep blue of the tool's screens: the app bar, the connect screen behind its cover photo, the top of the alarm
// page's gradient and the text on the connect screen's pill button.
inline constexpr QRgb pageColour = qRgb(0x0b, 0x2a, 0x5b);
// The lighter blue the alarm page's gradient runs down to: as light as white text on it stays easy to read.
inline constexpr QRgb gradientBottom = qRgb(0x24, 0x5d, 0x9a);

// The text on the alarm page, the connect screen's status and the page's status line when all went well.
inline constexpr QRgb lightText = qRgb(0xff, 0xff, 0xff);
// Laid over the gradient: the selected alarm row and the table's header.
inline constexpr QRgb selectedRowOverlay = qRgba(0xff, 0xff, 0xff, 40);
inline constexpr QRgb headerOverlay = qRgba(0x05, 0x14, 0x32, 110);
// The ground of the connect screen's status line, over the cover photo's brightest sky.
inline constexpr QRgb connectStatusGround = qRgba(0x00, 0x00, 0x00, 170);
// The ground of the technical details under the status line.
inline constexpr QRgb detailsGround = qRgba(0x00, 0x00, 0x00, 90);

// The status line when the altimeter may not hold what the screen shows, and when something failed.
inline constexpr QRgb warningText = qRgb(0x00, 0x00, 0x00);
inline constexpr QRgb warningGround = qRgb(0xf6, 0xc3, 0x43);
inline constexpr QRgb failureText = qRgb(0xff, 0xff, 0xff);
inline constexpr QRgb failureGround = qRgb(0xb3, 0x26, 0x1e);
// A field's message and a failed Test in the alarm editor, on the dialog's own ground: the dark red on a light
// palette's window, the light one on a dark palette's.
inline constexpr QRgb dialogErrorText = qRgb(0xb0, 0x00, 0x20);
inline constexpr QRgb dialogErrorTextOnDark = qRgb(0xff, 0x8a, 0x80);

// The focus ring: a dark line inside a light one, so that one of them stands out on a light dialog and the other on
// the dark page.
inline constexpr QRgb focusRingInner = pageColour;
inline constexpr QRgb focusRingOuter = qRgb(0xff, 0xff, 0xff);
// The scroll bars' handle on the dark page.
inline constexpr QRgb scrollHandle = qRgba(0xff, 0xff, 0xff, 170);

// The editor's error colour for a dialog drawn with this palette: of the two reds, the one that stands out more on
// its window, so that a desktop's dark theme gets the light red.
inline QColor dialogErrorColour(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor onLight(dialogErrorText);
    const QColor onDark(dialogErrorTextOnDark);
    return contrastRatio(onLight, window) >= contrastRatio(onDark, window) ? onLight : onDark;
}

// A disabled button's label as dim as the palette makes it, but no dimmer than 3:1 on the disabled button: a style's
// own disabled grey (Fusion's #bebebe on #efefef is 1.6:1) leaves Edit and Delete unreadable. The label is moved
// towards the enabled one (or towards black or white, where even that falls short) only as far as needed, so that it
// still looks disabled; a little above 3:1, so that a checker that rounds otherwise still finds 3:1.
inline QColor readableDisabledButtonText(const QPalette &palette)
{
    constexpr double least = 3.1;
    const QColor ground = palette.color(QPalette::Disabled, QPalette::Button);
    const QColor dim = palette.color(QPalette::Disabled, QPalette::ButtonText);
    if (contrastRatio(dim, ground) >= least) {
        return dim;
    }
    QColor target = palette.color(QPalette::Active, QPalette::ButtonText);
    if (contrastRatio(target, ground) < least) {
        target = contrastRatio(Qt::black, ground) >= contrastRatio(Qt::white, ground) ? QColor(Qt::black)
                                                                                      : QColor(Qt::white);
    }
    constexpr int steps = 64;
    const auto mix = [](int from, int to, int step) {
        return from + (to - from) * step / steps;
    };
    QColor moved = target;
    for (int step = 1; step <= steps; ++step) {
        moved = QColor(mix(dim.red(), target.red(), step), mix(dim.green(), target.green(), step),
                       mix(dim.blue(), target.blue(), step));
        if (contrastRatio(moved, ground) >= least) {
            break;
        }
    }
    return moved;
}

// A colour as a style sheet writes it, its transparency included.
inline QString styleColour(QRgb colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(colour))
        .arg(qGreen(colour))
        .arg(qBlue(colour))
        .arg(qAlpha(colour));
}

// Slim light scroll bars for the dark page, in place of the toolkit's light grey ones.
inline QString pageScrollBarStyle()
{
    return QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 0px; }"
                          "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; "
                          "margin: 0px 2px; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: none; "
                          "background: none; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(styleColour(scrollHandle));
}
