/*
 * Tests which size CoverPhoto decodes its picture at and where coverRect() places it on the
 * screen. The size given to the constructor is only an expectation: imageFor() must answer for the
 * size it is asked for, with the same pixels a plain QImageReader gives. The placement tests need
 * no picture, as coverRect() works on sizes alone.
 */
#include "gui/connect/coverPhoto.h"

#include <QImageReader>
#include <QRect>
#include <QTest>

// The picture decoded ahead for the expected size must never stand in for another size: too small it is enlarged
// and blurred, too large it wastes memory on every window.
class TestCoverPhoto : public QObject
{
    Q_OBJECT

private slots:
    void shouldDecodeForTheSizeAskedWhateverWasExpected_data();
    void shouldDecodeForTheSizeAskedWhateverWasExpected();
    void shouldBeTheDecodeOfThePictureAtThatSize_data();
    void shouldBeTheDecodeOfThePictureAtThatSize();
    void shouldCoverTheScreenCentredAndCutEqually_data();
    void shouldCoverTheScreenCentredAndCutEqually();
};

// The decoded sizes are all multiples of 288 x 180 and cover the size asked for on both sides. For
// 500 x 300 the single step is too small, so 576 x 360 is due; no size at all still gives one
// step, not an empty image.
void TestCoverPhoto::shouldDecodeForTheSizeAskedWhateverWasExpected_data()
{
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("as expected") << QSize(1100, 720) << QSize(1100, 720) << QSize(1152, 720);
    QTest::newRow("expected at 2x, shown at 1x") << QSize(2200, 1440) << QSize(1100, 720) << QSize(1152, 720);
    QTest::newRow("expected at 1x, shown at 2x") << QSize(1100, 720) << QSize(2200, 1440) << QSize(2304, 1440);
    QTest::newRow("small screen") << QSize(1100, 720) << QSize(500, 300) << QSize(576, 360);
    QTest::newRow("no size yet") << QSize(1100, 720) << QSize(0, 0) << QSize(288, 180);
}

void TestCoverPhoto::shouldDecodeForTheSizeAskedWhateverWasExpected()
{
    QFETCH(QSize, expected);
    QFETCH(QSize, asked);
    QFETCH(QSize, decoded);
    CoverPhoto photo(expected);
    QCOMPARE(photo.imageFor(asked).size(), decoded);
    // Asked again after another size, it follows the new size.
    QCOMPARE(photo.imageFor(QSize(1100, 720)).size(), QSize(1152, 720));
    QCOMPARE(photo.imageFor(asked).size(), decoded);
}

void TestCoverPhoto::shouldBeTheDecodeOfThePictureAtThatSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("1x") << QSize(1100, 720) << QSize(1152, 720);
    QTest::newRow("2x") << QSize(2200, 1440) << QSize(2304, 1440);
}

void TestCoverPhoto::shouldBeTheDecodeOfThePictureAtThatSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, decoded);
    CoverPhoto photo(screen);
    const QImage &image = photo.imageFor(screen);
    QImageReader reader(QString::fromLatin1(CoverPhoto::path));
    // The reader scales while it decodes, so this is the picture as the decoder itself delivers it
    // at that size. Comparing whole images would show an extra scaling step in between.
    reader.setScaledSize(decoded);
    const QImage direct = reader.read();
    // A picture that could not be read must fail here, with its own cause, and not as a difference
    // between images.
    QVERIFY(!direct.isNull());

    QCOMPARE(image.size(), decoded);
    QCOMPARE(image, direct);
}

void TestCoverPhoto::shouldCoverTheScreenCentredAndCutEqually_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("target");
    // The opening window: the picture cut at both sides, not scaled, so that the screen shows the decoder's pixels.
    QTest::newRow("default window") << QSize(1152, 720) << QSize(1100, 720) << QRect(-26, 0, 1152, 720);
    // The target is in the screen's units, not in the picture's pixels: twice the pixels give the
    // same rectangle as the row above.
    QTest::newRow("default window at 2x, in its own pixels")
        << QSize(2304, 1440) << QSize(1100, 720) << QRect(-26, 0, 1152, 720);
    // The larger of the two scales wins, so that no edge stays bare: 700 / 720 beats 1000 / 1152,
    // the width becomes 1120, and half of the 120 too many goes off each side, hence -60.
    QTest::newRow("smaller: scaled down") << QSize(1152, 720) << QSize(1000, 700) << QRect(-60, 0, 1120, 700);
    QTest::newRow("a quarter more pixels, in its own pixels")
        << QSize(1152, 720) << QSize(860, 540) << QRect(-2, 0, 864, 540);
    // Here the width decides: 1800 / 1152 makes the height 1125, which is 485 too many. An odd
    // excess cannot be halved, so 242 rows go at the top and 243 at the bottom.
    QTest::newRow("wide: cut at the top and bottom")
        << QSize(1152, 720) << QSize(1800, 640) << QRect(0, -242, 1800, 1125);
    QTest::newRow("tall: scaled up") << QSize(288, 180) << QSize(960, 1400) << QRect(-640, 0, 2240, 1400);
    QTest::newRow("the same proportions") << QSize(1152, 720) << QSize(576, 360) << QRect(0, 0, 576, 360);
}

void TestCoverPhoto::shouldCoverTheScreenCentredAndCutEqually()
{
    QFETCH(QSize, image);
    QFETCH(QSize, screen);
    QFETCH(QRect, target);

    QCOMPARE(CoverPhoto::coverRect(image, screen), target);
}

QTEST_MAIN(TestCoverPhoto)
#include "tst_coverphoto.moc"
