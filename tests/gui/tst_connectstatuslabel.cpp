/*
 * Holds ConnectStatusLabel against a plain QLabel drawn by a fixed style sheet. Both get the same
 * text, tooltip and settings from prepare(), then their geometry, font size and pixels are
 * compared. For the pixels the two lines lie on separate but equal pale grounds, because a
 * translucent background shows its real look only over something. The last test compares the
 * tooltips the two labels bring up.
 */
#include "gui/connect/connectStatusLabel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <memory>

namespace {

// The line as a style sheet drew it before it painted its own ground: the look it must keep.
std::unique_ptr<QLabel> sheetDrawnLine()
{
    auto line = std::make_unique<QLabel>();
    line->setStyleSheet(QStringLiteral("color: #ffffff; background-color: rgba(0, 0, 0, 170); border-radius: 6px; "
                                       "font-size: 15px; padding: 6px 12px;"));
    return line;
}

// What the line stands on: the photo's brightest sky, where its ground matters most.
std::unique_ptr<QWidget> sky()
{
    auto ground = std::make_unique<QWidget>();
    QPalette palette = ground->palette();
    palette.setColor(QPalette::Window, QColor(0xdd, 0xee, 0xff));
    ground->setPalette(palette);
    ground->setAutoFillBackground(true);
    ground->resize(900, 80);
    return ground;
}

// The line as it looks over the sky.
QImage onTheSky(QLabel &line)
{
    // The parent is grabbed rather than the line, so the translucent ground comes out blended with
    // the sky, and the rounded corners show the sky behind them. The line must therefore have a
    // parent.
    line.move(10, 10);
    return line.parentWidget()->grab(line.geometry()).toImage();
}

// Both labels go through the same settings, so a difference that remains comes from the way they
// are drawn. adjustSize() stands last because the size follows from the text set before it.
void prepare(QLabel &line, const QString &text, const QString &toolTip)
{
    line.setAlignment(Qt::AlignCenter);
    line.setTextFormat(Qt::PlainText);
    line.setText(text);
    line.setToolTip(toolTip);
    line.adjustSize();
}

QImage tooltipFor(QLabel &line)
{
    // The label is passed along because Qt styles a tooltip after the widget it belongs to.
    QToolTip::showText(line.mapToGlobal(QPoint(2, 2)), line.toolTip(), &line);
    QWidget *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Qt hands out no pointer to its tooltip window, so it is looked up by its object name;
        // the visibility check passes over a hidden one.
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible()) {
            tip = widget;
        }
    }
    // Without a visible tooltip the result is a null image. The grab has to come before
    // hideText().
    const QImage image = tip ? tip->grab().toImage() : QImage();
    QToolTip::hideText();
    return image;
}

} // namespace

// The connect screen's status line paints its ground by hand until it has a tooltip; either way it must look, and
// take the room, exactly as the style sheet made it look.
class TestConnectStatusLabel : public QObject
{
    Q_OBJECT

private slots:
    void shouldLookAsTheStyleSheetDrewIt_data();
    void shouldLookAsTheStyleSheetDrewIt();
    void shouldShowItsTooltipAsTheStyleSheetDrewIt();
};

void TestConnectStatusLabel::shouldLookAsTheStyleSheetDrewIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("nothing plugged in") << QStringLiteral("Plug your altimeter in by USB.") << QString();
    QTest::newRow("one altimeter") << QStringLiteral("Altimeter found on /dev/ttyUSB0.") << QString();
    QTest::newRow("several altimeters")
        << QStringLiteral("2 altimeters found, on /dev/ttyUSB0 and /dev/ttyUSB1. Connect reads the first one that "
                          "answers.")
        << QString();
    QTest::newRow("a listing that failed, with its details")
        << QStringLiteral("The serial ports cannot be listed right now. Press Connect to find out why.")
        << QStringLiteral("sp_list_ports: Permission denied (13)");
}

void TestConnectStatusLabel::shouldLookAsTheStyleSheetDrewIt()
{
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    const std::unique_ptr<QWidget> referenceSky = sky();
    const std::unique_ptr<QWidget> lineSky = sky();
    const std::unique_ptr<QLabel> reference = sheetDrawnLine();
    // The sky becomes the parent while the unique_ptr still owns the label. Being declared after
    // the sky, the label is destroyed first and leaves the sky's children, so it is not deleted
    // twice. The raw pointer below is deleted by its sky.
    reference->setParent(referenceSky.get());
    auto *line = new ConnectStatusLabel(lineSky.get());
    prepare(*reference, text, toolTip);
    prepare(*line, text, toolTip);

    // Geometry goes first, since a failure here names the property that differs, where the image
    // comparison only says that the pixels do.
    QCOMPARE(line->sizeHint(), reference->sizeHint());
    QCOMPARE(line->size(), reference->size());
    QCOMPARE(line->contentsRect(), reference->contentsRect());
    QCOMPARE(line->font().pixelSize(), reference->font().pixelSize());
    QCOMPARE(onTheSky(*line), onTheSky(*reference));
}

void TestConnectStatusLabel::shouldShowItsTooltipAsTheStyleSheetDrewIt()
{
    const QString text = QStringLiteral("The serial ports cannot be listed right now. Press Connect to find out why.");
    const QString details = QStringLiteral("sp_list_ports: Permission denied (13)");
    const std::unique_ptr<QLabel> reference = sheetDrawnLine();
    ConnectStatusLabel line;
    prepare(*reference, text, details);
    prepare(line, text, details);
    reference->show();
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(reference.get()));
    QVERIFY(QTest::qWaitForWindowExposed(&line));

    const QImage expected = tooltipFor(*reference);
    // Two null images compare equal, so without this check the test would pass with no tooltip on
    // the screen at all.
    QVERIFY(!expected.isNull());
    QCOMPARE(tooltipFor(line), expected);
}

QTEST_MAIN(TestConnectStatusLabel)
#include "tst_connectstatuslabel.moc"
