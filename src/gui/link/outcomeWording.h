#pragma once

#include "core/providers/uploadOutcome.h"

#include <QCoreApplication>
#include <QString>

// What an Upload or a Test came to, in the user's words: a plain sentence of what happened and one of what to do,
// and the technical account for "Show Details…". The status line and the editor show them.
struct OutcomeWording
{
    Q_DECLARE_TR_FUNCTIONS(OutcomeWording)

public:
    enum class Command
    {
        Upload,
        Test,
    };

    // What happened and what the user can do about it, in plain words.
    [[nodiscard]] static QString describe(const UploadOutcome &outcome, Command command);
    // The port, the library's message and its error code, or the answer's size: what describe() leaves out.
    [[nodiscard]] static QString detailsOf(const UploadOutcome &outcome, Command command);
};
