#pragma once

#include "mail/MailMessage.h"

#include <QByteArray>
#include <QDateTime>

namespace corvadel::mail {

// Whether an address can go into a header and an envelope as it is: one
// local part and one domain, no white space, controls, commas or brackets
// that would split it into several recipients or start another header.
bool isPlainAddress(const QString &address);

// A header value as RFC 2047 encoded words (UTF-8, base64) when it is not
// plain printable ASCII, folded so that no line grows past 76 characters.
// Line breaks in the value become spaces: a header is one logical line.
QByteArray encodeHeaderText(const QString &value);

// The whole message in its wire form (CRLF line ends): Date, Message-ID,
// one To entry per non-empty address in order, the subject, and the text as
// UTF-8 plain text. No From: the local mail system puts in the sender it
// knows. Addresses must have passed isPlainAddress.
QByteArray composeMessage(const MailMessage &message, const QDateTime &date, const QByteArray &messageId);

// A fresh Message-ID for this host: <unique@host>.
QByteArray newMessageId();

} // namespace corvadel::mail
