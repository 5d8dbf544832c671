#pragma once

#include <QLabel>
#include <QString>

// The line under Connect: white text on a dark rounded ground that keeps it readable over the photo's bright sky.
// It paints that ground by hand: a style sheet would bring the style-sheet engine into memory before the first
// window shows. Its tooltip (the library's words when the ports cannot be listed) is the one exception: Qt draws a
// widget's tooltip from that widget's style sheet, so the line takes the sheet once it first has a tooltip, and the
// sheet then draws the same ground.
class ConnectStatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ConnectStatusLabel(QWidget *parent = nullptr);

    // The look as a style sheet writes it: what the line and its tooltip look like once the sheet is set.
    [[nodiscard]] static QString styleSheetText();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
