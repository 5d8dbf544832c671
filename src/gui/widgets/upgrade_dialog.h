#pragma once

#include "gui/widgets/barrierDialog.h"

#include <QUrl>

class QLabel;
class UrlOpener;

// The wireless model's picture and a way to its page on the maker's web site. Open it with open(); it deletes
// itself when it closes. The opener must outlive the dialog.
class UpgradeDialog : public BarrierDialog
{
    Q_OBJECT

public:
    explicit UpgradeDialog(UrlOpener &opener, QWidget *parent = nullptr);

    // The wireless model's page: HTTPS on the host set when building.
    [[nodiscard]] static QUrl wirelessPageUrl();

private:
    void _launchWebsite();

    UrlOpener &m_opener;
    // Shown when no browser took the address, so that the user can copy it.
    QLabel *m_address = nullptr;
};
