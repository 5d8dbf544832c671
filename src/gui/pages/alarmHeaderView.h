#pragma once

#include <QHeaderView>

class QAccessibleInterface;

// The alarm table's header in the page's colours, with the sort arrow drawn beside its section's title so that
// the two never overlap, pointing up for ascending and down for descending. It takes the keyboard focus by Tab,
// and Space or Enter then clicks the section that sorts, so sorting needs no mouse.
class AlarmHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit AlarmHeaderView(QWidget *parent = nullptr);

    // The section a click sorts by. It takes the keyboard's clicks and shows the focus, whether or not it carries
    // the arrow yet: rows that were never sorted show none.
    void setSortSection(int section);
    [[nodiscard]] int sortSection() const { return m_sortSection; }
    // What a screen reader is told has the focus while the header has it: the sorting column's title among the
    // table's children. Null before the table has a model.
    [[nodiscard]] QAccessibleInterface *sortColumnCell() const;

    [[nodiscard]] QSize sizeHint() const override;
    // The width at which every title and the sort arrow are shown whole.
    [[nodiscard]] int contentsWidth() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    [[nodiscard]] QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    void _tellFocusToScreenReader();

    int m_sortSection = -1;
};
