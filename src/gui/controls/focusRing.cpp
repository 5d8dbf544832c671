#include "gui/controls/focusRing.h"

#include "gui/controls/theme.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>

namespace {

// The focus frame asks its own style how far the ring reaches and where it lives.
class RingStyle : public QProxyStyle
{
public:
    // Above the control, as a child of its window: a control's own parent often ends right at its edge, and would
    // cut the ring off.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) {
            return FocusRing::width;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

FocusRing::FocusRing(QWidget *parent) : QFocusFrame(parent)
{
    setObjectName(QStringLiteral("focusRing"));
}

void FocusRing::paint(QPainter &painter, const QRectF &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal half = width / 4.0;
    painter.setPen(QPen(QColor(focusRingOuter), width / 2.0));
    painter.drawRoundedRect(area.adjusted(half, half, -half, -half), 5, 5);
    painter.setPen(QPen(QColor(focusRingInner), width / 2.0));
    painter.drawRoundedRect(area.adjusted(3 * half, 3 * half, -3 * half, -3 * half), 3, 3);
    painter.restore();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()));
}

FocusRingKeeper::FocusRingKeeper(QObject *parent) : QObject(parent), m_style(std::make_unique<RingStyle>())
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { _follow(now); });
    _follow(QApplication::focusWidget());
}

FocusRingKeeper::~FocusRingKeeper()
{
    // The style must outlive the ring that uses it.
    delete m_ring;
}

FocusRing *FocusRingKeeper::ring() const
{
    return m_ring;
}

bool FocusRingKeeper::wantsRing(const QWidget *widget)
{
    if (!widget || widget->isWindow() || !widget->parentWidget() || widget->focusPolicy() == Qt::NoFocus) {
        return false;
    }
    // A drop-down's list and a menu mark their current line themselves.
    if (widget->window()->windowType() == Qt::Popup) {
        return false;
    }
    return !widget->property("drawsOwnFocus").toBool();
}

void FocusRingKeeper::_follow(QWidget *now)
{
    if (!wantsRing(now)) {
        if (m_ring) {
            m_ring->setWidget(nullptr);
        }
        return;
    }
    if (!m_ring) {
        m_ring = new FocusRing;
        m_ring->setStyle(m_style.get());
    }
    m_ring->setWidget(now);
}
