#pragma once

#include <QPushButton>

// A push button drawn as a white pill with dark text, for use over a photo. Painted by hand: a style sheet would
// cost the start-up a style-sheet engine.
class PillButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PillButton(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
