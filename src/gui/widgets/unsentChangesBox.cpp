#include "gui/widgets/unsentChangesBox.h"

#include "gui/controls/closeOnlyTitleBar.h"
#include "gui/controls/plainTextMessageBox.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

void askBeforeDropping(QWidget *parent, const QString &objectName, const QString &what, const QString &consequence,
                       const QString &proceedLabel, const QString &proceedObjectName,
                       const std::function<void()> &proceed)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, QObject::tr("Corvane Classic"), what, QMessageBox::NoButton, parent);
    box->setObjectName(objectName);
    keepOnlyTheCloseButton(box);
    box->setInformativeText(consequence);
    showTextsAsPlainText(box);
    QPushButton *proceedButton = box->addButton(proceedLabel, QMessageBox::DestructiveRole);
    proceedButton->setObjectName(proceedObjectName);
    QPushButton *cancel = box->addButton(QMessageBox::Cancel);
    cancel->setIcon(QIcon());
    box->setDefaultButton(cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::buttonClicked, parent, [proceedButton, proceed](QAbstractButton *clicked) {
        if (clicked == proceedButton) {
            proceed();
        }
    });
    box->open();
}

void askAboutUnsentChanges(QWidget *parent, const QString &objectName, const QString &consequence,
                           const QString &proceedLabel, const QString &proceedObjectName,
                           const std::function<void()> &proceed)
{
    askBeforeDropping(parent, objectName, QObject::tr("Your changes have not been uploaded to the altimeter."),
                      consequence, proceedLabel, proceedObjectName, proceed);
}

void askAboutExchangeUnderWay(QWidget *parent, const QString &objectName, const QString &what,
                              const QString &consequence, const QString &proceedLabel,
                              const QString &proceedObjectName, const std::function<void()> &proceed)
{
    auto *box =
        new QMessageBox(QMessageBox::Information, QObject::tr("Corvane Classic"), what, QMessageBox::NoButton, parent);
    box->setObjectName(objectName);
    keepOnlyTheCloseButton(box);
    box->setInformativeText(consequence);
    QPushButton *proceedButton = box->addButton(proceedLabel, QMessageBox::DestructiveRole);
    proceedButton->setObjectName(proceedObjectName);
    QPushButton *wait = box->addButton(QObject::tr("Wait"), QMessageBox::RejectRole);
    wait->setObjectName(QStringLiteral("waitButton"));
    box->setDefaultButton(wait);
    box->setEscapeButton(wait);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::buttonClicked, parent, [proceedButton, proceed](QAbstractButton *clicked) {
        if (clicked == proceedButton) {
            proceed();
        }
    });
    box->open();
}
