#include "mail/Sendmail.h"

#include <QFileInfo>
#include <QProcess>

namespace corvadel::mail {

namespace {

// A mail transfer agent that neither takes the message nor fails within this
// time is stuck, not slow: it is stopped and the send reported as failed.
constexpr int PatienceMs = 5 * 60 * 1000;
// sysexits.h: EX_UNAVAILABLE and EX_TEMPFAIL, for failures that have no exit
// status of their own.
constexpr int CouldNotRun = 69;
constexpr int TimedOut = 75;

} // namespace

Sendmail::Sendmail(QString program, QStringList leadingArguments)
    : m_program(std::move(program)), m_leadingArguments(std::move(leadingArguments))
{
}

bool Sendmail::isInstalled() const
{
    const QFileInfo info(m_program);
    return info.exists() && info.isFile() && info.isExecutable();
}

MailOutcome Sendmail::deliver(const QByteArray &message) const
{
    QProcess process;
    process.start(m_program, m_leadingArguments + QStringList{QStringLiteral("-t"), QStringLiteral("-oi")});
    if (!process.waitForStarted())
        return MailOutcome::failed(CouldNotRun, m_program + QStringLiteral(": ") + process.errorString());
    process.write(message);
    process.closeWriteChannel();
    if (!process.waitForFinished(PatienceMs)) {
        process.kill();
        process.waitForFinished();
        return MailOutcome::failed(TimedOut, m_program + QStringLiteral(" did not finish"));
    }
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit)
        return MailOutcome::failed(CouldNotRun, m_program + QStringLiteral(" stopped: ") + said);
    if (process.exitCode() != 0) {
        return MailOutcome::failed(process.exitCode(),
                                   said.isEmpty() ? m_program + QStringLiteral(" refused the message") : said);
    }
    return MailOutcome::sent();
}

} // namespace corvadel::mail
