#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class PortWatch;

// Follows the connected altimeter's port through the port watch's listings: tells once when it leaves the list of
// ports, and once when the altimeter is back, under its old name or, while the tool still holds the old port, under
// the new name the kernel gave it.
class PortFollower : public QObject
{
    Q_OBJECT

public:
    // watch must outlive the follower.
    PortFollower(PortWatch &watch, QString portName, QObject *parent = nullptr);

    // Where the altimeter is plugged in, as far as the follower knows.
    [[nodiscard]] const QString &portName() const { return m_portName; }

signals:
    void unplugged();
    void pluggedInAgain();

private:
    void _portsChanged();

    PortWatch &m_watch;
    QString m_portName;
    // The altimeters listed when the port left the list; none while it is plugged in.
    std::optional<QStringList> m_altimetersWhenUnplugged;
};
