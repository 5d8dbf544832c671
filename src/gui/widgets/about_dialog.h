#pragma once

#include "gui/widgets/barrierDialog.h"

// What the tool is and which version it is. Open it with open(); it deletes itself when it closes.
class CustomAboutDialog : public BarrierDialog
{
    Q_OBJECT

public:
    explicit CustomAboutDialog(QWidget *parent = nullptr);
};
