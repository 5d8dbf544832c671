/*
 * Builds a small fixed-size dialog from a heading, three lines of text the mouse can select, and a
 * Close button that rejects it. All the work is done during construction: no method updates the
 * texts later, and the version is a macro fixed at compile time.
 */
#include "gui/widgets/about_dialog.h"

#include "buildConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *makeLine(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CustomAboutDialog::CustomAboutDialog(QWidget *parent) : BarrierDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    const QString title = tr("About the app");
    setWindowTitle(title);

    QLabel *heading = makeHeading(title, this);

    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFlat(true);
    // As the default button, Close also answers Return.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &CustomAboutDialog::reject);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint, so a longer translation makes it wider and the
    // user cannot drag it to a size that cuts a line off.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(
        makeLine(tr("Version: %1").arg(QStringLiteral(CORVANE_VERSION)), QStringLiteral("versionLabel"), this));
    layout->addWidget(
        makeLine(tr("\u00a9 2026 Corvane Instruments. All rights reserved."), QStringLiteral("copyrightLabel"), this));
    layout->addWidget(makeLine(tr("Corvane Classic Desktop is a configuration tool for Corvane audible altimeters."),
                               QStringLiteral("descriptionLabel"), this));
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
}
