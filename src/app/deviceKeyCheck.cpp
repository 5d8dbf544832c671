#include "app/deviceKeyCheck.h"

#include "core/deviceKey.h"

#include <QApplication>
#include <QMessageBox>

std::optional<QByteArray> deviceKeyOrReport(const std::function<std::ostream &()> &errorStream)
{
    try {
        return DeviceKey::fromEnvironment();
    } catch (const DeviceKeyError &error) {
        errorStream() << "corvane-classic: " << error.what() << std::endl;
        // No window exists yet and nothing else may run before the user has read this, so a blocking box is
        // the right tool here.
        QMessageBox box(QMessageBox::Critical, QApplication::translate("main", "Corvane Classic"),
                        QApplication::translate("main", "Corvane Classic cannot start."), QMessageBox::Ok);
        box.setObjectName(QStringLiteral("deviceKeyErrorBox"));
        box.setInformativeText(QString::fromLocal8Bit(error.what()));
        box.exec();
        return std::nullopt;
    }
}
