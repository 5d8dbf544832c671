#include "gui/connect/coverPicture.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The JPEG file format's own colour conversion (JFIF, from ITU-R BT.601 at full range), with 16 bits after the
// point and rounded where the usual decoder rounds, so that the colours painted are the ones it would give.
constexpr int fractionBits = 16;
constexpr int half = 1 << (fractionBits - 1);
// Added before shifting so that only non-negative numbers are shifted, and taken off after.
constexpr int shiftOffset = 1024;

// Rows of the screen painted at once: fewer than the painter shares out among its thread pool.
constexpr int bandRows = 48;

constexpr int fixedPoint(double value)
{
    return static_cast<int>(value * (1 << fractionBits) + (value < 0 ? -0.5 : 0.5));
}

constexpr int lumaRed = fixedPoint(0.299);
constexpr int lumaGreen = fixedPoint(0.587);
constexpr int lumaBlue = (1 << fractionBits) - lumaRed - lumaGreen;
constexpr int blueRed = -fixedPoint(0.168736);
constexpr int blueGreen = -fixedPoint(0.331264);
constexpr int blueBlue = -blueRed - blueGreen; // grey has no colour difference
constexpr int redGreen = -fixedPoint(0.418688);
constexpr int redBlue = -fixedPoint(0.081312);
constexpr int redRed = -redGreen - redBlue;

uchar lumaOf(QRgb pixel)
{
    return static_cast<uchar>((lumaRed * qRed(pixel) + lumaGreen * qGreen(pixel) + lumaBlue * qBlue(pixel) + half) >>
                              fractionBits);
}

// From colour difference back to red, green and blue: what each of the 256 values adds.
struct BackTables
{
    std::array<int, 256> redAdded{};      // whole units
    std::array<int, 256> blueAdded{};     // whole units
    std::array<int, 256> greenFromBlue{}; // fixed point, with the rounding and the shift offset
    std::array<int, 256> greenFromRed{};  // fixed point

    BackTables()
    {
        for (int value = 0; value < 256; ++value) {
            const int difference = value - 128;
            redAdded[value] =
                ((fixedPoint(1.402) * difference + half + (shiftOffset << fractionBits)) >> fractionBits) - shiftOffset;
            blueAdded[value] =
                ((fixedPoint(1.772) * difference + half + (shiftOffset << fractionBits)) >> fractionBits) - shiftOffset;
            greenFromBlue[value] = -fixedPoint(0.34414) * difference + half + (shiftOffset << fractionBits);
            greenFromRed[value] = -fixedPoint(0.71414) * difference;
        }
    }
};

const BackTables &backTables()
{
    static const BackTables tables;
    return tables;
}

int clampToByte(int value)
{
    return std::clamp(value, 0, 255);
}

// A decoder spreads each block's colour smoothly along a line of pixels: each pixel takes three quarters of its
// own block and a quarter of the block beyond its nearer edge, or all of its own at the picture's edge. The mean
// over a block's pixels so holds some of each neighbour's colour. This takes it out again: the system of three
// diagonals that the spread makes, which the own share dominates, solved once for a line of blocks and then
// applied to every line alike.
class Unspread
{
public:
    Unspread(int blocks, int pixels) : m_before(size_t(blocks)), m_inverse(size_t(blocks)), m_carried(size_t(blocks))
    {
        std::vector<float> own(static_cast<size_t>(blocks), 0.0F);
        std::vector<float> after(static_cast<size_t>(blocks), 0.0F);
        for (int block = 0; block < blocks; ++block) {
            const int first = 2 * block;
            const int count = std::min(2, pixels - first);
            for (int pixel = first; pixel < first + count; ++pixel) {
                const bool towardsBefore = pixel % 2 == 0;
                const int neighbour = towardsBefore ? block - 1 : block + 1;
                own[size_t(block)] += 0.75F / float(count);
                if (neighbour < 0 || neighbour >= blocks) {
                    own[size_t(block)] += 0.25F / float(count);
                } else if (towardsBefore) {
                    m_before[size_t(block)] += 0.25F / float(count);
                } else {
                    after[size_t(block)] += 0.25F / float(count);
                }
            }
        }
        // The tridiagonal (Thomas) elimination's factors, which do not depend on the values.
        float carried = 0.0F;
        for (size_t i = 0; i < size_t(blocks); ++i) {
            const float divisor = own[i] - m_before[i] * carried;
            m_inverse[i] = 1.0F / divisor;
            carried = after[i] / divisor;
            m_carried[i] = carried;
        }
    }

    // values[i * blockStride + j * lineStride] for blocks i along each of lines j. The lines are solved side by
    // side, so that no step waits for the one before it on the same line.
    void apply(float *values, ptrdiff_t blockStride, ptrdiff_t lineStride, int lines) const
    {
        const auto blocks = ptrdiff_t(m_inverse.size());
        for (int j = 0; j < lines; ++j) {
            values[j * lineStride] *= m_inverse[0];
        }
        for (ptrdiff_t i = 1; i < blocks; ++i) {
            float *block = values + i * blockStride;
            const float *previous = block - blockStride;
            const float before = m_before[size_t(i)];
            const float inverse = m_inverse[size_t(i)];
            for (int j = 0; j < lines; ++j) {
                block[j * lineStride] = (block[j * lineStride] - before * previous[j * lineStride]) * inverse;
            }
        }
        for (ptrdiff_t i = blocks - 2; i >= 0; --i) {
            float *block = values + i * blockStride;
            const float *next = block + blockStride;
            const float carried = m_carried[size_t(i)];
            for (int j = 0; j < lines; ++j) {
                block[j * lineStride] -= carried * next[j * lineStride];
            }
        }
    }

private:
    std::vector<float> m_before;
    std::vector<float> m_inverse;
    std::vector<float> m_carried;
};

QByteArray toBytes(const std::vector<float> &plane)
{
    QByteArray bytes(qsizetype(plane.size()), Qt::Uninitialized);
    char *out = bytes.data();
    for (const float value : plane) {
        *out++ = static_cast<char>(int(std::clamp(value + 128.5F, 0.0F, 255.0F)));
    }
    return bytes;
}

} // namespace

CoverPicture CoverPicture::fromImage(const QImage &image)
{
    if (image.isNull()) {
        return {};
    }
    const QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    CoverPicture picture;
    picture.m_width = source.width();
    picture.m_height = source.height();
    const int chromaWidth = picture._chromaWidth();
    const int chromaHeight = picture._chromaHeight();
    picture.m_luma = QByteArray(qsizetype(picture.m_width) * picture.m_height, Qt::Uninitialized);

    // Each block's mean colour difference. A block at an odd edge counts its pixels twice, which leaves its mean
    // as it is.
    std::vector<float> blue(size_t(chromaWidth) * size_t(chromaHeight));
    std::vector<float> red(blue.size());
    constexpr float perUnit = 1.0F / float(4 << fractionBits);
    auto *luma = reinterpret_cast<uchar *>(picture.m_luma.data());
    for (int blockRow = 0; blockRow < chromaHeight; ++blockRow) {
        const int top = 2 * blockRow;
        const int bottom = std::min(top + 1, picture.m_height - 1);
        const auto *upper = reinterpret_cast<const QRgb *>(source.constScanLine(top));
        const auto *lower = reinterpret_cast<const QRgb *>(source.constScanLine(bottom));
        uchar *upperLuma = luma + qsizetype(top) * picture.m_width;
        uchar *lowerLuma = luma + qsizetype(bottom) * picture.m_width;
        float *blueRow = blue.data() + size_t(blockRow) * size_t(chromaWidth);
        float *redRow = red.data() + size_t(blockRow) * size_t(chromaWidth);
        for (int blockColumn = 0; blockColumn < chromaWidth; ++blockColumn) {
            const int left = 2 * blockColumn;
            const int right = std::min(left + 1, picture.m_width - 1);
            const QRgb block[4] = {upper[left], upper[right], lower[left], lower[right]};
            upperLuma[left] = lumaOf(block[0]);
            upperLuma[right] = lumaOf(block[1]);
            lowerLuma[left] = lumaOf(block[2]);
            lowerLuma[right] = lumaOf(block[3]);
            int redSum = 0;
            int greenSum = 0;
            int blueSum = 0;
            for (const QRgb pixel : block) {
                redSum += qRed(pixel);
                greenSum += qGreen(pixel);
                blueSum += qBlue(pixel);
            }
            blueRow[blockColumn] = float(blueRed * redSum + blueGreen * greenSum + blueBlue * blueSum) * perUnit;
            redRow[blockColumn] = float(redRed * redSum + redGreen * greenSum + redBlue * blueSum) * perUnit;
        }
    }
    const Unspread alongRows(chromaWidth, picture.m_width);
    const Unspread alongColumns(chromaHeight, picture.m_height);
    // Along the rows a few rows at a time, which stay in the processor's cache while they are solved side by side.
    constexpr int rowsAtOnce = 16;
    for (std::vector<float> *plane : {&blue, &red}) {
        for (int blockRow = 0; blockRow < chromaHeight; blockRow += rowsAtOnce) {
            alongRows.apply(plane->data() + ptrdiff_t(blockRow) * chromaWidth, 1, chromaWidth,
                            std::min(rowsAtOnce, chromaHeight - blockRow));
        }
        alongColumns.apply(plane->data(), chromaWidth, 1, chromaWidth);
    }
    picture.m_blue = toBytes(blue);
    picture.m_red = toBytes(red);
    return picture;
}

QImage CoverPicture::toImage(const QRect &area) const
{
    const QRect shown = area & QRect(QPoint(0, 0), size());
    if (shown.isEmpty()) {
        return {};
    }
    QImage image(shown.size(), QImage::Format_RGB32);
    if (!image.isNull()) {
        fill(image, shown.topLeft());
    }
    return image;
}

void CoverPicture::fill(QImage &image, const QPoint &from) const
{
    const QRect shown = QRect(from, image.size()) & QRect(QPoint(0, 0), size());
    if (shown.isEmpty() || image.format() != QImage::Format_RGB32) {
        return;
    }
    const BackTables &tables = backTables();
    const int chromaWidth = _chromaWidth();
    const int lastBlockRow = _chromaHeight() - 1;
    const auto *luma = reinterpret_cast<const uchar *>(m_luma.constData());
    const auto *blue = reinterpret_cast<const uchar *>(m_blue.constData());
    const auto *red = reinterpret_cast<const uchar *>(m_red.constData());

    // Each pixel's colour is spread from the four blocks nearest its centre, weighted 9:3:3:1 by nearness, as a
    // JPEG decoder's smooth upsampling spreads it: first down the column of blocks, then along the row. The sums
    // down the columns have a copy of the edge block on either side, so that every pixel has a neighbour block.
    const int firstBlock = std::max(0, shown.left() / 2 - 1);
    const int endBlock = std::min(chromaWidth, shown.right() / 2 + 2);
    std::vector<int> blueSums(size_t(chromaWidth) + 2);
    std::vector<int> redSums(size_t(chromaWidth) + 2);
    int *const blueSum = blueSums.data() + 1;
    int *const redSum = redSums.data() + 1;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const int nearRow = y / 2;
        const int farRow = std::clamp(y % 2 == 0 ? nearRow - 1 : nearRow + 1, 0, lastBlockRow);
        const uchar *blueNear = blue + qsizetype(nearRow) * chromaWidth;
        const uchar *blueFar = blue + qsizetype(farRow) * chromaWidth;
        const uchar *redNear = red + qsizetype(nearRow) * chromaWidth;
        const uchar *redFar = red + qsizetype(farRow) * chromaWidth;
        for (int column = firstBlock; column < endBlock; ++column) {
            blueSum[column] = 3 * blueNear[column] + blueFar[column];
            redSum[column] = 3 * redNear[column] + redFar[column];
        }
        blueSum[-1] = blueSum[0];
        redSum[-1] = redSum[0];
        blueSum[chromaWidth] = blueSum[chromaWidth - 1];
        redSum[chromaWidth] = redSum[chromaWidth - 1];

        const uchar *lumaLine = luma + qsizetype(y) * m_width;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y - from.y())) - from.x();
        const auto paint = [&](int x, int blueValue, int redValue) {
            const int brightness = lumaLine[x];
            const int green =
                ((tables.greenFromBlue[blueValue] + tables.greenFromRed[redValue]) >> fractionBits) - shiftOffset;
            out[x] = qRgb(clampToByte(brightness + tables.redAdded[redValue]), clampToByte(brightness + green),
                          clampToByte(brightness + tables.blueAdded[blueValue]));
        };
        // The even pixel of a block leans towards the block before, the odd one towards the block after; rounded
        // half up on the even pixel and half down on the odd one, so neither way wins on average.
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const int block = x >> 1;
            if ((x & 1) == 0) {
                paint(x, (3 * blueSum[block] + blueSum[block - 1] + 8) >> 4,
                      (3 * redSum[block] + redSum[block - 1] + 8) >> 4);
                if (x == shown.right()) {
                    break;
                }
                ++x;
            }
            paint(x, (3 * blueSum[block] + blueSum[block + 1] + 7) >> 4,
                  (3 * redSum[block] + redSum[block + 1] + 7) >> 4);
        }
    }
}

void CoverPicture::paint(QPainter &painter, const QRect &target, const QRect &area) const
{
    if (isNull() || target.isEmpty() || painter.device() == nullptr) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A band of rows at a time, each turned into colour only as it is painted. A band's part of the picture takes
    // a pixel more on every side than its part of the screen needs, so that smooth scaling samples the same pixels
    // as across the whole picture and no seam shows. The bands are whole rows of the screen's own pixels, so that
    // at any scale no row falls between two of them, and fewer than the painter shares out among its thread pool,
    // whose threads would each keep a stack and a heap for as long as the pool keeps them.
    const QRect dirty = area & target;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSizeF perScreenPixel(qreal(size().width()) / target.width(), qreal(size().height()) / target.height());
    const int firstColumn = std::max(0, int(std::floor((dirty.left() - target.left()) * perScreenPixel.width())) - 1);
    const int endColumn =
        std::min(size().width(), int(std::ceil((dirty.right() + 1 - target.left()) * perScreenPixel.width())) + 1);
    const int firstScreenRow = int(std::floor(dirty.top() * ratio));
    const int endScreenRow = int(std::ceil((dirty.bottom() + 1) * ratio));
    // One buffer for every band, so that its memory is taken from the system once per paint.
    QImage buffer(endColumn - firstColumn, int(std::ceil(bandRows * perScreenPixel.height() / ratio)) + 3,
                  QImage::Format_RGB32);
    for (int screenRow = firstScreenRow; screenRow < endScreenRow && !buffer.isNull(); screenRow += bandRows) {
        const qreal top = screenRow / ratio;
        const qreal end = std::min(screenRow + bandRows, endScreenRow) / ratio;
        const int firstRow = std::max(0, int(std::floor((top - target.top()) * perScreenPixel.height())) - 1);
        const int endRow = std::min({size().height(), firstRow + buffer.height(),
                                     int(std::ceil((end - target.top()) * perScreenPixel.height())) + 1});
        const QRect part(firstColumn, firstRow, endColumn - firstColumn, endRow - firstRow);
        if (part.isEmpty()) {
            continue;
        }
        QImage band(buffer.bits(), part.width(), part.height(), buffer.bytesPerLine(), QImage::Format_RGB32);
        fill(band, part.topLeft());
        painter.setClipRect(QRectF(dirty.left(), top, dirty.width(), end - top));
        painter.drawImage(QRectF(target.left() + part.left() / perScreenPixel.width(),
                                 target.top() + part.top() / perScreenPixel.height(),
                                 part.width() / perScreenPixel.width(), part.height() / perScreenPixel.height()),
                          band);
    }
    painter.restore();
}
