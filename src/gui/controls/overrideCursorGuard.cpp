/*
 * Pushes an override cursor on construction and pops it on destruction, so guards can nest.
 */
#include "gui/controls/overrideCursorGuard.h"

#include <QApplication>
#include <QCursor>

OverrideCursorGuard::OverrideCursorGuard(Qt::CursorShape shape)
{
    QApplication::setOverrideCursor(QCursor(shape));
}

OverrideCursorGuard::~OverrideCursorGuard()
{
    QApplication::restoreOverrideCursor();
}
