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
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("websiteAddress"));
    m_address->setTextFormat(Qt::PlainText);
    m_address->setWordWrap(true);
    m_address->setFixedWidth(pictureWidth);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_address->hide();
    layout->addWidget(m_address);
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
    bool opened = false;
    try {
        opened = m_opener.canOpen(url) && m_opener.open(url);
    } catch (const std::exception &) {
        // Told below like any other way of not opening; the dialog stays usable.
    }
    if (opened) {
        return;
    }
    // Without a browser a press would otherwise do nothing visible.
    m_address->setText(tr("No web browser could be opened here. The page's address, to copy: %1").arg(url.toString()));
    m_address->setAccessibleName(m_address->text());
    m_address->show();
}
