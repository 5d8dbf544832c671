#pragma once

#include "core/settingsChanges.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

// Settings changes in a skydiver's words, for the review before Upload and for the report of an upload the
// altimeter did not keep.
class ChangeWording
{
    Q_DECLARE_TR_FUNCTIONS(ChangeWording)

public:
    // One change as the two sides have it: what the altimeter holds, and what the screen shows.
    struct Row
    {
        QString before;
        QString after;
    };

    // One line per change, in a skydiver's words, altitudes in the page's units (metres, or feet when !isMetric).
    [[nodiscard]] static QStringList describe(const SettingsChanges &changes, bool isMetric);
    // The same changes, in the same order, each as its two sides.
    [[nodiscard]] static QList<Row> rows(const SettingsChanges &changes, bool isMetric);
};
