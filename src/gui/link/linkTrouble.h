#pragma once

#include "core/providers/serialPortProvider.h"
#include "gui/link/portAccessRule.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

// What the user reads about a trouble on the link to the altimeter: one plain sentence of what happened and one of
// what to do, in a skydiver's words, and the technical account (ports, the library's messages, error codes) for
// "Show Details…".
struct LinkTrouble
{
    Q_DECLARE_TR_FUNCTIONS(LinkTrouble)

public:
    // What the user was doing; the advice names its button.
    enum class Exchange
    {
        Connect,
        Upload,
        Test,
        UploadCheck, // the read-back that follows an upload, once the settings went out whole
    };

    QString happened;
    QString toDo;
    QString details;

    // The most likely of the causes a Connect met, and how it got there.
    [[nodiscard]] static LinkTrouble ofConnect(const QList<ConnectFailure> &failures,
                                               const std::optional<QList<SeenPort>> &portsSeen,
                                               const PortAccess &access);
    // A library call on the altimeter's port that failed during an upload or a test.
    [[nodiscard]] static LinkTrouble ofFailedCall(const ConnectFailure &failure, Exchange exchange,
                                                  const PortAccess &access);
};
