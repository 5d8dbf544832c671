#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// "Show Details..." under the status line: the technical account of what the line says in plain words (the port,
// the library's message, its error code), folded away until asked for, as a message box keeps its details.
class StatusDetails : public QWidget
{
    Q_OBJECT

public:
    explicit StatusDetails(QWidget *parent = nullptr);

    // Folds the new details away; with none, the control goes.
    void setDetails(const QString &details);

private:
    void _showDetails(bool shown);

    QPushButton *const m_button;
    QLabel *const m_text;
};
