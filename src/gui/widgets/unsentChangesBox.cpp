/*
 * Builds the message boxes that stand between the user and an action that would leave something
 * behind. The three public functions differ in icon, wording and the button for staying;
 * openQuestion does the rest for them. It returns as soon as the box is open, so the caller's
 * proceed runs later, from the button handler, or not at all.
 */
#include "gui/widgets/unsentChangesBox.h"

#include "gui/controls/closeOnlyTitleBar.h"
#include "gui/controls/plainTextMessageBox.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A question whose one action (proceed) leaves something behind, beside a way to stay that is the default.
void openQuestion(QWidget *parent, QMessageBox::Icon icon, const QString &objectName, const QString &title,
                  const QString &what, const QString &consequence, const QString &proceedLabel,
                  const QString &proceedObjectName, const std::function<QPushButton *(QMessageBox *)> &addStayButton,
                  const std::function<void()> &proceed, const UploadThen &uploadThen = {})
{
    auto *box = new QMessageBox(icon, title, what, QMessageBox::NoButton, parent);
    box->setObjectName(objectName);
    keepOnlyTheCloseButton(box);
    box->setInformativeText(consequence);
    showTextsAsPlainText(box);
    QPushButton *proceedButton = box->addButton(proceedLabel, QMessageBox::DestructiveRole);
    proceedButton->setObjectName(proceedObjectName);
    QPushButton *uploadButton = nullptr;
    // Upload appears only when the caller passed a callback; otherwise uploadButton stays null, as
    // it does for askBeforeDropping.
    if (uploadThen) {
        uploadButton = box->addButton(QObject::tr("Upload"), QMessageBox::AcceptRole);
        uploadButton->setObjectName(QStringLiteral("uploadFirstButton"));
    }
    // The stay button is both default and escape button, so Enter on the freshly opened box and
    // Escape both choose it. It matches neither branch of the handler below, so staying runs
    // nothing.
    QPushButton *stay = addStayButton(box);
    box->setDefaultButton(stay);
    box->setEscapeButton(stay);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The callbacks are captured by value because the caller's references may be gone by the time
    // a button is clicked. With parent as the context, nothing runs once parent is destroyed.
    QObject::connect(box, &QMessageBox::buttonClicked, parent,
                     [proceedButton, uploadButton, proceed, uploadThen](QAbstractButton *clicked) {
                         if (clicked == proceedButton) {
                             // The null check matters when there is no Upload button: a null
                             // clicked would equal the null uploadButton, and calling the empty
                             // uploadThen would throw.
                             proceed();
                         } else if (clicked && clicked == uploadButton) {
                             // Here proceed is handed on, not called: uploadThen decides when it
                             // runs, and a failed upload leaves it unrun.
                             uploadThen(proceed);
                         }
                     });
    box->open();
}

QPushButton *cancelButton(QMessageBox *box)
{
    QPushButton *cancel = box->addButton(QMessageBox::Cancel);
    // A style may give standard buttons an icon; an empty one leaves Cancel with text alone.
    cancel->setIcon(QIcon());
    return cancel;
}

} // namespace

void askBeforeDropping(QWidget *parent, const QString &objectName, const QString &title, const QString &what,
                       const QString &consequence, const QString &proceedLabel, const QString &proceedObjectName,
                       const std::function<void()> &proceed)
{
    openQuestion(parent, QMessageBox::Warning, objectName, title, what, consequence, proceedLabel, proceedObjectName,
                 cancelButton, proceed);
}

void askAboutUnsentChanges(QWidget *parent, const QString &objectName, const QString &title, const QString &consequence,
                           const QString &proceedLabel, const QString &proceedObjectName,
                           const std::function<void()> &proceed, const UploadThen &uploadThen, AltimeterHolds holds)
{
    // While the last upload is unconfirmed, "not uploaded" may be false: the question claims only what is known.
    const QString what = holds == AltimeterHolds::Uncertain
                             ? QObject::tr("Your changes may not be on the altimeter.")
                             : QObject::tr("Your changes have not been uploaded to the altimeter.");
    openQuestion(parent, QMessageBox::Warning, objectName, title, what, consequence, proceedLabel, proceedObjectName,
                 cancelButton, proceed, uploadThen);
}

void askAboutExchangeUnderWay(QWidget *parent, const QString &objectName, const QString &title, const QString &what,
                              const QString &consequence, const QString &proceedLabel, const QString &proceedObjectName,
                              const std::function<void()> &proceed)
{
    // No uploadThen is passed, so the choice is between Wait and proceedLabel.
    openQuestion(
        parent, QMessageBox::Information, objectName, title, what, consequence, proceedLabel, proceedObjectName,
        [](QMessageBox *box) {
            QPushButton *wait = box->addButton(QObject::tr("Wait"), QMessageBox::RejectRole);
            wait->setObjectName(QStringLiteral("waitButton"));
            return wait;
        },
        proceed);
}
