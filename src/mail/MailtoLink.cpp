/*
 * Builds the mailto URL. Empty addresses are dropped, and the others are percent-encoded except
 * for '@' and joined by commas; the subject and the body, with its line breaks made CRLF, are
 * percent-encoded as query values.
 */
#include "mail/MailtoLink.h"

#include <QStringList>

namespace corvadel::mail {

QUrl mailtoLink(const MailMessage &message)
{
    QStringList addresses;
    for (const QString &address : message.to)
        if (!address.isEmpty())
            addresses << QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
    QString text = message.text;
    // CRLF first becomes LF, so that the next replace does not turn it into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // RFC 6068 asks for CRLF line breaks in the body.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString link = QStringLiteral("mailto:") + addresses.join(QLatin1Char(','))
                         + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(message.subject))
                         + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
    return QUrl(link, QUrl::StrictMode);
}

} // namespace corvadel::mail
