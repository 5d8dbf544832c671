/*
 * Drives the real application window against a simulated altimeter and measures what it shows:
 * sizes, positions in window coordinates, and pixels grabbed from the screen. The fixture supplies
 * the window and the helpers that connect and upload; tests that need the altimeter's page call
 * setPorts, then pressConnect, then wait for a depth of 2 before measuring. Slots with a matching
 * _data function run once per row, with the columns fetched by name. Layout and painting happen in
 * the event loop, so sizes are awaited with QTRY macros, or events are processed first, before
 * geometry is compared.
 */
#include "findChild.h"
#include "gui/connect/connectScreen.h"
#include "gui/controls/focusRing.h"
#include "gui/controls/theme.h"
#include "gui/controls/windowSize.h"
#include "gui/myApp.h"
#include "gui/pages/alarmTableModel.h"
#include "gui/pages/homepage.h"
#include "settingsMessage.h"
#include "simulatorControl.h"
#include "windowFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <algorithm>

using Behaviour = SimulatorControl::Behaviour;
using TestMessage::Header;

// The window's size and layout: the cover picture, the place it opens on the screen, the focus marks, and
// everything fitting at the smallest size.
class TestMyAppLayout : public WindowFixture
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the one of the same name ending in _data and hands it that slot's
    // rows, so the two must be renamed together. Each QFETCH must match a column in both name and
    // type.
    void shouldCoverTheWindowWithThePictureAtEverySize_data();
    void shouldCoverTheWindowWithThePictureAtEverySize();
    void shouldDecodeTheCoverWithoutEnlargingIt_data();
    void shouldDecodeTheCoverWithoutEnlargingIt();
    void shouldOpenInsideTheScreen_data();
    void shouldOpenInsideTheScreen();
    void shouldKeepTheButtonsStillWhateverTheStatusLineSays_data();
    void shouldKeepTheButtonsStillWhateverTheStatusLineSays();
    void shouldRingTheFocusedControl_data();
    void shouldRingTheFocusedControl();
    void shouldMarkTheFocusOfEveryControlOnThePage();
    void shouldFitEverythingAtTheSmallestWindowSize_data();
    void shouldFitEverythingAtTheSmallestWindowSize();
};

// The expected sizes step between 1152 x 720 and 2304 x 1440, both in the proportions 8:5. A row
// expects the smaller one as long as it covers the requested pixels without being stretched.
void TestMyAppLayout::shouldDecodeTheCoverWithoutEnlargingIt_data()
{
    QTest::addColumn<QSize>("devicePixels");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("default window") << QSize(1100, 720) << QSize(1152, 720);
    // The default window on a 2x display asks for as many pixels as a window of twice its size.
    QTest::newRow("default window at 2x") << QSize(2200, 1440) << QSize(2304, 1440);
    // At 8:5, a height of 620 needs a width of 992, which covers 960. So 992 x 620 is shown, and
    // 1152 x 720 is enough.
    QTest::newRow("smallest window") << QSize(960, 620) << QSize(1152, 720);
    // One pixel past the step: 700 high would give only 1120 wide, so the width decides and 1153
    // pixels are needed. The 1152 of the smaller size would have to be enlarged.
    QTest::newRow("just over half") << QSize(1153, 700) << QSize(2304, 1440);
}

void TestMyAppLayout::shouldDecodeTheCoverWithoutEnlargingIt()
{
    QFETCH(QSize, devicePixels);
    QFETCH(QSize, decoded);
    auto *screen = find<ConnectScreen>("connectScreen");
    // The rows give device pixels but resize takes logical ones. The two agree only at a ratio of
    // 1, so on a scaled display the test stops here instead of comparing wrong numbers.
    QCOMPARE(screen->devicePixelRatioF(), 1.0);
    m_window->resize(devicePixels);
    QTRY_COMPARE(screen->size(), devicePixels);

    QCOMPARE(screen->decodedCoverSize(), decoded);
    // Works out the size at which the decoded picture covers the window. For 1100 x 720, the
    // height gives 1152 x 720, equal to the decoded size, so nothing is enlarged; a result larger
    // than the decoded size in either direction would mean stretching.
    const QSize shown = decoded.scaled(devicePixels, Qt::KeepAspectRatioByExpanding);
    QVERIFY(shown.width() <= decoded.width() && shown.height() <= decoded.height());
}

// The wide row makes the width decide the scale and cuts the picture above and below; the tall row
// makes the height decide and cuts it at the sides. At 8:5, 1800 x 640 needs a picture 1800 x
// 1125, and 960 x 1400 needs one 2240 x 1400.
void TestMyAppLayout::shouldCoverTheWindowWithThePictureAtEverySize_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("wide") << QSize(1800, 640);
    QTest::newRow("tall") << QSize(960, 1400);
    QTest::newRow("default") << QSize(1100, 720);
}

void TestMyAppLayout::shouldCoverTheWindowWithThePictureAtEverySize()
{
    QFETCH(QSize, windowSize);
    m_window->resize(windowSize);
    QWidget *screen = m_window->currentPage();
    QTRY_COMPARE(screen->size(), windowSize);
    // The size is already right here, but layout and paint events may still be queued; they run
    // before the page is grabbed.
    QCoreApplication::processEvents();

    const QImage shown = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A grab is as large as the widget times its device pixel ratio, so this also makes sure that
    // one image pixel stands for one window pixel in the probes below.
    QCOMPARE(shown.size(), windowSize);
    // Scaled with its proportions kept until it covers the window, centred, the overflow cut.
    const QImage cover(QStringLiteral(":/lib/images/cover_photo.jpg"));
    QVERIFY(!cover.isNull());
    // The larger of the two ratios makes the picture reach both pairs of edges. The smaller one
    // would fit it inside the window and leave bare strips.
    const double scale =
        std::max(double(windowSize.width()) / cover.width(), double(windowSize.height()) / cover.height());
    // Half of the overflow in each direction, which is the part cut off at the left and at the
    // top. In the direction that decides the scale it comes to zero.
    const QPointF offset((cover.width() * scale - windowSize.width()) / 2,
                         (cover.height() * scale - windowSize.height()) / 2);
    // Four points lie 2 pixels in from the corners, where a bare strip or a wrong offset would
    // show first. The fifth lies inside the picture, away from the centre where the button sits.
    const QList<QPoint> probes = {{2, 2},
                                  {windowSize.width() - 3, 2},
                                  {2, windowSize.height() - 3},
                                  {windowSize.width() - 3, windowSize.height() - 3},
                                  {windowSize.width() / 4, windowSize.height() / 5}};
    for (const QPoint &probe : probes) {
        // Goes back from a window pixel to the picture pixel drawn there: add the part cut off,
        // then undo the scale. Were the picture 2304 x 1440 in a window of 1800 x 640, the scale
        // would be 0.78125 and the offset 0, 242.5, so the probe 2,2 would come from the picture's
        // pixel 2,312.
        const QPoint source(int((probe.x() + offset.x()) / scale), int((probe.y() + offset.y()) / scale));
        const QColor expected = cover.pixelColor(source);
        const QColor actual = shown.pixelColor(probe);
        // The differences of the three channels added up, since smooth scaling blends neighbouring
        // pixels and an exact match can't be expected. Differences of 10, 20 and 25 make 55 and
        // pass; a sum of 60 fails.
        const int distance = std::abs(expected.red() - actual.red()) + std::abs(expected.green() - actual.green()) +
                             std::abs(expected.blue() - actual.blue());
        QVERIFY2(distance < 60, qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                               .arg(probe.x())
                                               .arg(probe.y())
                                               .arg(actual.name(), expected.name())));
    }
    const QRect button = find<QPushButton>("connectButton")->geometry();
    // QRect::center rounds down to whole pixels, so an even and an odd size can differ by one
    // without the button being off centre.
    QVERIFY(std::abs(button.center().x() - windowSize.width() / 2) <= 1);
    QVERIFY(std::abs(button.center().y() - windowSize.height() / 2) <= 1);
}

// The rows leave 16 pixels of width and 48 of height for the frame: 1024 x 576 gives 1008 x 528.
// The framed window is then centred in the area, never left of or above its corner. In the first
// row x is (1920 - 1116) / 2 = 402 and y is 32 + (1048 - 768) / 2 = 172.
void TestMyAppLayout::shouldOpenInsideTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("panelsUnseen");
    QTest::addColumn<QSize>("opening");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("1920 x 1080 with a panel: the usual size")
        << QRect(0, 32, 1920, 1048) << false << QSize(1100, 720) << QPoint(402, 172);
    QTest::newRow("1366 x 768 at 125 %, with a panel")
        << QRect(0, 0, 1093, 582) << false << QSize(1077, 534) << QPoint(0, 0);
    QTest::newRow("1024 x 576") << QRect(0, 0, 1024, 576) << false << QSize(1008, 528) << QPoint(0, 0);
    QTest::newRow("1920 x 1080 at 200 %, with a panel")
        << QRect(0, 0, 960, 508) << false << QSize(944, 460) << QPoint(0, 0);
    QTest::newRow("a second screen to the right, with a panel")
        << QRect(1920, 40, 1280, 984) << false << QSize(1100, 720) << QPoint(2002, 148);
    // Less the frame, 784 x 392 would be left, below the smallest size in both directions, so 860
    // x 420 wins. Centring would give negative coordinates; the position stays at the area's
    // corner, which keeps the title bar within reach.
    QTest::newRow("smaller than the page needs: the smallest size")
        << QRect(0, 0, 800, 440) << false << QSize(860, 420) << QPoint(0, 0);
    // Wayland reports the whole screen as free, panel and all; the compositor places the window.
    QTest::newRow("1920 x 1080 under Wayland: the usual size")
        << QRect(0, 0, 1920, 1080) << true << QSize(1100, 720) << QPoint(402, 132);
    // With panels unseen, another 48 pixels of height are held back: 768 - 48 = 720 for the framed
    // window, and 720 - 48 = 672 for the window itself. The width is not reduced, so x is (1366 -
    // 1116) / 2 = 125.
    QTest::newRow("1366 x 768 under Wayland, a panel unseen")
        << QRect(0, 0, 1366, 768) << true << QSize(1100, 672) << QPoint(125, 0);
    QTest::newRow("1024 x 640 under Wayland, a panel unseen")
        << QRect(0, 0, 1024, 640) << true << QSize(1008, 544) << QPoint(0, 0);
}

void TestMyAppLayout::shouldOpenInsideTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, panelsUnseen);
    QFETCH(QSize, opening);
    QFETCH(QPoint, position);
    const QRect area = openingArea(available, panelsUnseen);
    QCOMPARE(openingWindowSize(area), opening);
    QCOMPARE(openingWindowPosition(area, opening), position);
    // With its frame, the window lies inside the area wherever the page's smallest size leaves room for it.
    const QRect framed(position, opening + windowFrameAllowance);
    // The smallest size is the one case allowed to stick out: with its frame it takes 876 x 468,
    // more than the 800 x 440 of its row.
    if (opening != smallestWindowSize) {
        QVERIFY2(area.contains(framed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(framed.x())
                                                       .arg(framed.y())
                                                       .arg(framed.width())
                                                       .arg(framed.height())));
    }
    // The window itself opened at that size and place on the screen it is on.
    const QRect shownArea = openingArea(m_window->screen()->availableGeometry(), false);
    // These two checks use the screen the test runs on, not the row, so they repeat unchanged for
    // every row. For a top-level window, pos() is the corner of the frame, not of the contents.
    QCOMPARE(m_window->size(), openingWindowSize(shownArea));
    QCOMPARE(m_window->pos(), openingWindowPosition(shownArea, m_window->size()));
}

void TestMyAppLayout::shouldKeepTheButtonsStillWhateverTheStatusLineSays_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("usual size, kept old settings") << QSize(1100, 720) << Behaviour::KeepsOldSettings;
    QTest::newRow("usual size, failed writes with details") << QSize(1100, 720) << Behaviour::FailingWrite;
    QTest::newRow("small screen, kept old settings") << QSize(944, 460) << Behaviour::KeepsOldSettings;
    QTest::newRow("small screen, failed writes with details") << QSize(944, 460) << Behaviour::FailingWrite;
}

void TestMyAppLayout::shouldKeepTheButtonsStillWhateverTheStatusLineSays()
{
    QFETCH(QSize, size);
    QFETCH(Behaviour, behaviour);
    auto altimeter = SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"));
    altimeter.behaviour = behaviour;
    setPorts({altimeter});
    m_window->resize(size);
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QCoreApplication::processEvents();
    // Gives the rectangles in window coordinates, so that widgets with different parents can be
    // compared and a shift of a parent shows too. The status line must stay last in the list,
    // because the end of the test takes it with last().
    const auto places = [this]() {
        QList<QRect> rects;
        for (const char *name : {"newButton", "editButton", "deleteButton", "uploadButton", "upgradeButton",
                                 "aboutButton", "hardDeckSpeedCombo", "alarmTable", "statusLine"}) {
            auto *widget = find<QWidget>(name);
            rects << QRect(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        }
        return rects;
    };
    // Taken once the page is open and its events are processed; the later states are all compared
    // with this one, so small shifts can't add up unnoticed.
    const QList<QRect> before = places();

    // Changes one setting first, so that the upload carries something other than what was read
    // from the altimeter.
    QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
    uploadAndWait();
    QCoreApplication::processEvents();
    QCOMPARE(places(), before);
    auto *details = find<QPushButton>("statusDetailsButton");
    // Only outcomes that come with details show this button, so for the others the block is
    // skipped and the test goes on with the saved message.
    if (details->isVisible()) {
        auto *status = find<QLabel>("uploadStatus");
        const QString message = status->text();
        QTest::mouseClick(details, Qt::LeftButton);
        QTRY_VERIFY(find<QLabel>("statusDetails")->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(places(), before);
        // The headline stays in sight above the details; a screen reader still has the whole message.
        QCOMPARE(find<QScrollArea>("statusScroll")->verticalScrollBar()->value(), 0);
        // Opening the details cuts the label to the text before the first line break, and closing
        // them brings the whole message back. The message is therefore read before the first
        // click.
        QCOMPARE(status->text(), message.section(QLatin1Char('\n'), 0, 0));
        QCOMPARE(status->accessibleName(), message);
        QTest::mouseClick(details, Qt::LeftButton);
        QCOMPARE(status->text(), message);
    }
    // Puts a third kind of message on the line by calling the page directly, with a long path as
    // its text, so no file dialog is needed.
    m_window->findChild<HomePage *>()->showSaved(QStringLiteral("/home/jumper/altimeter-2417.json"));
    QCoreApplication::processEvents();
    QCOMPARE(places(), before);
    QVERIFY(QRect(QPoint(0, 0), m_window->size()).contains(before.last()));
}

// An empty dialogButton means a control in the main window. Otherwise it names the button to click
// first, and the control is looked for in the dialog which that opens.
void TestMyAppLayout::shouldRingTheFocusedControl_data()
{
    QTest::addColumn<QString>("dialogButton");
    QTest::addColumn<QString>("control");
    QTest::newRow("raised button on the page") << QString() << QStringLiteral("uploadButton");
    QTest::newRow("drop-down on the page") << QString() << QStringLiteral("hardDeckSpeedCombo");
    QTest::newRow("back control on the app bar") << QString() << QStringLiteral("backButton");
    QTest::newRow("menu on the app bar") << QString() << QStringLiteral("settingsMenuButton");
    QTest::newRow("editor's field") << QStringLiteral("newButton") << QStringLiteral("durationField");
    QTest::newRow("editor's tone list") << QStringLiteral("newButton") << QStringLiteral("toneList");
    QTest::newRow("editor's slider") << QStringLiteral("newButton") << QStringLiteral("volumeSlider");
    QTest::newRow("editor's flat Cancel") << QStringLiteral("newButton") << QStringLiteral("cancelButton");
    QTest::newRow("editor's Save") << QStringLiteral("newButton") << QStringLiteral("saveButton");
    QTest::newRow("About's flat Close") << QStringLiteral("aboutButton") << QStringLiteral("closeButton");
    QTest::newRow("Upgrade's Visit Website") << QStringLiteral("upgradeButton") << QStringLiteral("visitWebsiteButton");
}

void TestMyAppLayout::shouldRingTheFocusedControl()
{
    QFETCH(QString, dialogButton);
    QFETCH(QString, control);
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    QWidget *window = m_window.get();
    if (!dialogButton.isEmpty()) {
        QTest::mouseClick(find<QPushButton>(qPrintable(dialogButton)), Qt::LeftButton);
        QTRY_VERIFY(QApplication::activeModalWidget() || QApplication::activeWindow() != m_window.get());
        // From here on, window is the dialog: the control, the ring and the grab all belong to it,
        // and the coordinates are relative to it. activeWindow can return null, hence the check.
        window = QApplication::activeWindow();
        QVERIFY(window);
    }
    auto *widget = findChildNamed<QWidget>(window, qPrintable(control));
    QVERIFY(widget);
    // Focus is given with the reason a Tab key would have, as a control may treat focus that comes
    // from a mouse click differently.
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());

    auto *ring = window->findChild<FocusRing *>();
    QVERIFY(ring);
    QTRY_VERIFY(ring->isVisible());
    QCOMPARE(ring->widget(), widget);
    const QRect around(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QRect ringArea(ring->mapTo(window, QPoint(0, 0)), ring->size());
    // The ring's widget reaches FocusRing::width beyond the control on all four sides, so it
    // surrounds the control instead of covering its edge.
    QCOMPARE(ringArea, around.adjusted(-FocusRing::width, -FocusRing::width, FocusRing::width, FocusRing::width));

    // On screen: the light line outside the dark one, whatever the ground, left and right of the control.
    const QImage shot = window->grab().toImage();
    const QColor outer(focusRingOuter);
    const QColor inner(focusRingInner);
    // The light line is probed 3 pixels outside the control and the dark one 1 pixel outside.
    // QRect::right() is the last column inside, so right() + 1 and left() - 1 are the first
    // columns outside and the two sides are measured alike.
    for (const QPoint &point :
         {QPoint(around.left() - 3, around.center().y()), QPoint(around.right() + 3, around.center().y())}) {
        QCOMPARE(shot.pixelColor(point).name(), outer.name());
    }
    for (const QPoint &point :
         {QPoint(around.left() - 1, around.center().y()), QPoint(around.right() + 1, around.center().y())}) {
        QCOMPARE(shot.pixelColor(point).name(), inner.name());
    }
}

void TestMyAppLayout::shouldMarkTheFocusOfEveryControlOnThePage()
{
    setPorts({SimulatorControl::altimeter(QStringLiteral("/dev/ttyUSB0"))});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    // Gives the walk its starting point in the table; the Tab keys below go to whichever widget
    // has the focus at that moment.
    QTest::mouseClick(find<QTableView>("alarmTable")->viewport(), Qt::LeftButton, {}, QPoint(80, 20));
    QSet<QString> reached;
    // Once round the Tab chain: every control it reaches shows the ring, or marks its focus itself.
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        reached << focused->objectName();
        auto *ring = m_window->findChild<FocusRing *>();
        if (FocusRingKeeper::wantsRing(focused)) {
            QVERIFY2(ring && ring->isVisible() && ring->widget() == focused, qPrintable(focused->objectName()));
        } else {
            QVERIFY2(focused->property("drawsOwnFocus").toBool(), qPrintable(focused->objectName()));
        }
    }
    // The loop alone would also pass if Tab stayed on one well-marked control. This list proves
    // that the focus moved on to the others; as Tab passes over disabled controls, each of these
    // must be enabled too.
    for (const char *name :
         {"alarmTable", "metricUnitsSwitch", "climbBeepsSwitch", "hardDeckSpeedCombo", "newButton", "editButton",
          "deleteButton", "uploadButton", "upgradeButton", "aboutButton", "backButton", "settingsMenuButton"}) {
        QVERIFY2(reached.contains(QLatin1String(name)), name);
    }
}

void TestMyAppLayout::shouldFitEverythingAtTheSmallestWindowSize_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("alarmCount");
    QTest::addColumn<bool>("longStatus");
    QTest::newRow("metres") << true << 1 << false;
    QTest::newRow("feet, the longer header") << false << 1 << false;
    QTest::newRow("twenty alarms and an upload the altimeter did not keep") << true << 20 << true;
}

void TestMyAppLayout::shouldFitEverythingAtTheSmallestWindowSize()
{
    QFETCH(bool, metric);
    QFETCH(int, alarmCount);
    QFETCH(bool, longStatus);
    Header header;
    header.metricUnits = metric;
    QList<int> altitudes;
    // Gives different altitudes at even steps: one alarm at 1000, or twenty from 1000 to 2900.
    for (int i = 0; i < alarmCount; ++i) {
        altitudes << 1000 + 100 * i;
    }
    auto altimeter = SimulatorControl::altimeter(
        QStringLiteral("/dev/ttyUSB0"), TestMessage::settingsMessage(header, TestMessage::altitudes(altitudes)));
    altimeter.behaviour = Behaviour::KeepsOldSettings;
    setPorts({altimeter});
    pressConnect();
    QTRY_COMPARE(m_window->depth(), 2);
    if (longStatus) {
        // More differences than the status line lists: the longest outcome it shows.
        QTest::mouseClick(find<QWidget>("climbBeepsSwitch"), Qt::LeftButton);
        auto *table = find<QTableView>("alarmTable");
        // Deletes the first row five times. The next alarm moves up to row 0 after each deletion,
        // so the index stays the same while its rectangle is asked for anew. visualRect is in
        // viewport coordinates, which is why the click goes to the viewport.
        for (int deleted = 0; deleted < 5; ++deleted) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(0, 1)).center());
            QTest::mouseClick(find<QPushButton>("deleteButton"), Qt::LeftButton);
        }
        QCOMPARE(m_alarms->alarms()->size(), alarmCount - 5);
        uploadAndWait();
        QVERIFY(find<QLabel>("uploadStatus")->text().contains(QLatin1String("more differences")));
    }
    // Smaller than any window manager would allow: the window keeps to its minimum.
    m_window->resize(400, 300);
    QTRY_COMPARE(m_window->size(), m_window->minimumSize());
    // A 960 x 540 screen (1920 x 1080 at 200 %), less a 32-pixel panel, a 30-pixel title bar and a 2-pixel frame.
    const QSize smallScreenWindow(956, 474);
    QVERIFY2(m_window->minimumWidth() <= smallScreenWindow.width() &&
                 m_window->minimumHeight() <= smallScreenWindow.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(m_window->minimumWidth()).arg(m_window->minimumHeight())));
    QCoreApplication::processEvents();

    const QRect inside = m_window->rect();
    QList<QRect> taken;
    for (const char *name :
         {"newButton", "editButton", "deleteButton", "uploadButton", "upgradeButton", "aboutButton",
          "metricUnitsSwitch", "climbBeepsSwitch", "hardDeckSpeedCombo", "serialNumberLabel", "firmwareIdLabel",
          "jumpCountLabel", "logo", "backButton", "settingsMenuButton", "statusLine"}) {
        auto *widget = find<QWidget>(name);
        const QRect area(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(area), name);
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), name);
        QVERIFY2(widget->height() >= widget->minimumSizeHint().height(), name);
        // The cast gives null for labels, switches and other widgets, so the fixed width is asked
        // only of push buttons. A size hint within 135 pixels means the button's text is not cut.
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(button->width(), 135);
            QVERIFY2(button->sizeHint().width() <= button->width(), name);
        }
        // Each widget is compared with those before it, so every pair is checked once. None of the
        // names may therefore belong to a container of another.
        for (const QRect &other : taken) {
            QVERIFY2(!other.intersects(area), name);
        }
        taken << area;
    }
    // Nothing touches: the panel's last line, the two rows of buttons and the status line keep room between them.
    const auto top = [this](const char *name) {
        return find<QWidget>(name)->mapTo(m_window.get(), QPoint(0, 0)).y();
    };
    // The first row of pixels below the widget, one more than QRect::bottom() would give. A top
    // minus a bottom is thus the number of free rows: a widget at 100 that is 36 high ends at 136,
    // and a neighbour at 140 leaves 4.
    const auto bottom = [this, &top](const char *name) {
        return top(name) + find<QWidget>(name)->height();
    };
    QVERIFY(top("newButton") - bottom("jumpCountLabel") >= 4);
    QVERIFY(top("uploadButton") - bottom("newButton") >= 4);
    QVERIFY(top("statusLine") - bottom("uploadButton") >= 4);
    if (longStatus) {
        // The outcome scrolls inside its line, and its first line shows.
        auto *status = find<QLabel>("uploadStatus");
        QVERIFY(status->isVisible());
        // The label is taller than the line that shows it, so it really has to scroll; the zero
        // offset below then means that it stands at its top.
        QVERIFY(status->height() > find<QWidget>("statusLine")->height());
        QCOMPARE(status->mapTo(find<QWidget>("statusLine"), QPoint(0, 0)).y(), 0);
    }

    auto *table = find<QTableView>("alarmTable");
    QHeaderView *tableHeader = table->horizontalHeader();
    // Asks only that some part of the table is in sight, unlike the controls above, which must lie
    // wholly inside the window.
    QVERIFY(QRect(table->mapTo(m_window.get(), QPoint(0, 0)), table->size()).intersects(inside));
    QFont bold = tableHeader->font();
    // Bold text is usually the wider, so a title that fits in bold also has room in the normal
    // weight.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The title in the middle of its section, with the sort arrow's 16 pixels beside it on either side: room kept
    // before the first sort shows the arrow, so that nothing moves then.
    for (int section = AlarmTableModel::AltitudeColumn; section < AlarmTableModel::ColumnCount; ++section) {
        const QString title = table->model()->headerData(section, Qt::Horizontal).toString();
        // The title is centred, so room for the arrow on one side has to be matched on the other:
        // a title 60 pixels wide needs a section of 92.
        const int arrow = section == AlarmTableModel::AltitudeColumn ? 2 * 16 : 0;
        QVERIFY2(metrics.horizontalAdvance(title) + arrow <= tableHeader->sectionSize(section), qPrintable(title));
    }
    // The last column ends exactly at the viewport's right edge: a larger sum would mean scrolling
    // sideways, a smaller one an empty strip beside the columns.
    QCOMPARE(tableHeader->sectionViewportPosition(AlarmTableModel::ColumnCount - 1) +
                 tableHeader->sectionSize(AlarmTableModel::ColumnCount - 1),
             table->viewport()->width());
}

// Creates the QApplication that widgets need and runs the test slots. The moc file is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestMyAppLayout)
#include "tst_myapplayout.moc"
