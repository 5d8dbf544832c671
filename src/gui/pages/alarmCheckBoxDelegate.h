#pragma once

#include <QStyledItemDelegate>

// Draws the row's check box in the page's colours: filled white with a blue tick when ticked, an empty box
// with a white border when not.
class AlarmCheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
