#pragma once

#include "core/providers/serialPortProvider.h"
#include "gui/link/linkTrouble.h"

#include <QList>
#include <QMessageBox>

#include <optional>

// Says that no altimeter was connected and, below that, what most likely went wrong and what the user can do
// about it, in plain words; the ports, the library's messages and error codes wait behind "Show Details…".
class ConnectErrorDialog : public QMessageBox
{
    Q_OBJECT

public:
    explicit ConnectErrorDialog(const QList<ConnectFailure> &failures, QWidget *parent = nullptr);
    // portsSeen: the ports the attempt listed, which the details name.
    ConnectErrorDialog(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen,
                       QWidget *parent = nullptr);
    // access: how this computer gives the user the altimeter's port, which the advice on a refused port follows.
    ConnectErrorDialog(const QList<ConnectFailure> &failures, const std::optional<QList<SeenPort>> &portsSeen,
                       const PortAccess &access, QWidget *parent = nullptr);

    // What the dialog tells under its heading: the plain sentences, then the details.
    [[nodiscard]] static LinkTrouble diagnose(const QList<ConnectFailure> &failures,
                                              const std::optional<QList<SeenPort>> &portsSeen,
                                              const PortAccess &access);
};
