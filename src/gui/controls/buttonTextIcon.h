#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;

// A button's icon drawn in its label's colour, the disabled one included, and redrawn whenever the palette changes:
// dark artwork vanishes on a dark theme's buttons. The disabled label is kept readable on the disabled button too,
// since the icon takes its colour from it.
class ButtonTextIcon : public QObject
{
    Q_OBJECT

public:
    // Gives button the artwork's icon from now on; the filter belongs to the button and goes with it.
    static void install(QAbstractButton *button, const QString &artwork);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ButtonTextIcon(const QString &artwork, QAbstractButton *button);
    void _follow(QAbstractButton *button);

    QString m_artwork;
    bool m_following = false;
};
