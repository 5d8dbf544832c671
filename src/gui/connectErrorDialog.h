#pragma once

#include "providers/serialPortProvider.h"

#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <optional>

// Says that no altimeter was connected and, when the link kept them, why and what the user can do about it.
class ConnectErrorDialog : public QMessageBox
{
    Q_OBJECT

public:
    explicit ConnectErrorDialog(const QList<ConnectFailure> &failures, QWidget *parent = nullptr);
    // portsSeen: the ports the attempt listed, which the dialog names when none of them was the altimeter.
    ConnectErrorDialog(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen,
                       QWidget *parent = nullptr);

    // One paragraph per failure: what happened, on which port, and the remedy for the common causes.
    [[nodiscard]] static QStringList describe(const QList<ConnectFailure> &failures);
    // When no listed port was the altimeter: each port with its USB manufacturer, or that there were none, and
    // what to check first. Empty when there was no listing or a port was the altimeter.
    [[nodiscard]] static QString describePortsSeen(const std::optional<QList<SeenPort>> &portsSeen);
    // The same, for a machine where the udev rule for the altimeter's port is installed or not.
    [[nodiscard]] static QStringList describe(const QList<ConnectFailure> &failures, bool accessRuleInstalled);
};
