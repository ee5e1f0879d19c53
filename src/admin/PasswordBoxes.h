#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace corvadel::admin {

// The text both password boxes start with. It stands for "no new password"
// and is never sent as one.
inline QString unchangedPassword()
{
    return QStringLiteral("Password");
}

inline QString confirmationFailedText()
{
    return QStringLiteral("Password confirmation failed, please try again.");
}

// A box for a password that is typed but never shown: every character as
// "*", starting with the placeholder password.
QLineEdit *makePasswordBox(const QString &objectName, const QString &accessibleName, QWidget *parent);

} // namespace corvadel::admin
