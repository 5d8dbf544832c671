/*
 * Builds the whole dialog in its constructor, for one of three cases: the altimeter's content is
 * uncertain, it matches the page, or it differs. The case decides the lead text, whether the table
 * shows, and whether Upload is enabled. The table is filled and measured even when it stays
 * hidden, and the layout then fits the dialog to what is visible. Afterwards only the two buttons
 * act, and both close the dialog.
 */
#include "gui/pages/reviewChangesDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int contentWidth = 600;
// Twenty alarms changed at once still leave the buttons on a small screen: the list scrolls beyond this.
constexpr int listHeightLimit = 260;

} // namespace

ReviewChangesDialog::ReviewChangesDialog(const QList<ChangeWording::Row> &rows, const QStringList &lines,
                                         const QString &uncertainty, QWidget *parent)
    : BarrierDialog(parent)
{
    setObjectName(QStringLiteral("reviewChangesDialog"));
    const QString title = tr("Review Changes");
    setWindowTitle(title);

    // An empty uncertainty means the altimeter's content is known. Otherwise its text takes the
    // lead whatever rows holds, and the table is hidden.
    const bool known = uncertainty.isEmpty();
    auto *lead = new QLabel(!known           ? uncertainty
                            : rows.isEmpty() ? tr("The altimeter holds what the alarm page shows.")
                                             : tr("Upload changes these settings on the altimeter:"),
                            this);
    lead->setObjectName(QStringLiteral("reviewLead"));
    lead->setWordWrap(true);
    lead->setFixedWidth(contentWidth);

    auto *table = new QTableWidget(int(rows.size()), 2, this);
    table->setObjectName(QStringLiteral("reviewTable"));
    table->setHorizontalHeaderLabels({tr("On the altimeter"), tr("After Upload")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideNone);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The user cannot drag the columns, which would leave the row heights measured below wrong for
    // the wrapped text.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < rows.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(rows.at(row).before));
        table->setItem(row, 1, new QTableWidgetItem(rows.at(row).after));
    }
    table->setAccessibleName(tr("Changes"));
    // Read whole, one change a sentence, by a screen reader that does not walk the cells.
    table->setAccessibleDescription(lines.join(QLatin1Char('\n')));
    table->setFixedWidth(contentWidth);
    // The columns' widths are set before the rows are measured, so that each row is as tall as its wrapped text.
    const int column =
        (contentWidth - 2 * table->frameWidth() - table->style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / 2;
    // Room for the vertical scroll bar is taken off whether or not it shows, so that it covers no
    // text and the columns need no sideways scrolling. With a frame of 1 and a bar of 16, each
    // column gets (600 - 2 - 16) / 2 = 291.
    table->setColumnWidth(0, column);
    table->setColumnWidth(1, column);
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < rows.size(); ++row) {
        height += table->rowHeight(row);
    }
    // A short list is exactly as tall as its content, a long one is cut off and scrolls. With a
    // header of 24, a frame of 1 and rows of 30, five rows give 176 and are shown whole, while ten
    // give 326 and are held to 260.
    table->setFixedHeight(std::min(height, listHeightLimit));
    table->setVisible(known && !rows.isEmpty());
    if (!rows.isEmpty()) {
        // The keyboard starts at the first change without marking it as chosen: nothing here is picked.
        table->selectionModel()->setCurrentIndex(table->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }

    auto *upload = new QPushButton(tr("Upload"), this);
    upload->setObjectName(QStringLiteral("reviewUploadButton"));
    // Disabled only when it is known that nothing differs; with the altimeter's content uncertain,
    // an upload may still be needed. The default button follows, so that Enter falls to Close when
    // Upload cannot be pressed.
    upload->setEnabled(!known || !rows.isEmpty());
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFlat(true);
    (upload->isEnabled() ? upload : close)->setDefault(true);
    connect(close, &QPushButton::clicked, this, &ReviewChangesDialog::reject);
    connect(upload, &QPushButton::clicked, this, [this]() {
        // Accepted before the signal goes out, so that what the page starts in answer does not
        // begin under a dialog still waiting for a choice.
        accept();
        emit uploadRequested();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(upload);

    auto *layout = new QVBoxLayout(this);
    // Holds the dialog at its size hint: it cannot be resized by hand, and it takes no room for a
    // hidden table.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(title, this));
    layout->addSpacing(8);
    layout->addWidget(lead);
    layout->addWidget(table);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}
