#pragma once

#include "mail/MailHandOff.h"
#include "mail/Sendmail.h"

#include <QUrl>

#include <functional>

namespace corvadel::mail {

// How the message will leave the machine, so the user knows before sending.
enum class Route { Sendmail, DesktopMailProgram };

// What the user is asked along the way; the application answers with its
// windows, tests with scripted answers.
class MailReview
{
public:
    virtual ~MailReview() = default;
    // Shows the recipients, subject and text: true for Send, false for Cancel.
    virtual bool approve(const MailMessage &message, Route route) = 0;
    // After the desktop's mail program was given the message: whether the
    // user sent it there, which this program cannot see.
    virtual bool confirmSentElsewhere() = 0;
};

// The machine's own mail system: the user reviews the message, then it goes
// to the local sendmail program or, where there is none, to the desktop's
// mail program through a mailto link.
class SystemMail : public MailHandOff
{
public:
    using LinkOpener = std::function<bool(const QUrl &)>;

    // Without an opener, the desktop's open action.
    SystemMail(MailReview &review, Sendmail sendmail = Sendmail(), LinkOpener opener = {});

    MailOutcome handOver(const MailMessage &message) override;

private:
    MailOutcome send(const MailMessage &message) const;

    MailReview &m_review;
    Sendmail m_sendmail;
    LinkOpener m_opener;
};

} // namespace corvadel::mail
