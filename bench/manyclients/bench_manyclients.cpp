// B11 many clients: an office of desktops on one server. Each client is a
// process of its own with the program's data module on the 1,000-issue bench
// database, logged in as the administrator on the large project. For the
// time given every client, as fast as it can, either raises an issue (insert,
// post, Project group save) or edits one (description changed, post, save):
// half of the edits go to its own issues, half to the ten newest issues of
// the project, which all clients share and so fight over. A post refused by
// another client's lock (the Project group does not wait) is given up with
// a group cancel and tried again at the next turn.
//
// At the end each client reads its own issues back through a fresh
// connection: an issue whose stored description is not the last one it
// saved, or a raised issue that is missing, is an edit lost. Then it
// deletes the issues it raised, so the bench database stays as seeded.
//
//   bench_manyclients [--clients 20,50] [--seconds 60]
//
// The parent starts the clients together and sums what they report, with
// the processor time the local server used meanwhile.

#include "data/DataModule.h"
#include "data/Errors.h"
#include "data/fb/Attachment.h"
#include "data/fb/Error.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "support/BenchModule.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <map>
#include <utility>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unistd.h>

using namespace corvadel;
using namespace corvadel::bench;

namespace {

constexpr int SharedIssues = 10;

struct Tally
{
    int posts = 0;          // saved edits and raised issues
    int conflicts = 0;      // posts refused by another client's lock
    int resolved = 0;       // refused edits saved at a later turn
    int lost = 0;
    Samples latency;        // ms from the post to the end of the save
};

QString field(data::Dataset &ds, const char *name)
{
    return ds.fieldByName(QLatin1String(name))->asString();
}

int clientMain(int client, double seconds, const QString &database)
{
    BenchModule bench(database);
    bench.openLargeProject();
    data::TDModBase &module = bench.module();
    data::Dataset &issues = bench.issues();
    issues.open();
    if (issues.recordCount() < SharedIssues)
        throw std::runtime_error("the large project has too few issues");
    // The people of an existing issue raise the new ones.
    issues.first();
    const QVariant raisedRole = issues.fieldByName(QStringLiteral("RAISED_BY_ROLE_ID"))->value();
    const QVariant raisedPerson = issues.fieldByName(QStringLiteral("RAISED_BY_PERSONNEL_ID"))->value();
    // The shared ones are the newest seeded issues: not ones another client
    // raised before this one started, which only their raiser edits.
    std::vector<int> shared;
    for (; !issues.eof() && int(shared.size()) < SharedIssues; issues.next())
        if (!field(issues, "ISSUE_DESCRIPTION").startsWith(QLatin1String("B11 client")))
            shared.push_back(issues.fieldByName(QStringLiteral("ISSUE_ID"))->asInteger());
    if (int(shared.size()) < SharedIssues)
        throw std::runtime_error("the large project has too few seeded issues");

    QRandomGenerator random(quint32(client * 7919 + 17));
    std::map<int, QString> mine;      // own issue -> description last saved
    std::vector<int> mineIds;
    std::map<int, QString> retry;     // refused edits waiting for a later turn
    Tally tally;
    int serial = 0;

    const auto edit = [&](int issueId, const QString &text) {
        if (!issues.locate(QStringLiteral("ISSUE_ID"), issueId))
            throw std::runtime_error("an issue vanished from the list");
        Stopwatch watch;
        issues.edit();
        issues.fieldByName(QStringLiteral("ISSUE_DESCRIPTION"))->setValue(text);
        issues.post();
        module.saveGroup(data::Group::Project);
        tally.latency.add(watch.milliseconds());
        ++tally.posts;
    };

    Stopwatch clock;
    while (clock.seconds() < seconds) {
        const QString text = QStringLiteral("B11 client %1 edit %2").arg(client).arg(++serial);
        const int choice = mineIds.size() < 5 ? 0 : int(random.bounded(3));
        // An edit refused by another client's lock is given up with a group
        // cancel and tried again at the next turn.
        const auto attempt = [&](int id, const QString &again) {
            try {
                edit(id, again);
            } catch (const fb::Error &error) {
                if (!error.isLockConflict())
                    throw;
                ++tally.conflicts;
                module.cancelGroup(data::Group::Project);
                retry[id] = again;
                return false;
            }
            if (mine.count(id))
                mine[id] = again;
            return true;
        };
        if (!retry.empty()) {
            const auto [id, again] = *retry.begin();
            retry.erase(retry.begin());
            if (attempt(id, again))
                ++tally.resolved;
        } else if (choice == 0) {
            Stopwatch watch;
            issues.insert();
            issues.fieldByName(QStringLiteral("ISSUE_TYPE"))->setValue(QStringLiteral("Issue"));
            issues.fieldByName(QStringLiteral("ISSUE_DESCRIPTION"))->setValue(text);
            issues.fieldByName(QStringLiteral("DATE_RAISED"))->setValue(QDate::currentDate());
            issues.fieldByName(QStringLiteral("RAISED_BY_ROLE_ID"))->setValue(raisedRole);
            issues.fieldByName(QStringLiteral("RAISED_BY_PERSONNEL_ID"))->setValue(raisedPerson);
            issues.fieldByName(QStringLiteral("ISSUE_STATUS"))->setValue(QStringLiteral("Open"));
            issues.post();
            module.saveGroup(data::Group::Project);
            tally.latency.add(watch.milliseconds());
            ++tally.posts;
            const int id = issues.fieldByName(QStringLiteral("ISSUE_ID"))->asInteger();
            mine[id] = text;
            mineIds.push_back(id);
        } else if (choice == 1) {
            attempt(mineIds[random.bounded(int(mineIds.size()))], text);
        } else {
            attempt(shared[random.bounded(SharedIssues)], text);
        }
    }
    if (issues.isEditing())
        module.cancelGroup(data::Group::Project);

    // What is stored, seen from a connection of its own.
    {
        fb::Attachment db = fb::Attachment::attach(database, adminUser(), adminPassword());
        fb::Transaction tx(db, fb::TransactionOptions::readCommittedNoWait());
        tx.start();
        {
            fb::Statement read(db, tx, QStringLiteral("select ISSUE_DESCRIPTION from ISSUE where ISSUE_ID = :ID"));
            for (const auto &[id, text] : mine) {
                read.setValue(QStringLiteral("ID"), id);
                read.openCursor(tx);
                if (!read.fetch() || read.value(0).toString() != text)
                    ++tally.lost;
                read.closeCursor();
            }
            fb::Statement remove(db, tx, QStringLiteral("delete from ISSUE where ISSUE_ID = :ID"));
            for (const int id : mineIds) {
                remove.setValue(QStringLiteral("ID"), id);
                remove.execute(tx);
            }
        }
        tx.commit();
    }

    std::printf("posts %d\nconflicts %d\nresolved %d\nlost %d\n", tally.posts, tally.conflicts, tally.resolved,
                tally.lost);
    for (const double ms : tally.latency.values())
        std::printf("latency %.3f\n", ms);
    std::fflush(stdout);
    return 0;
}

// The descriptions of the newest issues of the large project, which the
// clients share and change, and back again after the run. Issues raised by
// clients that did not get to delete theirs are removed first.
class SharedIssueGuard
{
public:
    explicit SharedIssueGuard(const QString &database)
        : m_db(fb::Attachment::attach(database, adminUser(), adminPassword()))
    {
        run([this](fb::Transaction &tx) {
            fb::Statement leftovers(m_db, tx, QStringLiteral(
                "delete from ISSUE where ISSUE_NBR > :SEEDED and ISSUE_DESCRIPTION starting with 'B11 client' "
                "and PRJ_ID = (select PRJ_ID from PROJECT where PRJ_NAME = :NAME)"));
            leftovers.setValue(QStringLiteral("SEEDED"), SmallIssueCount);
            leftovers.setValue(QStringLiteral("NAME"), largeProjectName());
            leftovers.execute(tx);
            fb::Statement newest(m_db, tx, QStringLiteral(
                "select first 50 ISSUE_ID, ISSUE_DESCRIPTION from ISSUE "
                "where PRJ_ID = (select PRJ_ID from PROJECT where PRJ_NAME = :NAME) order by ISSUE_NBR desc"));
            newest.setValue(QStringLiteral("NAME"), largeProjectName());
            newest.openCursor(tx);
            while (newest.fetch())
                m_descriptions.emplace_back(newest.value(0).toInt(), newest.value(1).toString());
        });
    }
    ~SharedIssueGuard()
    {
        try {
            run([this](fb::Transaction &tx) {
                fb::Statement restore(m_db, tx, QStringLiteral(
                    "update ISSUE set ISSUE_DESCRIPTION = :TEXT where ISSUE_ID = :ID"));
                for (const auto &[id, text] : m_descriptions) {
                    restore.setValue(QStringLiteral("TEXT"), text);
                    restore.setValue(QStringLiteral("ID"), id);
                    restore.execute(tx);
                }
            });
        } catch (const std::exception &error) {
            note(QStringLiteral("bench_manyclients: the shared issues were not restored: %1")
                     .arg(QString::fromUtf8(error.what())));
        }
    }

private:
    template<typename F>
    void run(F &&work)
    {
        fb::Transaction tx(m_db, fb::TransactionOptions::readCommittedNoWait());
        tx.start();
        work(tx);
        tx.commit();
    }

    fb::Attachment m_db;
    std::vector<std::pair<int, QString>> m_descriptions;
};

// Processor seconds the local Firebird server has used so far (user and
// system), from /proc; negative when no server process is found.
double serverCpuSeconds()
{
    QProcess pidof;
    pidof.start(QStringLiteral("pidof"), {QStringLiteral("firebird")});
    pidof.waitForFinished();
    const QByteArray pid = pidof.readAllStandardOutput().trimmed().split(' ').value(0);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (pid.isEmpty() || !stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which is in parentheses.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
}

// Starts the clients together and sums what they report.
void runOffice(int clients, double seconds, const QString &database)
{
    SharedIssueGuard guard(database);
    const double serverBefore = serverCpuSeconds();
    Stopwatch wall;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < clients; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--client"), QString::number(i + 1), QStringLiteral("--seconds"),
                        QString::number(seconds), QStringLiteral("--database"), database});
        processes.push_back(std::move(process));
    }
    std::map<QString, double> sum;
    Samples latency;
    int failed = 0;
    for (auto &process : processes) {
        process->waitForFinished(int(seconds * 1000) + 300000);
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
            ++failed;
            continue;
        }
        for (const QByteArray &line : process->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue;
            const QString name = QString::fromLatin1(parts[0]);
            const double value = parts[1].toDouble();
            if (name == QLatin1String("latency"))
                latency.add(value);
            else
                sum[name] += value;
        }
    }
    const double serverCpu = serverCpuSeconds() - serverBefore;
    const double elapsed = wall.seconds();
    const QString prefix = QStringLiteral("B11.c%1.").arg(clients);
    report(prefix + QStringLiteral("clients_failed"), failed, QStringLiteral("clients"));
    report(prefix + QStringLiteral("posts"), sum[QStringLiteral("posts")], QStringLiteral("posts"));
    report(prefix + QStringLiteral("throughput"), sum[QStringLiteral("posts")] / seconds, QStringLiteral("posts/s"));
    report(prefix + QStringLiteral("post_median"), latency.empty() ? 0 : latency.median(), QStringLiteral("ms"));
    report(prefix + QStringLiteral("post_p95"), latency.empty() ? 0 : latency.percentile(95), QStringLiteral("ms"));
    report(prefix + QStringLiteral("conflicts"), sum[QStringLiteral("conflicts")], QStringLiteral("posts"));
    report(prefix + QStringLiteral("resolved"), sum[QStringLiteral("resolved")], QStringLiteral("edits"));
    report(prefix + QStringLiteral("lost"), sum[QStringLiteral("lost")] + failed, QStringLiteral("edits"));
    // The server's share of the machine while the clients ran (logins and
    // read-backs included), in cores, and its processor time per post.
    if (serverBefore >= 0) {
        report(prefix + QStringLiteral("server_cores"), serverCpu / elapsed, QStringLiteral("cores"));
        report(prefix + QStringLiteral("server_cpu_per_post"),
               sum[QStringLiteral("posts")] > 0 ? serverCpu * 1000 / sum[QStringLiteral("posts")] : 0,
               QStringLiteral("ms"));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const double seconds = option(args, QStringLiteral("seconds"), QStringLiteral("60")).toDouble();
    const QString database = option(args, QStringLiteral("database"), benchDatabase(SmallIssueCount));
    try {
        const QString client = option(args, QStringLiteral("client"), QString());
        if (!client.isEmpty())
            return clientMain(client.toInt(), seconds, database);
        for (const QString &count : option(args, QStringLiteral("clients"), QStringLiteral("20,50")).split(u','))
            runOffice(count.toInt(), seconds, database);
    } catch (const std::exception &error) {
        note(QStringLiteral("bench_manyclients: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    return 0;
}
