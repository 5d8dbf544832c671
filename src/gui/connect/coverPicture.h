#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// An opaque photograph held the way its JPEG holds it: the brightness of every pixel, and the colour once for each
// block of two by two pixels. That is a byte and a half a pixel instead of three, for the largest thing the window
// holds. At the picture's stored size the file has no finer colour than that; decoded smaller, the decoder gives
// each pixel a colour of its own, which a block keeps as its mean: a shade at the sharpest edges of colour, seen
// only magnified. Painting turns the rows it needs back into colour, spread between blocks as a JPEG decoder
// spreads it.
class CoverPicture
{
public:
    CoverPicture() = default;

    // From a decoded picture; transparency is not kept.
    [[nodiscard]] static CoverPicture fromImage(const QImage &image);

    [[nodiscard]] bool isNull() const { return m_width == 0 || m_height == 0; }
    [[nodiscard]] QSize size() const { return {m_width, m_height}; }
    [[nodiscard]] qsizetype byteCount() const { return m_luma.size() + m_blue.size() + m_red.size(); }

    // The part of the picture within area, clipped to it, as an opaque image.
    [[nodiscard]] QImage toImage(const QRect &area) const;
    // Writes the part of the picture that starts at from into image, which must be of Format_RGB32; what lies
    // beyond the picture is left as it was. For painting a band at a time into one buffer.
    void fill(QImage &image, const QPoint &from) const;

    // Paints the part of the picture that falls in area, the picture stretched smoothly over target, both in the
    // painter's coordinates, as one drawImage() of toImage() would; the painter's state is left as it was.
    void paint(QPainter &painter, const QRect &target, const QRect &area) const;
    [[nodiscard]] QImage toImage() const { return toImage(QRect(QPoint(0, 0), size())); }

private:
    [[nodiscard]] int _chromaWidth() const { return (m_width + 1) / 2; }
    [[nodiscard]] int _chromaHeight() const { return (m_height + 1) / 2; }

    int m_width = 0;
    int m_height = 0;
    QByteArray m_luma; // m_width x m_height
    QByteArray m_blue; // colour difference towards blue, one per block of two by two
    QByteArray m_red;  // and towards red
};
