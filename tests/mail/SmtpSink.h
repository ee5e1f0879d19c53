/*
 * Runs a loopback SMTP server as a Python child process and writes a private msmtp configuration
 * that points the machine's sendmail at that server's port. Each delivered message is read back as
 * JSON from a short Python script. The temporary directory `m_dir` holds both the maildir and the
 * configuration, and `m_port` ties the server to that configuration. Callers construct the sink,
 * wait for `waitUntilListening()`, send through `sendmail()`, and then list the messages with
 * `received()` and parse each one with `read()`.
 */
#pragma once

// A real mail path on loopback: an SMTP server (Debian's aiosmtpd) that
// files every message it receives in a maildir, and the machine's sendmail
// (msmtp) pointed at it by a configuration of the test's own. What arrived
// is read back with Python's e-mail parser, a reader independent of ours.

#include "mail/Sendmail.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace corvadel::test {

// A fixed interpreter path, used both to run the server and to parse the messages.
inline QString debianPython() { return QStringLiteral("/usr/bin/python3"); }

// False when msmtp or the default sendmail program is missing, or when Python cannot import
// aiosmtpd, which gives a non-zero exit.
inline bool smtpSinkAvailable()
{
    if (!QFile::exists(QStringLiteral("/usr/bin/msmtp")) || !QFile::exists(mail::Sendmail::defaultProgram()))
        return false;
    return QProcess::execute(debianPython(), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) == 0;
}

// Filled from the parser's JSON. A key that is missing leaves its field empty.
struct ReceivedMail
{
    QStringList to;          // the To header's addresses, in order
    QString subject;         // decoded
    QString text;            // decoded body
    QString date;
    QString messageId;
    QStringList defects;     // what the parser found wrong with the message
};

class SmtpSink
{
public:
    // Binding to port 0 makes the system pick a free port. The inner scope closes the probe,
    // freeing that port before the server is told to use it.
    SmtpSink()
    {
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            m_port = probe.serverPort();
        }
        m_server.setProgram(debianPython());
        // After `-c`, `box()` is passed as the handler's argument: the maildir that received
        // messages are filed into.
        m_server.setArguments({QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                               QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                               QStringLiteral("-c"), QStringLiteral("aiosmtpd.handlers.Mailbox"), box()});
        // The server's output goes to this process's own standard output and error.
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
        // `start` does not wait for the server to listen; `waitUntilListening` does that.
        m_server.start();

        QFile config(configFile());
        if (config.open(QIODevice::WriteOnly)) {
            // A single default account sends to the sink's port with no authentication or TLS and
            // a fixed sender address.
            config.write(QStringLiteral("account default\nhost 127.0.0.1\nport %1\nfrom reviews@localhost\n"
                                        "auth off\ntls off\n")
                             .arg(m_port)
                             .toLatin1());
            // The configuration is restricted to owner read and write.
            config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    // The server is stopped in the destructor body, which runs before any member is destroyed. It
    // therefore no longer writes into the maildir when the temporary directory is removed.
    ~SmtpSink()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

    // True once the server answers on its port.
    bool waitUntilListening()
    {
        // Tries a fresh connection each time, waiting 200 ms per attempt, for up to 20 s in all;
        // returns false if none succeeds.
        return QTest::qWaitFor([this] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            return socket.waitForConnected(200);
        }, 20000);
    }

    // The machine's sendmail, delivering to this sink.
    mail::Sendmail sendmail() const
    {
        // Passes this sink's configuration after `-C`, so the machine's sendmail delivers to this
        // sink.
        return mail::Sendmail(mail::Sendmail::defaultProgram(), {QStringLiteral("-C"), configFile()});
    }

    QStringList received() const
    {
        // Delivered messages land in the maildir's new folder. Time with Reversed lists them
        // oldest first, and a missing folder gives an empty list.
        QDir fresh(box() + QStringLiteral("/new"));
        QStringList files;
        for (const QString &name : fresh.entryList(QDir::Files, QDir::Time | QDir::Reversed))
            files << fresh.filePath(name);
        return files;
    }

    static ReceivedMail read(const QString &file)
    {
        // Prints one JSON object: the To addresses, the subject, the body, the date, the message
        // id and the defects found in the message and in each header.
        static const char *const Reader = R"(
import sys, json, email
from email import policy
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.default)
to = m['to']
defects = [str(d) for d in m.defects]
for name in m.keys():
    defects += [name + ': ' + str(d) for d in getattr(m[name], 'defects', [])]
print(json.dumps({'to': [a.addr_spec for a in to.addresses] if to else [], 'subject': str(m['subject'] or ''),
                  'text': m.get_content(), 'date': str(m['date'] or ''), 'id': str(m['message-id'] or ''),
                  'defects': defects}))
)";
        QProcess python;
        python.start(debianPython(), {QStringLiteral("-c"), QString::fromLatin1(Reader), file});
        python.waitForFinished();
        const QJsonObject o = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        ReceivedMail mail;
        for (const QJsonValue &v : o.value(QStringLiteral("to")).toArray())
            mail.to << v.toString();
        mail.subject = o.value(QStringLiteral("subject")).toString();
        mail.text = o.value(QStringLiteral("text")).toString();
        mail.date = o.value(QStringLiteral("date")).toString();
        mail.messageId = o.value(QStringLiteral("id")).toString();
        for (const QJsonValue &v : o.value(QStringLiteral("defects")).toArray())
            mail.defects << v.toString();
        // An empty object means the script printed no usable JSON, so its standard error is added
        // as a defect to show the test why.
        if (o.isEmpty())
            mail.defects << QString::fromLocal8Bit(python.readAllStandardError());
        return mail;
    }

private:
    QString box() const { return m_dir.filePath(QStringLiteral("box")); }
    QString configFile() const { return m_dir.filePath(QStringLiteral("msmtprc")); }

    // Declared first, so the directory exists before the constructor body writes into it and is
    // removed only after `m_server` is destroyed.
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QProcess m_server;
};

} // namespace corvadel::test
