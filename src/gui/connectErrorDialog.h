#pragma once

#include "providers/serialPortProvider.h"

#include <QList>
#include <QMessageBox>
#include <QStringList>

// Says that no altimeter was connected and, when the link kept them, why and what the user can do about it.
class ConnectErrorDialog : public QMessageBox
{
    Q_OBJECT

public:
    explicit ConnectErrorDialog(const QList<ConnectFailure> &failures, QWidget *parent = nullptr);

    // One paragraph per failure: what happened, on which port, and the remedy for the common causes.
    [[nodiscard]] static QStringList describe(const QList<ConnectFailure> &failures);
    // The same, for a machine where the udev rule for the altimeter's port is installed or not.
    [[nodiscard]] static QStringList describe(const QList<ConnectFailure> &failures, bool accessRuleInstalled);
};
