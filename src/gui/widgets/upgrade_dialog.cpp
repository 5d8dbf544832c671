#include "gui/widgets/upgrade_dialog.h"

#include "buildConfig.h"
#include "gui/widgets/urlOpener.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

// The picture fits a box as wide as the alarm editor's content; the body is as tall as the fitted picture.
constexpr int pictureWidth = 400;
constexpr int pictureMaximumHeight = 400;

} // namespace

UpgradeDialog::UpgradeDialog(UrlOpener &opener, QWidget *parent) : BarrierDialog(parent), m_opener(opener)
{
    setObjectName(QStringLiteral("upgradeDialog"));
    const QString title = tr("Upgrade to Wireless");
    setWindowTitle(title);

    QLabel *heading = makeHeading(title, this);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("pictureLabel"));
    picture->setAccessibleName(tr("The Corvane wireless altimeter"));
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap image(QStringLiteral(":/lib/images/blue_quillet.png"));
    if (image.isNull()) {
        // Without its picture the dialog still leads to the web page; an empty body is better than a broken one.
        picture->hide();
    } else {
        const qreal ratio = devicePixelRatioF();
        QPixmap fitted = image.scaled(QSize(pictureWidth, pictureMaximumHeight) * ratio, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
        fitted.setDevicePixelRatio(ratio);
        picture->setPixmap(fitted);
    }

    auto *visitButton = new QPushButton(tr("Visit Website"), this);
    visitButton->setObjectName(QStringLiteral("visitWebsiteButton"));
    visitButton->setFlat(true);
    visitButton->setToolTip(wirelessPageUrl().toString());
    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    // Each press is a task of its own; the dialog stays open and does not wait for the browser.
    connect(visitButton, &QPushButton::clicked, this,
            [this] { QTimer::singleShot(0, this, &UpgradeDialog::_launchWebsite); });
    connect(closeButton, &QPushButton::clicked, this, &UpgradeDialog::reject);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(visitButton);
    buttonRow->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(picture);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
}

QUrl UpgradeDialog::wirelessPageUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral(CORVANE_WEBSITE_HOST));
    url.setPath(QStringLiteral("/products/corvane-wireless"));
    return url;
}

void UpgradeDialog::_launchWebsite()
{
    const QUrl url = wirelessPageUrl();
    try {
        if (m_opener.canOpen(url)) {
            m_opener.open(url);
        }
    } catch (const std::exception &) {
        // The page simply does not open; the dialog has nothing to report and stays usable.
    }
}
