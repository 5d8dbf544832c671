#pragma once

#include <QWidget>

// A short dialog has nothing to minimise or maximise: its title bar offers only the close button, which cancels.
// Call it before the dialog is shown.
inline void keepOnlyTheCloseButton(QWidget *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}
