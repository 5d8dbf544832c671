#include "gui/appBar.h"

#include "gui/controls/paintedIcon.h"
#include "gui/controls/returnPressesButton.h"
#include "gui/controls/theme.h"
#include "gui/controls/tintedIcon.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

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

AppBar::AppBar(QWidget *parent) : QWidget(parent)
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
    barLayout->addStretch();
}

void AppBar::addSettingsMenu(const QList<QAction *> &pageActions, const QList<QAction *> &fileActions)
{
    QToolButton *button = appBarButton(QStringLiteral("settingsMenuButton"), menuIcon(), tr("Settings file"),
                                       tr("Save the settings to a file, or open a saved file or a backup"), this);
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
    // The button sits at the window's right edge: a right-to-left button is what makes the tool button align the
    // menu's right edge with its own, so the menu opens inside the window. The menu itself reads left to right.
    button->setLayoutDirection(Qt::RightToLeft);
    menu->setLayoutDirection(Qt::LeftToRight);
    button->setMenu(menu);
    ReturnPressesButton::install(button);
    layout()->addWidget(button);
}
