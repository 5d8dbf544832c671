/*
 * Tests CoverPicture, which holds a picture in one and a half bytes a pixel and turns it back into
 * an image, whole, in part or straight onto a painter. Flat colours and a drawn scene go in
 * through fromImage(), and what comes out is compared pixel by pixel. Going through the compact
 * form may cost a few levels of colour, so those tests allow a small difference. Parts and bands
 * come from the same held picture as the whole and must match it exactly.
 */
#include "gui/connect/coverPicture.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The largest difference on any channel of any pixel; -1 when the sizes differ.
int largestDifference(const QImage &first, const QImage &second)
{
    if (first.size() != second.size()) {
        return -1;
    }
    // RGB32 stores one QRgb for each pixel, which the casts of the scan lines below depend on,
    // whatever format the images came in.
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest =
                std::max({largest, std::abs(qRed(lineA[x]) - qRed(lineB[x])),
                          std::abs(qGreen(lineA[x]) - qGreen(lineB[x])), std::abs(qBlue(lineA[x]) - qBlue(lineB[x]))});
        }
    }
    return largest;
}

// A photograph's worth of trouble: smooth gradients, with sharp edges of strong colour crossing them.
QImage scene(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Runs from 0 in the top row to 255 in the bottom one, taking the colour from (60, 90,
            // 200) to (213, 153, 115). The max() avoids a division by zero for a picture one row
            // high.
            const int sky = 255 * y / std::max(1, size.height() - 1);
            image.setPixel(x, y, qRgb(60 + sky * 3 / 5, 90 + sky / 4, 200 - sky / 3));
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 40, 30));
    painter.drawEllipse(QRectF(size.width() * 0.2, size.height() * 0.15, size.width() * 0.3, size.height() * 0.2));
    painter.setBrush(QColor(255, 230, 60));
    // Three rows high and moved by one, so that its edges do not all fall between blocks of 2 x 2
    // pixels. In a 96 x 64 scene it covers rows 33 to 35 and starts in the lower half of a block.
    painter.drawRect(QRect(size.width() * 3 / 5 + 1, size.height() / 2 + 1, size.width() / 7, 3));
    painter.setBrush(QColor(20, 160, 90));
    // A line one pixel wide shares its blocks with the sky beside it, the hardest case for colour
    // that is held per block.
    painter.drawRect(QRect(size.width() / 2 - 1, size.height() * 3 / 4, 1, size.height() / 5));
    return image;
}

} // namespace

class TestCoverPicture : public QObject
{
    Q_OBJECT

private slots:
    void shouldKeepAFlatColour_data();
    void shouldKeepAFlatColour();
    void shouldHoldAByteAndAHalfAPixel();
    void shouldGiveBackWhatItPaints_data();
    void shouldGiveBackWhatItPaints();
    void shouldGiveAnyPartAsTheWholeHasIt_data();
    void shouldGiveAnyPartAsTheWholeHasIt();
    void shouldPaintInBandsAsInOnePiece_data();
    void shouldPaintInBandsAsInOnePiece();
};

// Odd sizes leave blocks at the right and bottom edges only partly filled, and a single pixel is
// nothing but such a block. With a flat colour, a wrong value mixed in from past the edge would
// show.
void TestCoverPicture::shouldKeepAFlatColour_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("grey, even") << QSize(4, 4) << QColor(128, 128, 128);
    QTest::newRow("sky, odd both ways") << QSize(3, 5) << QColor(90, 140, 220);
    QTest::newRow("one pixel") << QSize(1, 1) << QColor(200, 120, 40);
    QTest::newRow("white, one row of blocks") << QSize(7, 2) << QColor(Qt::white);
    QTest::newRow("black, one column of blocks") << QSize(2, 7) << QColor(Qt::black);
    QTest::newRow("pure red") << QSize(6, 6) << QColor(Qt::red);
    QTest::newRow("pure blue") << QSize(5, 5) << QColor(Qt::blue);
}

void TestCoverPicture::shouldKeepAFlatColour()
{
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QImage flat(size, QImage::Format_RGB32);
    flat.fill(colour);

    const CoverPicture picture = CoverPicture::fromImage(flat);

    QCOMPARE(picture.size(), size);
    // Rounding to whole levels twice: at most two levels off, on the fully saturated colours.
    QVERIFY2(largestDifference(picture.toImage(), flat) <= 2,
             qPrintable(QString::number(largestDifference(picture.toImage(), flat))));
}

void TestCoverPicture::shouldHoldAByteAndAHalfAPixel()
{
    const CoverPicture picture = CoverPicture::fromImage(scene(QSize(1152, 720)));
    // That is 1,244,160 bytes, against 3,317,760 for the same picture in RGB32. One byte for each
    // pixel and two more for each block of 2 x 2 come to 6 bytes for 4 pixels.
    QCOMPARE(picture.byteCount(), qsizetype(1152 * 720 * 3 / 2));
    // Nothing in gives nothing out: a default picture and one made from a null image are both
    // null, and converting such a picture yields a null image.
    QVERIFY(CoverPicture().isNull());
    QVERIFY(CoverPicture::fromImage(QImage()).isNull());
    QVERIFY(CoverPicture().toImage().isNull());
}

void TestCoverPicture::shouldGiveBackWhatItPaints_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("even") << QSize(96, 64);
    QTest::newRow("odd") << QSize(97, 63);
}

void TestCoverPicture::shouldGiveBackWhatItPaints()
{
    // What a decoder gives has its colour spread between blocks; held again, the picture must take that spread
    // out rather than spread it once more, else every edge of colour would blur further.
    QFETCH(QSize, size);
    // The first round already softens the scene's colour edges, so its result, not the scene, is
    // what the second round is measured against.
    const QImage painted = CoverPicture::fromImage(scene(size)).toImage();

    const QImage again = CoverPicture::fromImage(painted).toImage();

    QVERIFY2(largestDifference(again, painted) <= 3, qPrintable(QString::number(largestDifference(again, painted))));
}

// The scene in this test is 97 x 63, so its last pixel is (96, 62). The area past the edges spans
// columns -5 to 194 and rows 50 to 89, of which columns 0 to 96 and rows 50 to 62 remain: 97 x 13.
void TestCoverPicture::shouldGiveAnyPartAsTheWholeHasIt_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("odd corner") << QRect(13, 7, 20, 9) << QRect(13, 7, 20, 9);
    QTest::newRow("one pixel at the far edge") << QRect(96, 62, 1, 1) << QRect(96, 62, 1, 1);
    QTest::newRow("past the edges") << QRect(-5, 50, 200, 40) << QRect(0, 50, 97, 13);
    QTest::newRow("outside") << QRect(200, 200, 10, 10) << QRect();
}

void TestCoverPicture::shouldGiveAnyPartAsTheWholeHasIt()
{
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    const CoverPicture picture = CoverPicture::fromImage(scene(QSize(97, 63)));

    const QImage part = picture.toImage(area);

    QCOMPARE(part.size(), expected.size());
    // QImage::copy() takes a null rectangle to mean the whole image, so the area outside the
    // picture is judged by its empty size alone.
    if (expected.isValid()) {
        QCOMPARE(part, picture.toImage().copy(expected));
    }
}

void TestCoverPicture::shouldPaintInBandsAsInOnePiece_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRect>("area");
    // The opening window: the picture cut at both sides, not scaled.
    QTest::newRow("unscaled") << QSize(1152, 720) << QSize(1100, 720) << 1.0 << QRect(-26, 0, 1152, 720)
                              << QRect(0, 0, 1100, 720);
    QTest::newRow("scaled down") << QSize(1152, 720) << QSize(1000, 700) << 1.0 << QRect(-60, 0, 1120, 700)
                                 << QRect(0, 0, 1000, 700);
    QTest::newRow("scaled up") << QSize(288, 180) << QSize(500, 300) << 1.0 << QRect(-10, -3, 520, 325)
                               << QRect(0, 0, 500, 300);
    // The target is 1152 units wide, which at ratio 2 is 2304 device pixels, so the picture is
    // drawn pixel for pixel.
    QTest::newRow("twice the pixels") << QSize(2304, 1440) << QSize(1100, 720) << 2.0 << QRect(-26, 0, 1152, 720)
                                      << QRect(0, 0, 1100, 720);
    // A ratio that is not whole puts the target's left edge between device pixels, at -2 * 1.25 =
    // -2.5, where bands are most likely to be sampled differently from the whole.
    QTest::newRow("a quarter more pixels")
        << QSize(1152, 720) << QSize(860, 540) << 1.25 << QRect(-2, 0, 864, 540) << QRect(0, 0, 860, 540);
    // Repaints only a small piece that starts at an odd row and column, as when a single widget
    // over the picture changes.
    QTest::newRow("the line under Connect")
        << QSize(1152, 720) << QSize(1100, 720) << 1.0 << QRect(-26, 0, 1152, 720) << QRect(497, 413, 273, 31);
}

void TestCoverPicture::shouldPaintInBandsAsInOnePiece()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, screen);
    QFETCH(qreal, ratio);
    QFETCH(QRect, target);
    QFETCH(QRect, area);
    const CoverPicture picture = CoverPicture::fromImage(scene(pictureSize));
    const QSize devicePixels(int(std::ceil(screen.width() * ratio)), int(std::ceil(screen.height() * ratio)));
    QImage whole(devicePixels, QImage::Format_RGB32);
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::black);
    // The copy takes over the size, the pixel ratio and the black ground, so the two images differ
    // only in how they are painted from here on.
    QImage banded = whole;
    {
        QPainter painter(&whole);
        // Only the reference painter gets this hint. In the rows that scale, paint() has to
        // arrange for smooth sampling itself to give the same pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(area);
        painter.drawImage(target, picture.toImage());
    }
    {
        QPainter painter(&banded);
        painter.setClipRect(area);
        picture.paint(painter, target, area);
        // paint() must hand the painter back with the caller's clip in place, or whatever is drawn
        // next could spill over the area.
        QVERIFY(painter.hasClipping());
        QCOMPARE(painter.clipBoundingRect(), QRectF(area));
    }
    // Compared after both painters have gone out of scope and finished. Outside the area both
    // images must still be black, so a band that escaped the clip would show here, as would a seam
    // between two bands.
    QCOMPARE(banded, whole);
}

QTEST_MAIN(TestCoverPicture)
#include "tst_coverpicture.moc"
