/*
 * Turns the result of a command, or a change in the altimeter's connection, into a styled text
 * label with a tick or a warning triangle painted beside its first line. The public show functions
 * choose words, colours and mark, then hand them to _setStatus, which stores them, restyles the
 * label and emits the signals. Folding swaps the visible text for its first paragraph while
 * m_message keeps the whole. paintEvent works from the visible text and the stored mark, so the
 * mark follows folding and rewrapping.
 */
#include "gui/pages/uploadStatus.h"

#include "gui/controls/announcement.h"
#include "gui/controls/theme.h"
#include "gui/link/outcomeWording.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace {

// In pixels. With the padding of 8, a marked message keeps 8 + 16 + 6 = 30 free on either side,
// which is the room paintEvent draws in.
constexpr int markSize = 16;
constexpr int markGap = 6;

QString quietStyle()
{
    return QStringLiteral("color: %1; font-size: %2px; padding: %3px;")
        .arg(QColor(lightText).name())
        .arg(UploadStatus::fontPixelSize)
        .arg(UploadStatus::padding);
}

// The two colour names go into one arg() call, which fills %1 and %2 together; the numbers then
// take %3 and %4 in turn.
QString groundStyle(QRgb text, QRgb ground)
{
    return QStringLiteral("color: %1; background-color: %2; border-radius: 6px; font-size: %3px; padding: %4px;")
        .arg(QColor(text).name(), QColor(ground).name())
        .arg(UploadStatus::fontPixelSize)
        .arg(UploadStatus::padding);
}

QString warningStyle()
{
    return groundStyle(warningText, warningGround);
}

} // namespace

UploadStatus::UploadStatus(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("uploadStatus"));
    // Port names and library messages are not markup; the advice's command should be copyable.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // A child hidden explicitly stays hidden when its parent is shown, so the label first appears
    // when _setStatus gets a text.
    hide();
}

// Colour and mark are chosen separately: Sent with a note gets the warning ground but still the
// Done mark, and is announced; Sent without one is quiet and unannounced.
void UploadStatus::showOutcome(const UploadOutcome &outcome, Command command, const QString &note)
{
    using Kind = UploadOutcome::Kind;
    const QString warning = warningStyle();
    const bool wentWell = outcome.kind == Kind::Confirmed || outcome.kind == Kind::Sent;
    QString style;
    // There is no default case: a kind without a case of its own would leave style empty, and so
    // the label without colours or padding.
    switch (outcome.kind) {
    case Kind::Confirmed:
    case Kind::Sent:
        style = note.isEmpty() ? quietStyle() : warning;
        break;
    case Kind::Unconfirmed:
    case Kind::Cancelled:
        style = warning;
        break;
    case Kind::NotConnected:
    case Kind::Failed:
    case Kind::NotKept:
    case Kind::Unplugged:
    case Kind::OtherAltimeter:
    case Kind::NotAnswering:
    case Kind::InUse:
        style = groundStyle(failureText, failureGround);
        break;
    }
    QString text = OutcomeWording::describe(outcome, command);
    if (!note.isEmpty()) {
        // The line break puts the note outside the headline, so setFolded(true) takes it out of
        // sight while the accessible name still holds it.
        text += QLatin1Char('\n') + note;
    }
    _setStatus(text, style, OutcomeWording::detailsOf(outcome, command), wentWell ? Mark::Done : Mark::NotDone);
    if (!wentWell || !note.isEmpty()) {
        // A screen reader announces trouble the user did not look for.
        announceChange(this, QAccessible::Alert);
    }
}

void UploadStatus::showProgress(const QString &text)
{
    // Passing no details also clears those of an earlier outcome, and no mark is drawn while the
    // result is open.
    _setStatus(text, quietStyle());
}

void UploadStatus::showWarning(const QString &text, const QString &details, Mark mark)
{
    _setStatus(text, warningStyle(), details, mark);
    announceChange(this, QAccessible::Alert);
}

void UploadStatus::showDone(const QString &text)
{
    _setStatus(text, quietStyle(), {}, Mark::Done);
}

void UploadStatus::showUnplugged()
{
    _setStatus(tr("The altimeter was unplugged. Plug it in again, then press Upload or Test: your settings stay on "
                  "screen, and Save Settings… keeps them in a file."),
               warningStyle());
    // Nobody pressed anything: a screen reader must say it of its own accord.
    announceChange(this, QAccessible::Alert);
}

void UploadStatus::showPluggedInAgain()
{
    _setStatus(tr("The altimeter is plugged in again. Upload and Test reach it again; your settings stay on screen."),
               quietStyle());
    // Quiet in colour but still announced, since this message too appears without a command.
    announceChange(this, QAccessible::Alert);
}

void UploadStatus::clearOutcome()
{
    _setStatus({}, {});
    hide();
}

// Stores mark, text, fold state and details before statusChanged goes out, so a slot that reads
// them back sees the new message. detailsChanged is emitted just when the details differ,
// statusChanged on every call, even for the same text.
void UploadStatus::_setStatus(const QString &text, const QString &style, const QString &details, Mark mark)
{
    m_mark = text.isEmpty() ? Mark::None : mark;
    // Room for the mark on both sides, so that the words stay centred.
    setStyleSheet(
        m_mark == Mark::None
            ? style
            : style + QStringLiteral(" padding-left: %1px; padding-right: %1px;").arg(padding + markSize + markGap));
    m_message = text;
    m_folded = false;
    setText(text);
    setAccessibleName(text);
    setVisible(!text.isEmpty());
    if (details != m_details) {
        m_details = details;
        emit detailsChanged(m_details);
    }
    emit statusChanged();
}

void UploadStatus::setFolded(bool folded)
{
    m_folded = folded;
    // Section 0 is what stands before the first line break: "A\nB" folds to "A", and a message
    // without a break stays whole.
    setText(folded ? m_message.section(QLatin1Char('\n'), 0, 0) : m_message);
}

void UploadStatus::paintEvent(QPaintEvent *event)
{
    // The base class paints ground and words first; the mark goes on top.
    QLabel::paintEvent(event);
    if (m_mark == Mark::None || text().isEmpty()) {
        return;
    }
    // Beside the words of the first line, however the message wraps: the lines stand centred.
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    // Used for the top of the centred block. Its width is that of the widest line, which would put
    // the mark too far out beside a shorter first line, so the first line is laid out again below.
    const QRect words = metrics.boundingRect(area, int(alignment()) | Qt::TextWordWrap, text());
    QTextLayout firstLine(text().section(QLatin1Char('\n'), 0, 0), font());
    firstLine.beginLayout();
    QTextLine line = firstLine.createLine();
    if (line.isValid()) {
        line.setLineWidth(area.width());
    }
    firstLine.endLayout();
    const qreal lineWidth = line.isValid() ? line.naturalTextWidth() : words.width();
    // For an area from 30 to 429 the centre is 229: a 100 wide line starts at 179 and its mark at
    // 179 - 6 - 16 = 157. A line filling the area is held at 30, which puts the mark at 8.
    const qreal left = std::max<qreal>(area.left(), area.center().x() - lineWidth / 2.0);
    const QRectF mark(left - markGap - markSize, words.top() + (metrics.height() - markSize) / 2.0, markSize, markSize);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The text's own colour, so the mark matches whichever style is set.
    const QColor ink = palette().color(foregroundRole());
    if (m_mark == Mark::Done) {
        QPen pen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPainterPath tick;
        // Points are fractions of markSize, so the tick scales with it; here it starts 2.4 from
        // the left and 8.8 down.
        tick.moveTo(mark.left() + 0.15 * markSize, mark.top() + 0.55 * markSize);
        tick.lineTo(mark.left() + 0.40 * markSize, mark.top() + 0.80 * markSize);
        tick.lineTo(mark.left() + 0.88 * markSize, mark.top() + 0.22 * markSize);
        painter.drawPath(tick);
        return;
    }
    QPen pen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath triangle;
    triangle.moveTo(mark.center().x(), mark.top() + 1);
    triangle.lineTo(mark.right() - 0.5, mark.bottom() - 1);
    triangle.lineTo(mark.left() + 0.5, mark.bottom() - 1);
    triangle.closeSubpath();
    painter.drawPath(triangle);
    painter.drawLine(QPointF(mark.center().x(), mark.top() + 0.38 * markSize),
                     QPointF(mark.center().x(), mark.top() + 0.66 * markSize));
    // Set after the triangle is drawn: a brush set earlier would fill it with ink and swallow the
    // bar and the dot.
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(mark.center().x(), mark.top() + 0.80 * markSize), 1.0, 1.0);
}
