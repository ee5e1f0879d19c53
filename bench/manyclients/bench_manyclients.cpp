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
// The parent starts the clients together and sums what they report.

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
#include <QProcess>
#include <QRandomGenerator>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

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
    std::vector<int> shared;
    for (int i = 0; i < SharedIssues; ++i, issues.next())
        shared.push_back(issues.fieldByName(QStringLiteral("ISSUE_ID"))->asInteger());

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
        try {
            if (!retry.empty()) {
                const auto [id, again] = *retry.begin();
                edit(id, again);
                retry.erase(retry.begin());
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
                const int id = mineIds[random.bounded(int(mineIds.size()))];
                edit(id, text);
                mine[id] = text;
            } else {
                const int id = shared[random.bounded(SharedIssues)];
                try {
                    edit(id, text);
                } catch (const fb::Error &error) {
                    if (!error.isLockConflict())
                        throw;
                    ++tally.conflicts;
                    module.cancelGroup(data::Group::Project);
                    retry[id] = text;
                }
            }
        } catch (const fb::Error &error) {
            // A retried edit refused again waits for the next turn.
            if (!error.isLockConflict() || retry.empty())
                throw;
            ++tally.conflicts;
            module.cancelGroup(data::Group::Project);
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

// Starts the clients together and sums what they report.
void runOffice(int clients, double seconds, const QString &database)
{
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
    const QString prefix = QStringLiteral("B11.c%1.").arg(clients);
    report(prefix + QStringLiteral("clients_failed"), failed, QStringLiteral("clients"));
    report(prefix + QStringLiteral("posts"), sum[QStringLiteral("posts")], QStringLiteral("posts"));
    report(prefix + QStringLiteral("throughput"), sum[QStringLiteral("posts")] / seconds, QStringLiteral("posts/s"));
    report(prefix + QStringLiteral("post_median"), latency.empty() ? 0 : latency.median(), QStringLiteral("ms"));
    report(prefix + QStringLiteral("post_p95"), latency.empty() ? 0 : latency.percentile(95), QStringLiteral("ms"));
    report(prefix + QStringLiteral("conflicts"), sum[QStringLiteral("conflicts")], QStringLiteral("posts"));
    report(prefix + QStringLiteral("resolved"), sum[QStringLiteral("resolved")], QStringLiteral("edits"));
    report(prefix + QStringLiteral("lost"), sum[QStringLiteral("lost")] + failed, QStringLiteral("edits"));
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
