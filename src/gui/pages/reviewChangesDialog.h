#pragma once

#include "core/changeWording.h"
#include "gui/widgets/barrierDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

// Every difference between what the altimeter holds and what the page shows, before an Upload: a table of what the
// altimeter holds beside what Upload would put there. It changes nothing itself: Upload asks the page to upload,
// Close leaves.
class ReviewChangesDialog : public BarrierDialog
{
    Q_OBJECT

public:
    // rows: one per change, as the page words them; empty when the altimeter holds what the page shows. lines: the
    // same changes as sentences, which a screen reader reads as the table's description. uncertainty: when what the
    // altimeter holds is not known, why; the dialog then lists nothing.
    ReviewChangesDialog(const QList<ChangeWording::Row> &rows, const QStringList &lines, const QString &uncertainty,
                        QWidget *parent = nullptr);

signals:
    void uploadRequested();
};
