#pragma once

#include <QString>

#include <functional>

class QWidget;

// Warns that the settings on screen never reached the altimeter before an action that would drop them, and runs
// proceed only when the user confirms. Cancel is the default. Opens window-modal and deletes itself when closed.
void askAboutUnsentChanges(QWidget *parent, const QString &objectName, const QString &consequence,
                           const QString &proceedLabel, const QString &proceedObjectName,
                           const std::function<void()> &proceed);
