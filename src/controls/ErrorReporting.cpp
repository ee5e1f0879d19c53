/*
 * Shows failures of user actions as modal message boxes titled with the program's name, turning
 * any std::exception thrown by an action into a report and a false result.
 */
#include "controls/ErrorReporting.h"

#include "data/Errors.h"

#include <QApplication>
#include <QMessageBox>

namespace corvadel::controls {

QString applicationTitle()
{
    return QStringLiteral("Ardenmoor Corvadel");
}

void reportError(QWidget *parent, const std::exception &error)
{
    // An Abort has already been handled, so it shows nothing.
    if (dynamic_cast<const data::Abort *>(&error))
        return;
    QMessageBox box(QMessageBox::Critical, applicationTitle(), data::errorMessage(error),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorMessage"));
    box.exec();
}

bool runAction(QWidget *parent, const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &error) {
        reportError(parent, error);
        return false;
    }
}

} // namespace corvadel::controls
