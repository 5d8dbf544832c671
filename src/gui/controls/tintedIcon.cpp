/*
 * Loads artwork and repaints it in one colour; artwork that fails to load gives a null pixmap or
 * an empty icon.
 */
#include "gui/controls/tintedIcon.h"

#include <QPainter>

QPixmap tintedPixmap(const QString &artwork, const QColor &colour)
{
    QPixmap pixmap(artwork);
    if (pixmap.isNull()) {
        return pixmap;
    }
    QPainter painter(&pixmap);
    // SourceIn lets the fill through only where the artwork is opaque.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    painter.end();
    return pixmap;
}

QIcon tintedIcon(const QString &artwork, const QColor &colour)
{
    const QPixmap pixmap = tintedPixmap(artwork, colour);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
