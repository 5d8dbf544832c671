#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The icon artwork is drawn dark for light buttons. These draw its shape in another colour, keeping its edges'
// smoothing, so that it shows on whatever ground it is put: white on the app bar, the label's colour on a button.
[[nodiscard]] QPixmap tintedPixmap(const QString &artwork, const QColor &colour);
[[nodiscard]] QIcon tintedIcon(const QString &artwork, const QColor &colour);
