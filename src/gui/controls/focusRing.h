#pragma once

#include <QFocusFrame>
#include <QObject>
#include <QPointer>

#include <memory>

class QPainter;
class QProxyStyle;
class QRectF;

// The ring drawn around the control that has the keyboard focus. The toolkit's own mark is a faint line in its
// highlight colour, which vanishes on the dark page and is not drawn at all for flat buttons.
class FocusRing : public QFocusFrame
{
    Q_OBJECT

public:
    explicit FocusRing(QWidget *parent = nullptr);

    // How far the ring reaches outside the control, on every side.
    static constexpr int width = 4;

    // The ring's two lines, each half its width, inside area: the light one along the edge, the dark one within.
    static void paint(QPainter &painter, const QRectF &area);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Keeps one FocusRing on whichever control of the application has the focus. A control that marks its focus
// itself carries the property drawsOwnFocus set to true and gets no ring.
class FocusRingKeeper : public QObject
{
    Q_OBJECT

public:
    explicit FocusRingKeeper(QObject *parent = nullptr);
    ~FocusRingKeeper() override;

    // The ring on screen now, if any control has one.
    [[nodiscard]] FocusRing *ring() const;

    [[nodiscard]] static bool wantsRing(const QWidget *widget);

private:
    void _follow(QWidget *now);

    std::unique_ptr<QProxyStyle> m_style;
    // The ring lives among the focused control's siblings, so it goes when their parent goes; a new one follows.
    QPointer<FocusRing> m_ring;
};
