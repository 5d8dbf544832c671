#pragma once

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

// The child a test drives, found by its object name. A missing one stops the test run at once with its name,
// rather than as a crash on a null pointer further on.
template <typename T> [[nodiscard]] T *findChildNamed(const QObject *parent, const char *name)
{
    T *child = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!child) {
        qFatal("no child named %s", name);
    }
    return child;
}
