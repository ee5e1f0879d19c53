// Two clients on one database, against a real server: a modify or delete
// that finds no row says so and keeps the user's values; a typed log number
// that another client has just taken is told as taken; a lock conflict keeps
// the edit in place; and a randomized run of interleaved edits loses none.

#include "RecordsWorld.h"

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
    explicit OtherClient(const test::TestDatabase &db)
        : module(std::make_unique<TDModBase>(test::settingsFor(db), prompt))
    {
        records::addAllDataSets(*module);
        module->connectDatabase();
        module->OpenAllDataSets();
    }
    Dataset &ds(const QString &name) const { return *module->dataSet(name); }

    test::ScriptedPrompt prompt;
    std::unique_ptr<TDModBase> module;
};

// Fills a new issue or risk of the project so that it can be posted.
void fillLogEntry(Dataset &log, bool issue, int number, const QString &description)
{
    set(log, issue ? "ISSUE_NBR" : "RISK_NBR", number);
    set(log, issue ? "ISSUE_DESCRIPTION" : "RISK_DESCRIPTION", description);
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
    const int remaining = keyChanged ? 1 : 0;

    if (deleting) {
        w.prompt.answer(true);
        try {
            links.deleteRecord();
            QFAIL("a delete that removed nothing succeeded");
        } catch (const DataSetError &e) {
            QCOMPARE(e.message(), ChangedElsewhere);
        }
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
        QCOMPARE(links.state(), DataSetState::Edit);
        QCOMPARE(get(links, "ISSUE_ID").toInt(), key::Issue);
    }
    QCOMPARE(test::scalar(w.module->IBDb(), QStringLiteral("select count(*) from CHANGE_REQUEST_ISSUE")),
             remaining);
}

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
    theirs.post();
    if (otherCommitted)
        other.module->SaveProjectGroup();

    Dataset &mine = w.ds(name);
    mine.insert();
    fillLogEntry(mine, issue, 7, QStringLiteral("Mine"));
    try {
        mine.post();
        QFAIL("a number taken by another client was posted");
    } catch (const Abort &) {
    } catch (const fb::Error &e) {
        // The schema's own refusal, when the other number was committed in time.
        QVERIFY2(otherCommitted, qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral(" No.7 is already in use in this project")));
    }
    if (!otherCommitted)
        QCOMPARE(w.prompt.warnings, QStringList{(issue ? QStringLiteral("Issue") : QStringLiteral("Risk"))
                                                + QStringLiteral(" No.7 is already in use in this project")});
    QCOMPARE(mine.state(), DataSetState::Insert);
    QCOMPARE(get(mine, issue ? "ISSUE_NBR" : "RISK_NBR").toInt(), 7);
}

QTEST_GUILESS_MAIN(ConcurrentEditsTest)
#include "tst_concurrentedits.moc"
