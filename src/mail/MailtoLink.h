#pragma once

#include "mail/MailMessage.h"

#include <QUrl>

namespace corvadel::mail {

// The message as a mailto link (RFC 6068) for the desktop's mail program:
// the non-empty addresses, the subject and the text, each percent-encoded.
QUrl mailtoLink(const MailMessage &message);

} // namespace corvadel::mail
