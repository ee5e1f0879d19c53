#pragma once

// Stands in for the machine's mail system: keeps every message handed over
// and answers with the outcome the test chose.

#include "mail/MailHandOff.h"

#include <vector>

namespace corvadel::test {

class RecordingMail : public mail::MailHandOff
{
public:
    explicit RecordingMail(mail::MailOutcome answer = mail::MailOutcome::sent()) : m_answer(std::move(answer)) {}

    mail::MailOutcome handOver(const mail::MailMessage &message) override
    {
        messages.push_back(message);
        return m_answer;
    }

    std::vector<mail::MailMessage> messages;

private:
    mail::MailOutcome m_answer;
};

} // namespace corvadel::test
