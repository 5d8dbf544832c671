/*
 * Drives a ToggleSwitch as a user would, by mouse and keyboard, and checks its look by sampling
 * pixels of the rendered widget. The thumb test runs once for each data row.
 */
#include "gui/controls/toggleSwitch.h"

#include <QSignalSpy>
#include <QTest>

class TestToggleSwitch : public QObject
{
    Q_OBJECT

private slots:
    void shouldBeACheckableWideControl();
    void shouldToggleOnClickAndSpace();
    void shouldMoveItsThumbToTheSideOfItsState_data();
    void shouldMoveItsThumbToTheSideOfItsState();
};

namespace {

QColor pixelAt(ToggleSwitch &toggle, double xFraction)
{
    // Renders the widget to an image and reads on its middle row. The fraction must stay below 1
    // to fall inside: 0.7 of a 40-pixel image gives column 28.
    const QImage image = toggle.grab().toImage();
    return image.pixelColor(int(image.width() * xFraction), image.height() / 2);
}

} // namespace

void TestToggleSwitch::shouldBeACheckableWideControl()
{
    ToggleSwitch toggle;
    QVERIFY(toggle.isCheckable());
    // With a hint 20 high, the width must exceed 20 * 3 / 2 = 30.
    QVERIFY(toggle.sizeHint().width() > toggle.sizeHint().height() * 3 / 2);
    QCOMPARE(toggle.focusPolicy(), Qt::StrongFocus);
}

void TestToggleSwitch::shouldToggleOnClickAndSpace()
{
    ToggleSwitch toggle;
    toggle.show();
    QSignalSpy clicked(&toggle, &ToggleSwitch::clicked);

    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(toggle.isChecked());
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(!toggle.isChecked());
    // One signal from the mouse, one from the space bar.
    QCOMPARE(clicked.count(), 2);
}

void TestToggleSwitch::shouldMoveItsThumbToTheSideOfItsState_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<double>("thumbSide");
    QTest::addColumn<double>("trackSide");
    // The two sides mirror each other around the middle, so a thumb that stayed put fails one of
    // the rows.
    QTest::newRow("on: thumb right") << true << 0.7 << 0.3;
    QTest::newRow("off: thumb left") << false << 0.3 << 0.7;
}

void TestToggleSwitch::shouldMoveItsThumbToTheSideOfItsState()
{
    QFETCH(bool, checked);
    QFETCH(double, thumbSide);
    QFETCH(double, trackSide);
    ToggleSwitch toggle;
    toggle.resize(toggle.sizeHint());
    toggle.setChecked(checked);

    // The thumb is white and opaque; the track beside it is not white.
    QCOMPARE(pixelAt(toggle, thumbSide), QColor(Qt::white));
    QVERIFY(pixelAt(toggle, trackSide) != QColor(Qt::white));
}

QTEST_MAIN(TestToggleSwitch)
#include "tst_toggleswitch.moc"
