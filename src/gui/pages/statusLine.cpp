#include "gui/pages/statusLine.h"

#include "gui/controls/theme.h"
#include "gui/pages/uploadStatus.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lines of the message shown at once; a longer one scrolls.
constexpr int linesShown = 4;
constexpr int linesShownCompact = 3;
constexpr int controlHeight = 32;
constexpr int busyWidth = 96;

// Where a wrapped label's lines lie: the first one's top inside the label, and the distance from one to the next.
struct LineGrid
{
    int top = 0;
    int pitch = 0;
};

// Measured on a label styled the same, as its text control lays it out, rather than worked out from the font: the
// style sheet's padding and the text control's own margin both count.
LineGrid lineGridOf(const QLabel *label)
{
    static QHash<QString, LineGrid> known;
    const QString key = label->styleSheet() + QLatin1Char('|') + label->font().toString();
    const auto found = known.constFind(key);
    if (found != known.constEnd()) {
        return *found;
    }
    QLabel probe;
    probe.setStyleSheet(label->styleSheet());
    probe.setFont(label->font());
    probe.setTextFormat(Qt::PlainText);
    probe.setTextInteractionFlags(label->textInteractionFlags());
    probe.setWordWrap(true);
    probe.ensurePolished();
    probe.setText(QStringLiteral("X"));
    const int one = probe.heightForWidth(400);
    probe.setText(QStringLiteral("X\nX"));
    const int two = probe.heightForWidth(400);
    LineGrid grid;
    grid.pitch = std::max(1, two - one);
    grid.top = std::max(0, (one - grid.pitch) / 2);
    known.insert(key, grid);
    return grid;
}

} // namespace

StatusLine::StatusLine(UploadStatus *status, QWidget *parent)
    : QWidget(parent), m_status(status), m_scroll(new QScrollArea(this)), m_details(new QLabel(this)),
      m_detailsButton(new QPushButton(this)), m_controls(new QHBoxLayout), m_busy(new QProgressBar(this)),
      m_busyBalance(new QWidget(this))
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
    m_scroll->setAccessibleName(tr("Status message"));
    m_scroll->setFocusPolicy(Qt::NoFocus);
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
    connect(m_detailsButton, &QPushButton::toggled, this, &StatusLine::_showDetails);

    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    m_busy->setAccessibleName(tr("Working with the altimeter"));
    // No end is known: the bar moves to and fro until the altimeter has answered.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedSize(busyWidth, 12);
    m_busy->hide();
    m_busyBalance->setObjectName(QStringLiteral("busyBalance"));
    m_busyBalance->setFixedSize(busyWidth, 1);
    m_busyBalance->hide();

    m_controls->setSpacing(10);
    m_controls->addStretch(1);
    m_controls->addWidget(m_busy);
    m_controls->addWidget(m_detailsButton);
    m_controls->addWidget(m_busyBalance);
    m_controls->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(m_controls);

    connect(m_status, &UploadStatus::detailsChanged, this, &StatusLine::_setDetails);
    // A new message starts at its first line, wherever the user had scrolled the last one to.
    connect(m_status, &UploadStatus::statusChanged, this, [this]() {
        m_scroll->verticalScrollBar()->setValue(0);
        QTimer::singleShot(0, this, &StatusLine::_hidePartialLines);
    });
    QScrollBar *scrollBar = m_scroll->verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this, &StatusLine::_hidePartialLines);
    connect(scrollBar, &QScrollBar::rangeChanged, this, [this](int, int maximum) { _followScrollRange(maximum); });
    m_scroll->viewport()->installEventFilter(this);
    content->installEventFilter(this);
    _setDetails({});
    setCompact(false);
}

void StatusLine::addControl(QWidget *control)
{
    control->setParent(this);
    m_controls->insertWidget(m_controls->indexOf(m_busyBalance), control);
    setCompact(m_compact);
}

void StatusLine::setBusy(bool busy)
{
    m_busy->setVisible(busy);
    m_busyBalance->setVisible(busy);
}

int StatusLine::_controlsHeight() const
{
    // The row is as tall as its tallest control, which a larger font or another style makes more than the usual.
    int height = controlHeight;
    for (int at = 0; at < m_controls->count(); ++at) {
        if (const QWidget *control = m_controls->itemAt(at)->widget()) {
            height = std::max(height, control->sizeHint().height());
        }
    }
    return height;
}

void StatusLine::setCompact(bool compact)
{
    m_compact = compact;
    QFont messageFont = m_status->font();
    messageFont.setPixelSize(UploadStatus::fontPixelSize);
    const int lineHeight = QFontMetrics(messageFont).lineSpacing();
    // A few pixels more than the lines and padding, so that a message of exactly that many lines does not scroll.
    const int messageHeight = (compact ? linesShownCompact : linesShown) * lineHeight + 2 * UploadStatus::padding + 6;
    // The scroll area would ask for room for its scroll bar's arrows; a line of the message is all it needs.
    m_scroll->setMinimumHeight(lineHeight + 2 * UploadStatus::padding);
    setFixedHeight(messageHeight + layout()->spacing() + _controlsHeight());
}

bool StatusLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        QTimer::singleShot(0, this, &StatusLine::_hidePartialLines);
    }
    return QWidget::eventFilter(watched, event);
}

void StatusLine::_followScrollRange(int maximum)
{
    const bool scrolls = maximum > 0;
    m_scroll->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    // One line at a time, so that the keys and the wheel move the message by whole lines.
    m_scroll->verticalScrollBar()->setSingleStep(lineGridOf(m_status).pitch);
    _hidePartialLines();
}

void StatusLine::_hidePartialLines()
{
    QWidget *viewport = m_scroll->viewport();
    const int height = viewport->height();
    QRegion shown(viewport->rect());
    for (const QLabel *label : {static_cast<const QLabel *>(m_status), static_cast<const QLabel *>(m_details)}) {
        if (!label->isVisibleTo(this) || label->text().isEmpty()) {
            continue;
        }
        const LineGrid grid = lineGridOf(label);
        const int labelTop = label->mapTo(viewport, QPoint(0, 0)).y();
        const int lines = std::max(0, (label->height() - 2 * grid.top + grid.pitch / 2) / grid.pitch);
        for (int line = 0; line < lines; ++line) {
            const int top = labelTop + grid.top + line * grid.pitch;
            const int bottom = top + grid.pitch;
            if ((top < 0 && bottom > 0) || (top < height && bottom > height)) {
                shown -= QRect(0, top, viewport->width(), grid.pitch);
            }
        }
    }
    if (shown == QRegion(viewport->rect())) {
        viewport->clearMask();
    } else {
        viewport->setMask(shown);
    }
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
    m_status->setFolded(shown);
    // The headline stays in sight above the details; what of them does not fit scrolls into view under it.
    m_scroll->verticalScrollBar()->setValue(0);
    QTimer::singleShot(0, this, &StatusLine::_hidePartialLines);
}
