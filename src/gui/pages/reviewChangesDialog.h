#pragma once

#include "gui/widgets/barrierDialog.h"

#include <QStringList>

// Every difference between what the altimeter holds and what the page shows, in a skydiver's words, before an
// Upload. It changes nothing itself: Upload asks the page to upload, Close leaves.
class ReviewChangesDialog : public BarrierDialog
{
    Q_OBJECT

public:
    // lines: one per change, as the page words them; empty when the altimeter holds what the page shows.
    explicit ReviewChangesDialog(const QStringList &lines, QWidget *parent = nullptr);

signals:
    void uploadRequested();
};
