#pragma once

#include <QString>

#include <functional>

class QWidget;

// Warns that something the user entered exists nowhere else (what) before an action that would drop it
// (consequence), and runs proceed only when the user confirms. Cancel is the default. Opens modal to parent's window
// and deletes itself when closed. Every question's title is the question it asks.
void askBeforeDropping(QWidget *parent, const QString &objectName, const QString &title, const QString &what,
                       const QString &consequence, const QString &proceedLabel, const QString &proceedObjectName,
                       const std::function<void()> &proceed);

// Whether the settings on screen differ from what the altimeter holds: asked before an action that would drop them.
using UnsentChangesCheck = std::function<bool()>;

// Uploads, then runs its argument once the altimeter has confirmed the settings.
using UploadThen = std::function<void(const std::function<void()> &next)>;

// Whether what the altimeter holds is known: after an upload that went unconfirmed, the changes may have reached it.
enum class AltimeterHolds
{
    Known,
    Uncertain,
};

// askBeforeDropping() for the settings on screen that never reached the altimeter, or may not have. With uploadThen,
// the question also offers Upload: it uploads, and proceeds only once the altimeter has confirmed the settings.
void askAboutUnsentChanges(QWidget *parent, const QString &objectName, const QString &title, const QString &consequence,
                           const QString &proceedLabel, const QString &proceedObjectName,
                           const std::function<void()> &proceed, const UploadThen &uploadThen = {},
                           AltimeterHolds holds = AltimeterHolds::Known);

// Tells what is under way with the altimeter (what, consequence) before an action that would leave it behind, and
// offers to wait for it, the default, or to cancel it and go on (proceedLabel): proceed runs only for the latter.
void askAboutExchangeUnderWay(QWidget *parent, const QString &objectName, const QString &title, const QString &what,
                              const QString &consequence, const QString &proceedLabel, const QString &proceedObjectName,
                              const std::function<void()> &proceed);
