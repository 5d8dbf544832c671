#include "gui/widgets/unsentChangesBox.h"

#include "gui/controls/closeOnlyTitleBar.h"
#include "gui/controls/plainTextMessageBox.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A question whose one action (proceed) leaves something behind, beside a way to stay that is the default.
void openQuestion(QWidget *parent, QMessageBox::Icon icon, const QString &objectName, const QString &what,
                  const QString &consequence, const QString &proceedLabel, const QString &proceedObjectName,
                  const std::function<QPushButton *(QMessageBox *)> &addStayButton,
                  const std::function<void()> &proceed)
{
    auto *box = new QMessageBox(icon, QObject::tr("Corvane Classic"), what, QMessageBox::NoButton, parent);
    box->setObjectName(objectName);
    keepOnlyTheCloseButton(box);
    box->setInformativeText(consequence);
    showTextsAsPlainText(box);
    QPushButton *proceedButton = box->addButton(proceedLabel, QMessageBox::DestructiveRole);
    proceedButton->setObjectName(proceedObjectName);
    QPushButton *stay = addStayButton(box);
    box->setDefaultButton(stay);
    box->setEscapeButton(stay);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::buttonClicked, parent, [proceedButton, proceed](QAbstractButton *clicked) {
        if (clicked == proceedButton) {
            proceed();
        }
    });
    box->open();
}

} // namespace

void askBeforeDropping(QWidget *parent, const QString &objectName, const QString &what, const QString &consequence,
                       const QString &proceedLabel, const QString &proceedObjectName,
                       const std::function<void()> &proceed)
{
    openQuestion(parent, QMessageBox::Warning, objectName, what, consequence, proceedLabel, proceedObjectName,
                 [](QMessageBox *box) {
                     QPushButton *cancel = box->addButton(QMessageBox::Cancel);
                     cancel->setIcon(QIcon());
                     return cancel;
                 },
                 proceed);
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
    openQuestion(parent, QMessageBox::Information, objectName, what, consequence, proceedLabel, proceedObjectName,
                 [](QMessageBox *box) {
                     QPushButton *wait = box->addButton(QObject::tr("Wait"), QMessageBox::RejectRole);
                     wait->setObjectName(QStringLiteral("waitButton"));
                     return wait;
                 },
                 proceed);
}
