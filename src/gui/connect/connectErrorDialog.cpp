#include "gui/connect/connectErrorDialog.h"

#include "gui/controls/closeOnlyTitleBar.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

ConnectErrorDialog::ConnectErrorDialog(const QList<ConnectFailure> &failures, QWidget *parent)
    : ConnectErrorDialog(failures, std::nullopt, parent)
{
}

ConnectErrorDialog::ConnectErrorDialog(const QList<ConnectFailure> &failures,
                                       const std::optional<QList<SeenPort>> &portsSeen, QWidget *parent)
    : ConnectErrorDialog(failures, portsSeen, PortAccess::ofThisComputer(), parent)
{
}

ConnectErrorDialog::ConnectErrorDialog(const QList<ConnectFailure> &failures,
                                       const std::optional<QList<SeenPort>> &portsSeen, const PortAccess &access,
                                       QWidget *parent)
    : QMessageBox(QMessageBox::Critical, tr("Error"), tr("Device not found or connection failed"), QMessageBox::Ok,
                  parent)
{
    setObjectName(QStringLiteral("connectErrorDialog"));
    keepOnlyTheCloseButton(this);
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::WindowModal);
    // A theme's check-mark icon on the only button adds nothing but noise.
    button(QMessageBox::Ok)->setIcon(QIcon());
    if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        QFont heading = label->font();
        heading.setBold(true);
        label->setFont(heading);
    }

    const LinkTrouble trouble = diagnose(failures, portsSeen, access);
    setInformativeText(trouble.happened + QStringLiteral("\n\n") + trouble.toDo);
    // Port names and library messages are not markup; the advice's commands should be copyable.
    if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    if (!trouble.details.isEmpty()) {
        setDetailedText(trouble.details);
    }
    // Wide enough that the advice's commands and the details' paths do not wrap into a narrow column.
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        grid->addItem(new QSpacerItem(600, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    // OK stays the default, whatever the details button does to the order of the buttons.
    setDefaultButton(QMessageBox::Ok);
}

LinkTrouble ConnectErrorDialog::diagnose(const QList<ConnectFailure> &failures,
                                         const std::optional<QList<SeenPort>> &portsSeen, const PortAccess &access)
{
    return LinkTrouble::ofConnect(failures, portsSeen, access);
}
