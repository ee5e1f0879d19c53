// Two clients on one database, against a real server: a modify or delete
// that finds no row says so and keeps the user's values; a typed log number
// that another client has just taken is told as taken; a lock conflict keeps
// the edit in place; and a randomized run of interleaved edits loses none.

#include "RecordsWorld.h"
#include "TwoClientRun.h"

#include "data/Errors.h"
#include "data/fb/Error.h"
#include "records/DataSets.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::data;
using test::World;
namespace key = test::key;

namespace {

// The text that a modify or delete matching no row must report.
const QString ChangedElsewhere = QStringLiteral("The record was changed or deleted by another user");

QVariant get(Dataset &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field))->value();
}

void set(Dataset &ds, const char *field, const QVariant &value)
{
    ds.fieldByName(QLatin1String(field))->setValue(value);
}

// A second client on the world's database, with every dataset open.
struct OtherClient
{
    // Opens a second module on the same database with its own settings and prompt, adds and opens
    // every dataset, so its edits run in a transaction apart from the world's.
    explicit OtherClient(const test::TestDatabase &db)
        : module(std::make_unique<TDModBase>(test::settingsFor(db), prompt))
    {
        records::addAllDataSets(*module);
        module->connectDatabase();
        module->OpenAllDataSets();
    }
    Dataset &ds(const QString &name) const { return *module->dataSet(name); }

    // Declared before module so it is constructed before the module's constructor is given it;
    // swapping the two members would hand the module an object not yet built.
    test::ScriptedPrompt prompt;
    std::unique_ptr<TDModBase> module;
};

// Fills a new issue or risk of the project so that it can be posted.
void fillLogEntry(Dataset &log, bool issue, int number, const QString &description)
{
    set(log, issue ? "ISSUE_NBR" : "RISK_NBR", number);
    set(log, issue ? "ISSUE_DESCRIPTION" : "RISK_DESCRIPTION", description);
    // Only issues need a type, a status and a raised date; risks are posted with the number,
    // description and raiser alone.
    if (issue) {
        set(log, "ISSUE_TYPE", QStringLiteral("Issue"));
        set(log, "ISSUE_STATUS", QStringLiteral("Open"));
        set(log, "DATE_RAISED", QDate::currentDate());
    }
    set(log, "RAISED_BY_ROLE_ID", key::TestLead);
    set(log, "RAISED_BY_PERSONNEL_ID", key::Ann);
}

} // namespace

class ConcurrentEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void vanishedRowIsNotWritten_data();
    void vanishedRowIsNotWritten();
    void deleteInEditUsesKeyAsRead();
    void takenNumberIsToldTaken_data();
    void takenNumberIsToldTaken();
    void lockConflictKeepsEdit_data();
    void lockConflictKeepsEdit();
    void randomizedTwoClients();
};

void ConcurrentEditsTest::vanishedRowIsNotWritten_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<bool>("keyChanged");   // else the row was deleted
    QTest::newRow("modify, row deleted") << false << false;
    QTest::newRow("delete, row deleted") << true << false;
    QTest::newRow("modify, key changed") << false << true;
    QTest::newRow("delete, key changed") << true << true;
}

// The row is changed behind the dataset's back over another attachment, after the dataset has read
// it; then the dataset's delete or modify must match no row and throw.
void ConcurrentEditsTest::vanishedRowIsNotWritten()
{
    QFETCH(bool, deleting);
    QFETCH(bool, keyChanged);
    World w(QStringLiteral(
        "insert into CHANGE_REQUEST_ISSUE (CR_ID, ISSUE_ID) values (900061, 900051);\ncommit;\n"));
    Dataset &links = w.ds(QStringLiteral("IBDSChangeRequestIssue"));
    QCOMPARE(links.recordCount(), 1);
    // Another client moves the link to the other issue, or removes it.
    test::exec(w.db.attachment(),
               keyChanged ? QStringLiteral("update CHANGE_REQUEST_ISSUE set ISSUE_ID = 900052")
                          : QStringLiteral("delete from CHANGE_REQUEST_ISSUE"));
    // Rows left in the table afterwards: the moved link survives, while a deleted one does not.
    const int remaining = keyChanged ? 1 : 0;

    if (deleting) {
        // Confirms the delete question so that the delete actually reaches the server.
        w.prompt.answer(true);
        try {
            links.deleteRecord();
            QFAIL("a delete that removed nothing succeeded");
        } catch (const DataSetError &e) {
            QCOMPARE(e.message(), ChangedElsewhere);
        }
        // The failed delete keeps the record in the dataset and leaves it in browse.
        QCOMPARE(links.recordCount(), 1);
        QCOMPARE(links.state(), DataSetState::Browse);
    } else {
        links.edit();
        set(links, "ISSUE_ID", key::Issue);   // rewritten, not changed: the row is still "modified"
        try {
            links.post();
            QFAIL("a modify that changed nothing succeeded");
        } catch (const DataSetError &e) {
            QCOMPARE(e.message(), ChangedElsewhere);
        }
        // The failed modify leaves the record in edit with the value that was set.
        QCOMPARE(links.state(), DataSetState::Edit);
        QCOMPARE(get(links, "ISSUE_ID").toInt(), key::Issue);
    }
    // Counted over the module's own connection, so rows the failed statement might have written
    // would show here.
    QCOMPARE(test::scalar(w.module->IBDb(), QStringLiteral("select count(*) from CHANGE_REQUEST_ISSUE")),
             remaining);
}

// A delete during an unposted edit must find the row by the key as read, not by the key just typed
// into it.
void ConcurrentEditsTest::deleteInEditUsesKeyAsRead()
{
    World w(QStringLiteral(
        "insert into CHANGE_REQUEST_ISSUE (CR_ID, ISSUE_ID) values (900061, 900051);\ncommit;\n"));
    Dataset &links = w.ds(QStringLiteral("IBDSChangeRequestIssue"));
    links.edit();
    set(links, "ISSUE_ID", key::OtherIssue);   // chosen in the window, not posted
    w.prompt.answer(true);
    links.deleteRecord();
    QCOMPARE(links.state(), DataSetState::Browse);
    QCOMPARE(links.recordCount(), 0);
    // The delete only reaches the database when the group is saved; the count is then read over
    // the test's own attachment.
    w.module->SaveProjectGroup();
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral("select count(*) from CHANGE_REQUEST_ISSUE")), 0);
}

void ConcurrentEditsTest::takenNumberIsToldTaken_data()
{
    QTest::addColumn<bool>("issue");
    QTest::addColumn<bool>("otherCommitted");
    QTest::newRow("issue, other client's number not committed yet") << true << false;
    QTest::newRow("risk, other client's number not committed yet") << false << false;
    QTest::newRow("issue, other client's number committed") << true << true;
}

// The other client posts number 7, committing it only in some cases; the world's client then posts
// 7 too and must be refused, keeping its insert and the typed number.
void ConcurrentEditsTest::takenNumberIsToldTaken()
{
    QFETCH(bool, issue);
    QFETCH(bool, otherCommitted);
    World w;
    OtherClient other(w.db);
    const QString name = issue ? QStringLiteral("IBDSIssue") : QStringLiteral("IBDSRisk");
    Dataset &theirs = other.ds(name);
    theirs.insert();
    fillLogEntry(theirs, issue, 7, QStringLiteral("Theirs"));
    // Posted but, unless committed below, held in the other client's open transaction.
    theirs.post();
    if (otherCommitted)
        other.module->SaveProjectGroup();

    Dataset &mine = w.ds(name);
    mine.insert();
    fillLogEntry(mine, issue, 7, QStringLiteral("Mine"));
    // An Abort is the program's refusal after its warning; an fb::Error is allowed only when the
    // other number was committed, and must carry the same wording.
    try {
        mine.post();
        QFAIL("a number taken by another client was posted");
    } catch (const Abort &) {
    } catch (const fb::Error &e) {
        // The schema's own refusal, when the other number was committed in time.
        QVERIFY2(otherCommitted, qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral(" No.7 is already in use in this project")));
    }
    // With the other number uncommitted, the warning must be the only one shown, naming the log
    // type.
    if (!otherCommitted)
        QCOMPARE(w.prompt.warnings, QStringList{(issue ? QStringLiteral("Issue") : QStringLiteral("Risk"))
                                                + QStringLiteral(" No.7 is already in use in this project")});
    QCOMPARE(mine.state(), DataSetState::Insert);
    QCOMPARE(get(mine, issue ? "ISSUE_NBR" : "RISK_NBR").toInt(), 7);
}

void ConcurrentEditsTest::lockConflictKeepsEdit_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("post") << QStringLiteral("post");
    QTest::newRow("group save") << QStringLiteral("save");
    QTest::newRow("master moves") << QStringLiteral("move");
}

// The other client posts a change to the Test Lead role's rate without committing; the world's
// client then edits the same row and must meet a lock conflict whether it posts, saves the group
// or moves the project, keeping its place and typed rate.
void ConcurrentEditsTest::lockConflictKeepsEdit()
{
    QFETCH(QString, operation);
    // Seeds a second project for the move case.
    World w(QStringLiteral(
        "insert into PROJECT (PRJ_ID, PRJ_NAME, START_DATE, PRJ_STATUS) values (900002, 'Gemini', current_date, 'In Progress');\n"
        "commit;\n"));
    OtherClient other(w.db);
    // The other client changes the role's rate and does not commit.
    Dataset &theirs = other.ds(QStringLiteral("IBDSProjectRole"));
    QVERIFY(other.ds(QStringLiteral("IBDSProject")).locate(QStringLiteral("PRJ_ID"), key::Project));
    QVERIFY(theirs.locate(QStringLiteral("ROLE_ID"), key::TestLead));
    theirs.edit();
    set(theirs, "DAILY_RATE", 300.0);
    // The post holds the row in the other client's uncommitted transaction.
    theirs.post();

    Dataset &project = w.ds(QStringLiteral("IBDSProject"));
    Dataset &roles = w.ds(QStringLiteral("IBDSProjectRole"));
    QVERIFY(project.locate(QStringLiteral("PRJ_ID"), key::Project));
    QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::TestLead));
    roles.edit();
    set(roles, "DAILY_RATE", 500.0);
    try {
        if (operation == QLatin1String("post"))
            roles.post();
        else if (operation == QLatin1String("save"))
            w.module->SaveProjectGroup();
        else
            project.locate(QStringLiteral("PRJ_ID"), key::OtherProject);
        QFAIL("the other client's uncommitted change did not stop the post");
    } catch (const fb::Error &e) {
        QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
    }
    // Where it was, with what was typed.
    QCOMPARE(get(project, "PRJ_ID").toInt(), key::Project);
    QCOMPARE(roles.state(), DataSetState::Edit);
    QCOMPARE(get(roles, "ROLE_ID").toInt(), key::TestLead);
    QCOMPARE(get(roles, "DAILY_RATE").toDouble(), 500.0);

    // Once the other client has committed, the same edit saves.
    other.module->SaveProjectGroup();
    // After the other client commits, the same pending edit saves, and the database holds the
    // world's rate of 500.
    w.module->SaveProjectGroup();
    QCOMPARE(roles.state(), DataSetState::Browse);
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral(
                 "select DAILY_RATE from PROJECT_ROLE where PRJ_ID = 900001 and ROLE_ID = 900021")), 500);
}

// Runs two clients over a fresh schema with randomized, interleaved edits, and requires that no
// change is lost and no fault occurs.
void ConcurrentEditsTest::randomizedTwoClients()
{
    test::TestDatabase db = test::TestDatabase::withSchema();
    fb::executeScript(db.attachment(), QString::fromLatin1(test::twoClientSeed()));
    // The seed is in the report printed below, so a failing run can be repeated with it.
    const quint32 seed = QRandomGenerator::global()->generate();
    // The run is scoped inside the lambda, so it is destroyed before its counts are checked.
    const test::TwoClientCounts counts = [&] {
        test::TwoClientRun run(db, db.attachment(), seed);
        return run.run(300);
    }();
    const QString report = QStringLiteral("seed %1: %2 posts, %3 saves, %4 conflicts, %5 saved on retry, "
                                          "%6 given up, %7 lost; %8")
                               .arg(seed).arg(counts.posts).arg(counts.saves).arg(counts.conflicts)
                               .arg(counts.savedOnRetry).arg(counts.givenUp).arg(counts.lost)
                               .arg(counts.faults.join(QStringLiteral("; ")));
    // The report is printed for passing runs too, with the seed and every count.
    qInfo().noquote() << report;
    QVERIFY2(counts.faults.isEmpty(), qPrintable(report));
    QCOMPARE(counts.lost, 0);
    // The run met the other client's changes, or it proved nothing.
    QVERIFY2(counts.conflicts > 0 && counts.saves > 0, qPrintable(report));
}

// Runs without a GUI application object, since these tests drive datasets only.
QTEST_GUILESS_MAIN(ConcurrentEditsTest)
#include "tst_concurrentedits.moc"
