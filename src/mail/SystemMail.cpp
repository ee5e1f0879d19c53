#include "mail/SystemMail.h"

#include "mail/MailtoLink.h"
#include "mail/Rfc5322.h"

#include <QDesktopServices>

namespace corvadel::mail {

namespace {

// sysexits.h EX_NOUSER: the status a mail transfer agent gives an address it
// cannot deliver to.
constexpr int UnknownRecipient = 67;

} // namespace

SystemMail::SystemMail(MailReview &review, Sendmail sendmail, LinkOpener opener)
    : m_review(review), m_sendmail(std::move(sendmail)), m_opener(std::move(opener))
{
    if (!m_opener)
        m_opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

MailOutcome SystemMail::handOver(const MailMessage &message)
{
    const Route route = m_sendmail.isInstalled() ? Route::Sendmail : Route::DesktopMailProgram;
    if (!m_review.approve(message, route))
        return MailOutcome::cancelled();
    if (route == Route::Sendmail)
        return send(message);
    if (!m_opener(mailtoLink(message)))
        return MailOutcome::unavailable();
    return m_review.confirmSentElsewhere() ? MailOutcome::sent() : MailOutcome::cancelled();
}

MailOutcome SystemMail::send(const MailMessage &message) const
{
    // An address that is not one plain address could name other recipients
    // or add headers; it is refused before anything goes out.
    for (const QString &address : message.to)
        if (!address.isEmpty() && !isPlainAddress(address))
            return MailOutcome::failed(UnknownRecipient, QStringLiteral("Unknown recipient: %1").arg(address));
    return m_sendmail.deliver(composeMessage(message, QDateTime::currentDateTime(), newMessageId()));
}

} // namespace corvadel::mail
