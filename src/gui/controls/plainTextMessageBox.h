#pragma once

#include <QLabel>
#include <QMessageBox>

// A message box's texts carry file and port names, which are not markup: a file named "<b>x.json" must show its
// brackets, not bold. Call it after setInformativeText, which makes the second label only when first given a text.
inline void showTextsAsPlainText(QMessageBox *box)
{
    box->setTextFormat(Qt::PlainText);
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
    }
}
