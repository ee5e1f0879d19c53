#include "admin/PasswordBoxes.h"

#include <QLineEdit>

namespace corvadel::admin {

QLineEdit *makePasswordBox(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    auto *box = new QLineEdit(unchangedPassword(), parent);
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    box->setEchoMode(QLineEdit::Password);
    // The platform's own mask character varies; these windows show "*".
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return box;
}

} // namespace corvadel::admin
