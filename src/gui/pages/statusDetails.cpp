#include "statusDetails.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

StatusDetails::StatusDetails(QWidget *parent)
    : QWidget(parent), m_button(new QPushButton(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("statusDetailsArea"));
    m_button->setObjectName(QStringLiteral("statusDetailsButton"));
    m_button->setMinimumHeight(32);
    m_button->setCheckable(true);
    connect(m_button, &QPushButton::toggled, this, &StatusDetails::_showDetails);

    m_text->setObjectName(QStringLiteral("statusDetails"));
    m_text->setAccessibleName(tr("Details"));
    // Port names and library messages are not markup, and whoever is helping the user may want to copy them.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: white; background-color: rgba(0, 0, 0, 90); border-radius: 6px; "
                                         "font-size: 13px; padding: 6px;"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addWidget(m_text);
    setDetails({});
}

void StatusDetails::setDetails(const QString &details)
{
    m_text->setText(details);
    m_button->setChecked(false);
    _showDetails(false);
    setVisible(!details.isEmpty());
}

void StatusDetails::_showDetails(bool shown)
{
    // The message box's own words, so that the connect error dialog and the status line offer the same control.
    m_button->setText(shown ? QMessageBox::tr("Hide Details...") : QMessageBox::tr("Show Details..."));
    m_text->setVisible(shown);
}
