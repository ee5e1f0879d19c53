#pragma once

#include "mail/MailMessage.h"

namespace corvadel::mail {

// Hands a prepared message to a mail system, which lets the user review it
// and send it or not. Synchronous: returns once the matter is settled.
class MailHandOff
{
public:
    virtual ~MailHandOff() = default;
    virtual MailOutcome handOver(const MailMessage &message) = 0;
};

} // namespace corvadel::mail
