#include "mail/Rfc5322.h"

#include <QSysInfo>
#include <QUuid>

namespace corvadel::mail {

namespace {

constexpr char Crlf[] = "\r\n";
// Bytes of UTF-8 per encoded word: 39 bytes make 52 of base64, so that the
// word with its 12 marks and a header name stays inside 76 characters.
constexpr int WordBytes = 39;

bool isPrintableAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Controls would end the header or smuggle in another one.
QString oneLine(const QString &value)
{
    QString line = value;
    for (QChar &c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return line;
}

// Splits UTF-8 at character boundaries only: an encoded word must hold
// whole characters.
QList<QByteArray> utf8Chunks(const QByteArray &utf8, int maxBytes)
{
    QList<QByteArray> chunks;
    int start = 0;
    while (start < utf8.size()) {
        int end = std::min<int>(start + maxBytes, int(utf8.size()));
        while (end < utf8.size() && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        chunks << utf8.mid(start, end - start);
        start = end;
    }
    return chunks;
}

} // namespace

bool isPlainAddress(const QString &address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    for (QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
        if (QStringLiteral(",;<>()[]\\\":").contains(c))
            return false;
    }
    return true;
}

QByteArray encodeHeaderText(const QString &value)
{
    const QString line = oneLine(value);
    if (isPrintableAscii(line))
        return line.toLatin1();
    QByteArrayList words;
    for (const QByteArray &chunk : utf8Chunks(line.toUtf8(), WordBytes))
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // Folding white space between encoded words is not part of the text.
    return words.join(QByteArray(Crlf) + ' ');
}

QByteArray composeMessage(const MailMessage &message, const QDateTime &date, const QByteArray &messageId)
{
    QByteArrayList recipients;
    for (const QString &address : message.to)
        if (!address.isEmpty())
            recipients << address.toLatin1();

    QByteArray wire;
    auto header = [&wire](const char *name, const QByteArray &value) {
        wire += name;
        wire += ": ";
        wire += value;
        wire += Crlf;
    };
    header("Date", date.toString(Qt::RFC2822Date).toLatin1());
    header("Message-ID", messageId);
    if (!recipients.isEmpty())
        header("To", recipients.join(QByteArray(",") + Crlf + ' '));
    header("Subject", encodeHeaderText(message.subject));
    header("MIME-Version", "1.0");
    header("Content-Type", "text/plain; charset=UTF-8");
    header("Content-Transfer-Encoding", "8bit");
    wire += Crlf;

    QString text = message.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The text's own last line break ends the body; nothing follows it.
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        wire += lines[i].toUtf8();
        wire += Crlf;
    }
    return wire;
}

QByteArray newMessageId()
{
    QString host = QSysInfo::machineHostName();
    if (host.isEmpty() || !isPlainAddress(QStringLiteral("x@") + host))
        host = QStringLiteral("localhost");
    return '<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + host.toLatin1() + '>';
}

} // namespace corvadel::mail
