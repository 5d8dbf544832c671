#pragma once

#include <QPushButton>
#include <QWidget>

// Stands in for the alarm page under a dialog: a window with a button that must not react while a dialog is open
// over it, and must react again once the dialog has gone.
class PageWindow : public QWidget
{
public:
    PageWindow() : button(new QPushButton(QStringLiteral("Page button"), this))
    {
        setObjectName(QStringLiteral("pageWindow"));
        button->setObjectName(QStringLiteral("pageButton"));
        button->setGeometry(10, 10, 160, 40);
        resize(900, 700);
    }

    QPushButton *const button;
};
