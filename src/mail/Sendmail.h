#pragma once

#include "mail/MailMessage.h"

#include <QByteArray>
#include <QStringList>

namespace corvadel::mail {

// The machine's sendmail interface, which postfix, exim, msmtp and nullmailer
// all provide: the message on standard input, its recipients read from its
// headers (-t), a line holding one dot not taken as its end (-oi).
class Sendmail
{
public:
    static QString defaultProgram() { return QStringLiteral("/usr/sbin/sendmail"); }

    // `leadingArguments` go before -t -oi (a test points msmtp at its own
    // configuration with them).
    explicit Sendmail(QString program = defaultProgram(), QStringList leadingArguments = {});

    const QString &program() const { return m_program; }
    bool isInstalled() const;

    // Runs the program on the message and waits for it. Failed carries its
    // exit status and what it said on standard error.
    MailOutcome deliver(const QByteArray &message) const;

private:
    QString m_program;
    QStringList m_leadingArguments;
};

} // namespace corvadel::mail
