#pragma once

#include <QString>
#include <QStringList>

namespace corvadel::mail {

// A message as the program prepares it, before any mail system sees it.
// `to` keeps one entry per intended recipient in order, empty addresses too:
// the list is what the user reviews, the envelope leaves the empty ones out.
struct MailMessage
{
    QStringList to;
    QString subject;
    QString text;   // lines separated by '\n'
};

// What came of handing a message over.
struct MailOutcome
{
    enum class Result {
        Sent,         // the mail system took the message
        Cancelled,    // the user decided against sending
        Unavailable,  // there is no mail system to hand it to
        Failed,       // the mail system refused or broke down: see code and error
    };

    Result result = Result::Cancelled;
    int code = 0;
    QString error;

    static MailOutcome sent() { return {Result::Sent, 0, {}}; }
    static MailOutcome cancelled() { return {Result::Cancelled, 0, {}}; }
    static MailOutcome unavailable() { return {Result::Unavailable, 0, {}}; }
    static MailOutcome failed(int code, const QString &error) { return {Result::Failed, code, error}; }
};

} // namespace corvadel::mail
