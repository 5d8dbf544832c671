#include "gui/pages/statusLine.h"

#include "gui/controls/theme.h"
#include "gui/pages/uploadStatus.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lines of the message shown at once; a longer one scrolls.
constexpr int linesShown = 4;
constexpr int linesShownCompact = 3;
constexpr int controlHeight = 32;

void keepPlaceWhileHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

StatusLine::StatusLine(UploadStatus *status, QWidget *parent)
    : QWidget(parent), m_status(status), m_scroll(new QScrollArea(this)), m_details(new QLabel(this)),
      m_detailsButton(new QPushButton(this)), m_controls(new QHBoxLayout)
{
    setObjectName(QStringLiteral("statusLine"));

    m_details->setObjectName(QStringLiteral("statusDetails"));
    m_details->setAccessibleName(tr("Details"));
    // Port names and library messages are not markup, and whoever is helping the user may want to copy them.
    m_details->setTextFormat(Qt::PlainText);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_details->setWordWrap(true);
    m_details->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: 6px; font-size: 13px; "
                                            "padding: 6px;")
                                 .arg(QColor(lightText).name(), styleColour(detailsGround)));

    auto *content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("statusContent"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(6);
    contentLayout->addWidget(m_status);
    contentLayout->addWidget(m_details);
    contentLayout->addStretch(1);

    m_scroll->setObjectName(QStringLiteral("statusScroll"));
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the message's own ground shows; the page's gradient runs on behind it.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #statusContent { background: transparent; }") +
                            pageScrollBarStyle());
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // A wrapped message's own minimum is its height at the width of its longest word; the area measures the message
    // at its real width instead, and scrolls only when that is taller than the line.
    content->setMinimumSize(1, 1);

    m_detailsButton->setObjectName(QStringLiteral("statusDetailsButton"));
    m_detailsButton->setMinimumHeight(controlHeight);
    m_detailsButton->setCheckable(true);
    keepPlaceWhileHidden(m_detailsButton);
    connect(m_detailsButton, &QPushButton::toggled, this, &StatusLine::_showDetails);

    m_controls->setSpacing(10);
    m_controls->addStretch(1);
    m_controls->addWidget(m_detailsButton);
    m_controls->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(m_controls);

    connect(m_status, &UploadStatus::detailsChanged, this, &StatusLine::_setDetails);
    // A new message starts at its first line, wherever the user had scrolled the last one to.
    connect(m_status, &UploadStatus::statusChanged, this, [this]() { m_scroll->verticalScrollBar()->setValue(0); });
    _setDetails({});
    setCompact(false);
}

void StatusLine::addControl(QWidget *control)
{
    control->setParent(this);
    keepPlaceWhileHidden(control);
    m_controls->insertWidget(m_controls->count() - 1, control);
}

void StatusLine::setCompact(bool compact)
{
    QFont messageFont = m_status->font();
    messageFont.setPixelSize(UploadStatus::fontPixelSize);
    const int lineHeight = QFontMetrics(messageFont).lineSpacing();
    // A few pixels more than the lines and padding, so that a message of exactly that many lines does not scroll.
    const int messageHeight = (compact ? linesShownCompact : linesShown) * lineHeight + 2 * UploadStatus::padding + 6;
    // The scroll area would ask for room for its scroll bar's arrows; a line of the message is all it needs.
    m_scroll->setMinimumHeight(lineHeight + 2 * UploadStatus::padding);
    setFixedHeight(messageHeight + layout()->spacing() + controlHeight);
}

void StatusLine::_setDetails(const QString &details)
{
    m_details->setText(details);
    m_detailsButton->setChecked(false);
    _showDetails(false);
    m_detailsButton->setVisible(!details.isEmpty());
}

void StatusLine::_showDetails(bool shown)
{
    // The message box's own words, so that the connect error dialog and the status line offer the same control.
    m_detailsButton->setText(shown ? QMessageBox::tr("Hide Details...") : QMessageBox::tr("Show Details..."));
    m_details->setVisible(shown);
    if (shown) {
        // The details stand under the message: bring them into view once they are laid out.
        QTimer::singleShot(0, this, [this]() { m_scroll->ensureWidgetVisible(m_details, 0, 0); });
    }
}
