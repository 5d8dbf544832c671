/*
 * Lays out a fixed-width dialog that lists pending changes and offers to upload them. The
 * constructor does all the work: when there are no lines it picks another lead sentence, hides the
 * list, disables Upload and makes Close the default button. Upload reports through
 * uploadRequested() and leaves the uploading to the receiver; Close only rejects the dialog.
 */
#include "gui/pages/reviewChangesDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int contentWidth = 440;
// Twenty alarms changed at once still leave the buttons on a small screen: the list scrolls beyond this.
constexpr int listHeightLimit = 260;

} // namespace

ReviewChangesDialog::ReviewChangesDialog(const QStringList &lines, QWidget *parent) : BarrierDialog(parent)
{
    setObjectName(QStringLiteral("reviewChangesDialog"));
    const QString title = tr("Review Changes");
    setWindowTitle(title);

    auto *lead = new QLabel(lines.isEmpty() ? tr("The altimeter holds what the alarm page shows.")
                                            : tr("Upload changes these settings on the altimeter:"),
                            this);
    lead->setObjectName(QStringLiteral("reviewLead"));
    lead->setWordWrap(true);
    lead->setFixedWidth(contentWidth);

    auto *list = new QLabel(lines.join(QLatin1Char('\n')));
    list->setObjectName(QStringLiteral("reviewList"));
    // Alarm and option words only, but never markup.
    list->setTextFormat(Qt::PlainText);
    list->setWordWrap(true);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setAccessibleName(tr("Changes"));
    list->setAccessibleDescription(lines.join(QLatin1Char('\n')));
    list->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reviewScroll"));
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(contentWidth);
    // Leaves room for the vertical scroll bar and 4 pixels more, since with the horizontal bar off
    // a wider text would be cut: a bar of 16 pixels gives 440 - 16 - 4 = 420.
    list->setFixedWidth(contentWidth - scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4);
    list->adjustSize();
    // Needs the list's width set above, because wrapping decides the height. Text 100 pixels high
    // gives an area of 104; text of 300 gives 260 and scrolls.
    scroll->setFixedHeight(std::min(list->heightForWidth(list->width()) + 4, listHeightLimit));
    scroll->setVisible(!lines.isEmpty());

    auto *upload = new QPushButton(tr("Upload"), this);
    upload->setObjectName(QStringLiteral("reviewUploadButton"));
    upload->setEnabled(!lines.isEmpty());
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFlat(true);
    (lines.isEmpty() ? close : upload)->setDefault(true);
    connect(close, &QPushButton::clicked, this, &ReviewChangesDialog::reject);
    connect(upload, &QPushButton::clicked, this, [this]() {
        // Closes the dialog first, so that whatever answers the signal runs with the dialog
        // already out of the way.
        accept();
        emit uploadRequested();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(upload);

    auto *layout = new QVBoxLayout(this);
    // The dialog keeps to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(title, this));
    layout->addSpacing(8);
    layout->addWidget(lead);
    layout->addWidget(scroll);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}
