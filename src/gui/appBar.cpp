#include "gui/appBar.h"

#include "gui/controls/paintedIcon.h"
#include "gui/controls/returnPressesButton.h"
#include "gui/controls/theme.h"
#include "gui/controls/tintedIcon.h"
#include "gui/link/portFollower.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

// Three dots, the usual sign of an app bar's menu, white for the dark bar, sharp at both usual pixel ratios.
QIcon menuIcon()
{
    return paintedIcon(QSize(24, 24), [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (const qreal y : {5.0, 12.0, 19.0}) {
            painter.drawEllipse(QPointF(12, y), 2.25, 2.25);
        }
    });
}

// A white icon on the dark app bar, with the name a screen reader says and the tip a pointer shows.
QToolButton *appBarButton(const QString &objectName, const QIcon &icon, const QString &accessibleName,
                          const QString &toolTip, QWidget *appBar)
{
    auto *button = new QToolButton(appBar);
    button->setObjectName(objectName);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(40, 40);
    button->setToolTip(toolTip);
    button->setAccessibleName(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

AppBar::AppBar(QWidget *parent) : QWidget(parent), m_altimeter(new QLabel(this))
{
    setObjectName(QStringLiteral("appBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#appBar { background-color: %1; }").arg(QColor(pageColour).name()));

    QToolButton *backButton = appBarButton(QStringLiteral("backButton"),
                                           tintedIcon(QStringLiteral(":/lib/icons/back.png"), QColor(lightText)),
                                           tr("Back"), tr("Back to the connect screen"), this);
    backButton->setShortcut(QKeySequence::Back);
    connect(backButton, &QToolButton::clicked, this, &AppBar::backRequested);

    ReturnPressesButton::install(backButton);
    auto *barLayout = new QHBoxLayout(this);
    barLayout->setContentsMargins(8, 8, 8, 8);
    barLayout->addWidget(backButton);
    m_altimeter->setObjectName(QStringLiteral("altimeterName"));
    m_altimeter->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 15px; }").arg(QColor(lightText).name()));
    m_altimeter->setTextFormat(Qt::PlainText);
    // A long port name gives way to the menu: it is cut short, and its tooltip gives it whole.
    m_altimeter->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_altimeter->installEventFilter(this);
    m_altimeter->hide();
    barLayout->addSpacing(4);
    barLayout->addWidget(m_altimeter, 1);
}

void AppBar::showAltimeter(std::int64_t serialNumber, PortWatch &watch, const QString &portName)
{
    forgetAltimeter();
    auto *follower = m_follower = new PortFollower(watch, portName, this);
    const auto plugged = [this, follower, serialNumber]() {
        m_altimeterText = tr("Altimeter %1 on %2").arg(serialNumber).arg(follower->portName());
        _showAltimeterText();
    };
    connect(follower, &PortFollower::unplugged, this, [this, serialNumber]() {
        m_altimeterText = tr("Altimeter %1, unplugged").arg(serialNumber);
        _showAltimeterText();
    });
    connect(follower, &PortFollower::pluggedInAgain, this, plugged);
    plugged();
    m_altimeter->show();
}

void AppBar::forgetAltimeter()
{
    delete m_follower;
    m_follower = nullptr;
    m_altimeterText.clear();
    m_altimeter->hide();
    _showAltimeterText();
}

bool AppBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_altimeter && event->type() == QEvent::Resize) {
        _showAltimeterText();
    }
    return QWidget::eventFilter(watched, event);
}

void AppBar::_showAltimeterText()
{
    const QString shown =
        m_altimeter->fontMetrics().elidedText(m_altimeterText, Qt::ElideMiddle, std::max(m_altimeter->width(), 0));
    m_altimeter->setText(shown);
    // A screen reader, like the tooltip, gets the whole text however short the bar cuts it.
    m_altimeter->setAccessibleName(m_altimeterText);
    m_altimeter->setToolTip(shown == m_altimeterText ? QString() : m_altimeterText);
}

void AppBar::addSettingsMenu(const QList<QAction *> &pageActions, const QList<QAction *> &fileActions, QAction *quit)
{
    // Named for everything it holds: a screen reader's user hears no dots, and would not look for Undo behind files.
    QToolButton *button = appBarButton(
        QStringLiteral("settingsMenuButton"), menuIcon(), tr("Undo, Redo, Review, Revert, Settings Files and Quit"),
        tr("Undo, redo, review or revert your changes; save the settings to a file, or open a saved "
           "file or a backup; quit"),
        this);
    button->setPopupMode(QToolButton::InstantPopup);
    // The dots already say that a menu opens; while it is open the white dots keep a dark ground.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; }"
                                         "QToolButton:hover, QToolButton:pressed, QToolButton:open, "
                                         "QToolButton:focus { background-color: rgba(255, 255, 255, 40); }"
                                         "QToolButton::menu-indicator { image: none; width: 0px; }"));

    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("settingsMenu"));
    // The page's history first, then the review, then the files.
    for (QAction *action : pageActions) {
        menu->addAction(action);
        if (action->objectName() == QLatin1String("redoAction")) {
            menu->addSeparator();
        }
    }
    menu->addSeparator();
    menu->addActions(fileActions);
    if (quit) {
        menu->addSeparator();
        menu->addAction(quit);
    }
    // The button sits at the window's right edge: a right-to-left button is what makes the tool button align the
    // menu's right edge with its own, so the menu opens inside the window. The menu itself reads left to right.
    button->setLayoutDirection(Qt::RightToLeft);
    menu->setLayoutDirection(Qt::LeftToRight);
    button->setMenu(menu);
    ReturnPressesButton::install(button);
    layout()->addWidget(button);
}
