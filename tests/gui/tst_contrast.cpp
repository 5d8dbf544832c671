/*
 * Measures whether the colours of the tool stand out enough from the grounds they lie on. Some
 * tests take theme and palette colours alone, blend translucent ones onto their ground with over()
 * and hold contrast() against a minimum. Others build the real page or editor and read the
 * colours, icons or pixels it ends up with. The data functions run many checks under both the
 * platform's palette and a dark one, and since the application palette is shared by all tests,
 * cleanup() puts it back after each row.
 */
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "fakeUrlOpener.h"
#include "gui/controls/theme.h"
#include "gui/link/altimeterSession.h"
#include "gui/link/linkRunner.h"
#include "gui/pages/homepage.h"
#include "gui/widgets/alarmDetails.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace {

// Relative luminance and contrast ratio as the Web Content Accessibility Guidelines define them.
double linear(double channel)
{
    // Undoes the sRGB transfer curve for a channel from 0 to 1: the darkest values lie on a
    // straight line, the rest on a power curve. A channel of 0.5 gives about 0.214, so half the
    // value is far less than half the light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The order of the two colours does not matter. The ratio runs from 1 for equal colours to 21 for
// black and white, (1 + 0.05) / (0 + 0.05).
double contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// A translucent colour laid over an opaque ground, as the screen shows it.
QColor over(QRgb top, const QColor &ground)
{
    // Black at alpha 170 over white, for example, has a share of 170 / 255, or two thirds, and
    // leaves 255 / 3 = 85 on each channel. The result is opaque, as luminance() takes no account
    // of alpha.
    const double alpha = qAlpha(top) / 255.0;
    const auto mix = [alpha](int front, int back) {
        return int(std::lround(alpha * front + (1 - alpha) * back));
    };
    return QColor(mix(qRed(top), ground.red()), mix(qGreen(top), ground.green()), mix(qBlue(top), ground.blue()));
}

// The page's gradient runs between these two; since luminance is convex along the run, a colour that contrasts
// enough with both ends contrasts enough with every colour in between.
const QList<QColor> pageGrounds{QColor(pageColour), QColor(gradientBottom)};

// Fusion under a dark theme, as qt6ct's and KDE's dark colour schemes give it: the shades Fusion draws its bevels
// with follow from the grey, the rest is set as those schemes set it.
QPalette darkPalette()
{
    const QColor grey(0x35, 0x35, 0x35);
    const QColor dim(0x7f, 0x7f, 0x7f);
    QPalette dark(grey, grey);
    // All three groups are filled in, because a disabled control reads its colours from the
    // Disabled group. Only the window, field and button texts are dimmed there.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        dark.setColor(group, QPalette::Window, grey);
        dark.setColor(group, QPalette::Button, grey);
        dark.setColor(group, QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(group, QPalette::AlternateBase, grey);
        dark.setColor(group, QPalette::WindowText, disabled ? dim : QColor(Qt::white));
        dark.setColor(group, QPalette::Text, disabled ? dim : QColor(Qt::white));
        dark.setColor(group, QPalette::ButtonText, disabled ? dim : QColor(Qt::white));
        dark.setColor(group, QPalette::ToolTipBase, grey);
        dark.setColor(group, QPalette::ToolTipText, Qt::white);
        dark.setColor(group, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
        dark.setColor(group, QPalette::Link, QColor(0x2a, 0x82, 0xda));
    }
    return dark;
}

// The light palette is the one the platform gives the test, which is also what every test leaves behind.
QList<std::pair<const char *, QPalette>> palettes()
{
    // The light entry is whatever palette the application has at the time of the call, so it is
    // right only while no test has left its own palette set.
    return {{"light", QApplication::palette()}, {"dark", darkPalette()}};
}

// The least contrast any solid pixel of the icon has on the button, and how many solid pixels there are; the
// translucent edge pixels only smooth the shape.
std::pair<double, int> iconContrast(const QIcon &icon, const QSize &size, QIcon::Mode mode, const QColor &ground)
{
    // ARGB32 keeps the colour channels unmultiplied by alpha, which is what over() expects of its
    // top colour.
    const QImage image = icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts at the highest ratio there can be, so the first solid pixel sets it. An icon without
    // solid pixels returns 21, which looks like a perfect result; callers must check the count as
    // well.
    double least = 21;
    int solid = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) >= 250) {
                ++solid;
                least = std::min(least, contrast(over(pixel, ground), ground));
            }
        }
    }
    return {least, solid};
}

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void shouldKeepTextReadableOnItsGround_data();
    void shouldKeepTextReadableOnItsGround();
    void shouldKeepFocusMarksAndScrollBarsVisible_data();
    void shouldKeepFocusMarksAndScrollBarsVisible();
    void shouldPaintThePageWithTheCheckedGradient();
    void shouldShowTheEditorsMessagesOnItsGround_data();
    void shouldShowTheEditorsMessagesOnItsGround();
    void shouldDrawThePageButtonsInTheirLabelsColour_data();
    void shouldDrawThePageButtonsInTheirLabelsColour();
    void cleanup();

private:
    // Taken when the test object is made, before any test can change the palette. QTEST_MAIN
    // creates the application first, so there is a palette to read.
    const QPalette m_startPalette = QApplication::palette();
};

void TestContrast::cleanup()
{
    // Qt Test calls this after every data row, also after a failed check has left the test
    // function early, so no row passes its palette on to the next.
    QApplication::setPalette(m_startPalette);
}

void TestContrast::shouldKeepTextReadableOnItsGround_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");

    // Text on the page is checked at both ends of the gradient. Translucent overlays are first
    // blended with that end, since the ratio is defined for the colour that is finally seen.
    for (int end = 0; end < pageGrounds.size(); ++end) {
        const QColor ground = pageGrounds.at(end);
        const char *where = end == 0 ? "top" : "bottom";
        QTest::addRow("panel, table and quiet status line at the page's %s", where) << QColor(lightText) << ground;
        QTest::addRow("selected row at the page's %s", where) << QColor(lightText) << over(selectedRowOverlay, ground);
        QTest::addRow("table header at the page's %s", where) << QColor(lightText) << over(headerOverlay, ground);
        QTest::addRow("status details at the page's %s", where) << QColor(lightText) << over(detailsGround, ground);
    }
    QTest::newRow("status line: warning") << QColor(warningText) << QColor(warningGround);
    QTest::newRow("status line: failure") << QColor(failureText) << QColor(failureGround);
    // White is the brightest ground a photo can offer, so light text on this translucent ground
    // has its lowest contrast here; over any darker part of the picture it gains.
    QTest::newRow("connect status over a white sky") << QColor(lightText) << over(connectStatusGround, Qt::white);
    QTest::newRow("Connect pill button's text") << QColor(pageColour) << QColor(Qt::white);
    for (const auto &[name, dialog] : palettes()) {
        QTest::addRow("%s palette: dialog text", name)
            << dialog.color(QPalette::WindowText) << dialog.color(QPalette::Window);
        QTest::addRow("%s palette: button label", name)
            << dialog.color(QPalette::ButtonText) << dialog.color(QPalette::Button);
        QTest::addRow("%s palette: field text", name) << dialog.color(QPalette::Text) << dialog.color(QPalette::Base);
    }
}

void TestContrast::shouldKeepTextReadableOnItsGround()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    const double ratio = contrast(text, ground);
    // 4.5 is the least ratio the guidelines' AA level asks of text of normal size. The message
    // gives both colours and the ratio, so a failing row can be judged from the log alone.
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), ground.name()).arg(ratio)));
}

void TestContrast::shouldKeepFocusMarksAndScrollBarsVisible_data()
{
    QTest::addColumn<QList<QColor>>("marks");
    QTest::addColumn<QColor>("ground");
    // The ring's two tones are passed as one mark, while the scroll bar handle further down is a
    // list of one colour and has to stand out by itself.
    const QList<QColor> ring{QColor(focusRingOuter), QColor(focusRingInner)};

    for (int end = 0; end < pageGrounds.size(); ++end) {
        const QColor ground = pageGrounds.at(end);
        const char *where = end == 0 ? "top" : "bottom";
        QTest::addRow("focus ring at the page's %s", where) << ring << ground;
        QTest::addRow("table row's ring on a selected row at the page's %s", where)
            << ring << over(selectedRowOverlay, ground);
        QTest::addRow("scroll bar handle at the page's %s", where)
            << QList<QColor>{over(scrollHandle, ground)} << ground;
    }
    for (const auto &[name, dialog] : palettes()) {
        QTest::addRow("%s palette: focus ring on a dialog", name) << ring << dialog.color(QPalette::Window);
        QTest::addRow("%s palette: focus ring on a button", name) << ring << dialog.color(QPalette::Button);
        QTest::addRow("%s palette: focus ring on a field", name) << ring << dialog.color(QPalette::Base);
    }
}

void TestContrast::shouldKeepFocusMarksAndScrollBarsVisible()
{
    QFETCH(QList<QColor>, marks);
    QFETCH(QColor, ground);
    // One line of a two-tone mark is enough: it is the one that stands out on this ground.
    double best = 0;
    // Takes the best tone, not the worst: if the outer line reached 1.5 and the inner one 6, the
    // mark would count as 6 and pass. An empty list would stay at 0 and fail.
    for (const QColor &mark : marks) {
        best = std::max(best, contrast(mark, ground));
    }
    // Marks that are not text need 3:1 in the guidelines, less than text does.
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("on %1: %2:1").arg(ground.name()).arg(best)));
}

// The other checks trust that pageGrounds holds the ends of what the page paints; this one draws
// the page and compares its pixels with those two colours.
void TestContrast::shouldPaintThePageWithTheCheckedGradient()
{
    const QByteArray key(16, '\0');
    AlarmProvider alarms(key);
    SerialPortProvider link(key);
    LinkRunner runner(link);
    AltimeterSession session(alarms, runner);
    FakeUrlOpener urlOpener;
    // Declared last, the page is destroyed first, before the providers, runner and session it was
    // given.
    HomePage page(alarms, runner, session, urlOpener);
    page.resize(1100, 600);
    const QImage shot = page.grab().toImage();
    // Away from every control: the page's own ground at its top and bottom rows.
    const int x = page.width() / 2;
    QCOMPARE(shot.pixelColor(x, 0).name(), QColor(pageColour).name());
    const QColor bottom = shot.pixelColor(x, shot.height() - 1);
    // The top row must match exactly, the bottom one only nearly, as a gradient need not reach its
    // end colour in the last row of pixels. Equal colours give a ratio of 1, so 1.05 leaves a
    // barely visible difference.
    QVERIFY2(contrast(bottom, QColor(gradientBottom)) < 1.05, qPrintable(bottom.name()));
    link.dispose();
}

void TestContrast::shouldShowTheEditorsMessagesOnItsGround_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("message");
    for (const auto &[name, palette] : palettes()) {
        // These are object names, by which the test finds the labels in the editor. Four messages
        // under two palettes make eight rows.
        for (const char *message : {"altitudeError", "durationError", "decimalHint", "testStatus"}) {
            QTest::addRow("%s palette: %s", name, message) << palette << QString::fromLatin1(message);
        }
    }
}

void TestContrast::shouldShowTheEditorsMessagesOnItsGround()
{
    QFETCH(QPalette, palette);
    QFETCH(QString, message);
    // Set before the editor is built, so that the labels are made under the palette being tested.
    QApplication::setPalette(palette);
    AlarmDetails editor(makeAlarm(1000, 0, 255, 500), true, {}, nullptr);
    editor.showTestOutcome(QStringLiteral("The altimeter did not answer."), true);
    const auto *label = editor.findChild<QLabel *>(message);
    QVERIFY(label);
    // The colour comes from the label's palette and not from a screenshot, so the editor need not
    // be shown.
    const QColor text = label->palette().color(QPalette::WindowText);
    // A failed Test and a field's message stand out from the dialog's own text, in red.
    QVERIFY2(text != editor.palette().color(QPalette::WindowText), qPrintable(text.name()));
    // More red than green tells a red from the greys, whose channels are equal, without fixing the
    // exact shade, which may differ between the light and the dark palette.
    QCOMPARE_GT(text.red(), text.green());
    const QColor ground = editor.palette().color(QPalette::Window);
    const double ratio = contrast(text, ground);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(text.name(), ground.name()).arg(ratio)));
}

// Two palettes, two ways of setting them, six buttons and two states make 48 rows, each with a
// page of its own.
void TestContrast::shouldDrawThePageButtonsInTheirLabelsColour_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("changedLater");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    for (const auto &[name, palette] : palettes()) {
        for (const bool changedLater : {false, true}) {
            for (const char *button :
                 {"newButton", "editButton", "deleteButton", "uploadButton", "upgradeButton", "aboutButton"}) {
                for (const bool enabled : {true, false}) {
                    QTest::addRow("%s palette%s: %s, %s", name, changedLater ? " set on the page afterwards" : "",
                                  button, enabled ? "enabled" : "disabled")
                        << palette << changedLater << QString::fromLatin1(button) << enabled;
                }
            }
        }
    }
}

void TestContrast::shouldDrawThePageButtonsInTheirLabelsColour()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, changedLater);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    // Either the application has the palette before the page exists, or the page is built under
    // the starting palette and gets the new one below. The second way shows whether icons already
    // made follow the change.
    if (!changedLater) {
        QApplication::setPalette(palette);
    }
    const QByteArray key(16, '\0');
    AlarmProvider alarms(key);
    SerialPortProvider link(key);
    LinkRunner runner(link);
    AltimeterSession session(alarms, runner);
    FakeUrlOpener urlOpener;
    HomePage page(alarms, runner, session, urlOpener);
    if (changedLater) {
        // As a palette reaches the page's buttons when the theme changes while the tool runs.
        page.setPalette(palette);
    }
    auto *shown = page.findChild<QAbstractButton *>(button);
    QVERIFY(shown);
    // Set by hand, so that the state comes from the row and not from whether the page has
    // something to edit or upload.
    shown->setEnabled(enabled);
    // The group is named outright because the page is never shown here, and the palette's current
    // group would depend on the state of its window.
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const QColor ground = shown->palette().color(group, QPalette::Button);
    const QColor label = shown->palette().color(group, QPalette::ButtonText);
    const auto [iconRatio, solidPixels] =
        iconContrast(shown->icon(), shown->iconSize(), enabled ? QIcon::Normal : QIcon::Disabled, ground);
    // Comes before the checks below, since a failed one returns from the function at once and
    // would skip it.
    link.dispose();

    // Makes sure that the palette did reach the button; otherwise the ratios could be good ones
    // measured on the wrong ground.
    QCOMPARE(ground, palette.color(group, QPalette::Button));
    // Needed beside the ratio, because an empty icon would come back with 21 and pass.
    QVERIFY2(solidPixels > 0, "the icon has no solid pixel");
    QVERIFY2(iconRatio >= 3.0, qPrintable(QStringLiteral("icon on %1: %2:1").arg(ground.name()).arg(iconRatio)));
    // A disabled label need not be as clear as a live one, but it must still be read.
    const double least = enabled ? 4.5 : 3.0;
    const double labelRatio = contrast(label, ground);
    QVERIFY2(labelRatio >= least,
             qPrintable(QStringLiteral("%1 on %2: %3:1").arg(label.name(), ground.name()).arg(labelRatio)));
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
