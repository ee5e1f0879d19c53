// The order of events inside a unit of work, against a real server: a group
// cancel drops every open edit without posting any of them and always rolls
// back; a detail's pending edit is dealt with before its master moves, posts
// or is deleted; a commit that fails and is rolled back leaves no rows on
// screen that no longer exist.

#include "RecordsWorld.h"

#include "data/Errors.h"
#include "data/fb/Error.h"

#include <QtTest>

using namespace corvadel;
using namespace corvadel::data;
using test::World;
namespace key = test::key;

namespace {

// Both keys match the SKILL rows inserted by skillSeed, and only Testing also gets a PERSON_SKILL
// row, for person 900011.
constexpr int Testing = 900091;   // a skill Ann holds
constexpr int Review = 900092;    // a skill nobody holds

// Seed script run when the World is built: two skills and one held skill, so PERSON_SKILL starts
// with the single row the cancel and move tests count against.
const char *skillSeed()
{
    return R"(
insert into SKILL values (900091, 'Testing', 'Method');
insert into SKILL values (900092, 'Review', 'Method');
insert into PERSON_SKILL (PERSONNEL_ID, SKILL_ID) values (900011, 900091);
commit;
)";
}

// Reads the current record's value, which the tests compare after a cancel or a failed save to see
// what the screen shows.
QVariant get(Dataset &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field))->value();
}

void set(Dataset &ds, const char *field, const QVariant &value)
{
    ds.fieldByName(QLatin1String(field))->setValue(value);
}

// Counts the successful posts of a dataset.
std::shared_ptr<int> countPosts(Dataset &ds)
{
    // The counter is shared so that it lives on inside the afterPost callback after this call
    // returns, and the test can still read it.
    auto counter = std::make_shared<int>(0);
    ds.afterPost.push_back([counter](Dataset &) { ++*counter; });
    return counter;
}

// A commit trigger that refuses while the attachment asks it to (a
// connection reads its database triggers when it attaches).
const char *commitRefusalSeed()
{
    // The trigger reads a USER_SESSION context variable, which belongs to a single attachment, so
    // only the connection that sets it through refuseCommits has its commits refused.
    return "create exception E_NO_COMMIT 'commit refused';\n"
           "set term ^ ;\n"
           "create trigger REFUSE_COMMIT on transaction commit as begin\n"
           "  if (rdb$get_context('USER_SESSION', 'REFUSE') = '1') then exception E_NO_COMMIT;\n"
           "end^\n"
           "set term ; ^\n";
}

// Makes the server refuse every commit of the module's connection from now on.
void refuseCommits(World &w)
{
    // The select runs rdb$set_context on the module's own attachment and transaction, and fetching
    // its single row evaluates the call.
    fb::Statement s(w.module->IBDb(), w.module->IBTProject(),
                    QStringLiteral("select rdb$set_context('USER_SESSION', 'REFUSE', '1') from rdb$database"));
    s.openCursor(w.module->IBTProject());
    s.fetch();
    s.closeCursor();
}

} // namespace

class UnitOfWorkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void cancelPostsNothingAndRollsBack_data();
    void cancelPostsNothingAndRollsBack();
    void cancelDropsNestedDetailEdits();
    void detailPendingEditStopsMaster_data();
    void detailPendingEditStopsMaster();
    void detailPostedBeforeMasterMoves();
    void saveLeavesResourceLineUnposted();
    void failedCommitShowsWhatIsThere();
};

void UnitOfWorkTest::cancelPostsNothingAndRollsBack_data()
{
    QTest::addColumn<int>("skill");
    QTest::addColumn<bool>("personInEdit");
    // A detail post that would succeed, and one the server would refuse.
    QTest::newRow("new skill, person in edit") << Review << true;
    QTest::newRow("duplicate skill, person in edit") << Testing << true;
    // Only the refused case is also run with the person in browse, where the posted change and the
    // skill insert are the only open work.
    QTest::newRow("duplicate skill, person in browse") << Testing << false;
}

void UnitOfWorkTest::cancelPostsNothingAndRollsBack()
{
    QFETCH(int, skill);
    QFETCH(bool, personInEdit);
    World w(QString::fromLatin1(skillSeed()));
    Dataset &people = w.ds(QStringLiteral("IBDSPersonnel"));
    Dataset &held = w.ds(QStringLiteral("IBDSPersonSkill"));
    QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Ann));

    // Posted and not yet saved: the cancel must undo it.
    people.edit();
    set(people, "APPOINTMENT", QStringLiteral("Posted"));
    // This post puts the change into the open transaction without committing it, so only the
    // rollback in the cancel can remove it again.
    people.post();
    if (personInEdit) {
        people.edit();
        set(people, "APPOINTMENT", QStringLiteral("Typed"));
    }
    // Counting starts after the person's own post, so any count above zero means the cancel posted
    // the pending skill row.
    const auto posts = countPosts(held);
    held.insert();
    set(held, "SKILL_ID", skill);
    set(held, "SKILL_DESCRIPTION", QStringLiteral("typed"));

    // With a duplicate skill, an attempted post would fail with a warning, so the empty warnings
    // list below shows the cancel never tried one.
    w.module->CancelPersonnelGroup();

    QCOMPARE(*posts, 0);
    QVERIFY(w.prompt.warnings.isEmpty());
    QCOMPARE(people.state(), DataSetState::Browse);
    QCOMPARE(held.state(), DataSetState::Browse);
    // Counted through the test's own attachment, which sees only committed rows.
    QCOMPARE(test::scalar(w.db.attachment(),
                          QStringLiteral("select count(*) from PERSONNEL where APPOINTMENT is not null")), 0);
    // The one row is the seed's, so neither a new nor a duplicate skill reached the table.
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral("select count(*) from PERSON_SKILL")), 1);
    // The screen shows what the database holds, on the same person.
    QCOMPARE(get(people, "PERSONNEL_ID").toInt(), key::Ann);
    QVERIFY(get(people, "APPOINTMENT").isNull());
    // The detail shows Ann's one seeded skill again rather than the cancelled insert.
    QCOMPARE(held.recordCount(), 1);
    QCOMPARE(get(held, "SKILL_ID").toInt(), Testing);
}

void UnitOfWorkTest::cancelDropsNestedDetailEdits()
{
    World w;
    Dataset &project = w.ds(QStringLiteral("IBDSProject"));
    Dataset &roles = w.ds(QStringLiteral("IBDSProjectRole"));
    Dataset &people = w.ds(QStringLiteral("IBDSProjectRolePerson"));
    Dataset &requests = w.ds(QStringLiteral("IBDSChangeRequest"));
    Dataset &lines = w.ds(QStringLiteral("IBDSChangeRequestResource"));
    // A cancel that posted a detail and then rolled back would leave the tables unchanged, so
    // these counters are what catch such a post.
    const auto rolePosts = countPosts(roles);
    const auto personPosts = countPosts(people);
    const auto linePosts = countPosts(lines);

    // Edits are left open in five datasets at once, the last of them an unposted insert of a
    // resource line.
    project.edit();
    set(project, "PRJ_REF", QStringLiteral("Typed"));
    QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::TestAnalyst));
    roles.edit();
    set(roles, "DAILY_RATE", 999.0);
    people.edit();
    set(people, "SCHEDULED_START_DATE", QDate(2030, 1, 1));
    requests.edit();
    set(requests, "CR_DESCRIPTION", QStringLiteral("Typed request"));
    lines.insert();
    set(lines, "ROLE_ID", key::TestLead);
    set(lines, "RESOURCE_DAYS", 3);

    w.module->CancelProjectGroup();

    QCOMPARE(*rolePosts, 0);
    QCOMPARE(*personPosts, 0);
    QCOMPARE(*linePosts, 0);
    QVERIFY(w.prompt.warnings.isEmpty());
    for (const char *name : {"IBDSProject", "IBDSProjectRole", "IBDSProjectRolePerson", "IBDSChangeRequest",
                             "IBDSChangeRequestResource"})
        QCOMPARE(w.ds(QLatin1String(name)).state(), DataSetState::Browse);
    // Neither the typed daily rate nor the new line may reach the tables, and the project must
    // still be the seeded one.
    QCOMPARE(test::scalar(w.db.attachment(),
                          QStringLiteral("select count(*) from PROJECT_ROLE where DAILY_RATE = 999")), 0);
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral("select count(*) from CHANGE_REQUEST_RESOURCE")), 0);
    QCOMPARE(get(project, "PRJ_ID").toInt(), key::Project);
}

void UnitOfWorkTest::detailPendingEditStopsMaster_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("duplicate");   // else a new row with nothing typed
    // Six rows: each of next, insert and delete on the master, crossed with a detail insert that
    // is either a duplicate of Ann's skill or has no skill at all.
    for (const char *operation : {"next", "insert", "delete"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, duplicate skill").arg(QLatin1String(operation))))
            << QString::fromLatin1(operation) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, empty new skill").arg(QLatin1String(operation))))
            << QString::fromLatin1(operation) << false;
    }
}

void UnitOfWorkTest::detailPendingEditStopsMaster()
{
    QFETCH(QString, operation);
    QFETCH(bool, duplicate);
    World w(QString::fromLatin1(skillSeed()));
    Dataset &people = w.ds(QStringLiteral("IBDSPersonnel"));
    Dataset &held = w.ds(QStringLiteral("IBDSPersonSkill"));
    QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Ann));
    const int row = people.currentRow();
    const int count = people.recordCount();
    int scrolled = 0;
    // Counting scrolls proves the master never left its record, not only that it ended up back on
    // it.
    people.afterScroll.push_back([&scrolled](Dataset &) { ++scrolled; });
    // The detail insert belongs to Ann, so each master operation must first deal with it before
    // moving, inserting or deleting.
    held.insert();
    if (duplicate) {
        set(held, "SKILL_ID", Testing);
        set(held, "SKILL_DESCRIPTION", QStringLiteral("typed"));
    }
    // A yes answer would let a delete pass its confirmation, so the empty confirmations list shows
    // the delete stopped before asking.
    w.prompt.answer(true);

    bool failed = false;
    try {
        if (operation == QLatin1String("next"))
            people.next();
        else if (operation == QLatin1String("insert"))
            people.insert();
        else
            people.deleteRecord();
    } catch (const Abort &) {
        // An Abort counts as the expected failure only in the duplicate rows, where it follows the
        // warning.
        failed = duplicate;   // the duplicate warning has been shown
    } catch (const FieldRequiredError &e) {
        // An empty row must fail on the required SKILL_ID field and on no other field.
        failed = !duplicate && e.field() == held.fieldByName(QStringLiteral("SKILL_ID"));
    }
    QVERIFY(failed);
    QCOMPARE(w.prompt.warnings,
             duplicate ? QStringList{QStringLiteral("Person already has this Skill Recorded")} : QStringList{});
    QVERIFY(w.prompt.confirmations.isEmpty());   // the delete never got as far as asking
    // Everything where it was: the master on its record, the detail in insert
    // with what was typed.
    QCOMPARE(people.state(), DataSetState::Browse);
    QCOMPARE(people.recordCount(), count);
    QCOMPARE(people.currentRow(), row);
    QCOMPARE(get(people, "PERSONNEL_ID").toInt(), key::Ann);
    QCOMPARE(scrolled, 0);
    // The detail stays in insert with the master key still filled in, so the row can be corrected
    // and posted later.
    QCOMPARE(held.state(), DataSetState::Insert);
    QCOMPARE(get(held, "PERSONNEL_ID").toInt(), key::Ann);
    if (duplicate)
        QCOMPARE(get(held, "SKILL_DESCRIPTION").toString(), QStringLiteral("typed"));
}

void UnitOfWorkTest::detailPostedBeforeMasterMoves()
{
    World w(QString::fromLatin1(skillSeed()));
    Dataset &people = w.ds(QStringLiteral("IBDSPersonnel"));
    Dataset &held = w.ds(QStringLiteral("IBDSPersonSkill"));
    QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Ann));
    held.insert();
    set(held, "SKILL_ID", Review);
    set(held, "SKILL_DESCRIPTION", QStringLiteral("typed"));
    // Moving to Tom must first post Ann's pending skill, which leaves the detail in browse on
    // Tom's empty list.
    QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Tom));
    QCOMPARE(held.state(), DataSetState::Browse);
    QCOMPARE(held.recordCount(), 0);   // Tom's skills
    // Read outside the module's unit of work, the table still holds one row, so the post made on
    // moving is not committed until the save below.
    QCOMPARE(test::scalar(w.module->IBDb(), QStringLiteral("select count(*) from PERSON_SKILL")), 1);
    w.module->SavePersonnelGroup();
    QCOMPARE(test::scalar(w.db.attachment(),
                          QStringLiteral("select count(*) from PERSON_SKILL where PERSONNEL_ID = 900011")), 2);
}

void UnitOfWorkTest::saveLeavesResourceLineUnposted()
{
    World w;
    Dataset &requests = w.ds(QStringLiteral("IBDSChangeRequest"));
    Dataset &lines = w.ds(QStringLiteral("IBDSChangeRequestResource"));
    QCOMPARE(get(requests, "CR_ID").toInt(), key::ChangeRequest);
    // The line is filled in completely, yet the save is expected to leave it pending and to post
    // and commit only the request edit.
    lines.insert();
    set(lines, "ROLE_ID", key::TestLead);
    set(lines, "RESOURCE_DAYS", 3);
    set(lines, "COMPLETED_BY_ROLE_ID", key::TestLead);
    set(lines, "ROLE_DESCRIPTION", QStringLiteral("Test Lead"));
    set(lines, "COMPLETED_BY_PERSONNEL_ID", key::Ann);
    set(lines, "PERSON_NAME", QStringLiteral("Dr. Ann Lee "));
    requests.edit();
    set(requests, "CR_DESCRIPTION", QStringLiteral("Much faster build"));

    w.module->SaveProjectGroup();

    QCOMPARE(requests.state(), DataSetState::Browse);
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral(
                 "select count(*) from CHANGE_REQUEST where CR_DESCRIPTION = 'Much faster build'")), 1);
    // The line keeps its typed days in insert, and nothing of it reached CHANGE_REQUEST_RESOURCE.
    QCOMPARE(lines.state(), DataSetState::Insert);
    QCOMPARE(get(lines, "RESOURCE_DAYS").toInt(), 3);
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral("select count(*) from CHANGE_REQUEST_RESOURCE")), 0);
}

void UnitOfWorkTest::failedCommitShowsWhatIsThere()
{
    World w(QString::fromLatin1(commitRefusalSeed()));
    Dataset &products = w.ds(QStringLiteral("IBDSProduct"));
    Dataset &requests = w.ds(QStringLiteral("IBDSChangeRequest"));
    Dataset &lines = w.ds(QStringLiteral("IBDSChangeRequestResource"));
    // The product is posted inside the transaction whose commit will be refused, which raises the
    // on-screen count from two to three.
    products.insert();
    set(products, "PRODUCT_DESCRIPTION", QStringLiteral("Never committed"));
    set(products, "PRODUCT_TYPE_ID", key::ProductType);
    products.post();
    QCOMPARE(products.recordCount(), 3);
    // A second open edit renames an existing product, and after the rollback it must show its
    // stored description again.
    QVERIFY(products.locate(QStringLiteral("PRODUCT_ID"), key::OtherProduct));
    products.edit();
    set(products, "PRODUCT_DESCRIPTION", QStringLiteral("Renamed"));
    // A line the save leaves pending keeps what was typed.
    QCOMPARE(get(requests, "CR_ID").toInt(), key::ChangeRequest);
    lines.insert();
    set(lines, "ROLE_ID", key::TestLead);
    set(lines, "RESOURCE_DAYS", 5);
    // Set last, so that the seed and the work above are not refused; from here on, every commit on
    // the module's connection fails.
    refuseCommits(w);

    w.module->SaveProjectGroup();   // the failure is swallowed

    QVERIFY(w.prompt.warnings.isEmpty());
    // Table and screen agree after the rollback: the posted product is gone from both, and the
    // cursor is back on the other product under its old name.
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral("select count(*) from PRODUCT")), 2);
    QCOMPARE(products.state(), DataSetState::Browse);
    QCOMPARE(products.recordCount(), 2);
    QCOMPARE(get(products, "PRODUCT_ID").toInt(), key::OtherProduct);
    QCOMPARE(get(products, "PRODUCT_DESCRIPTION").toString(), QStringLiteral("Second Product"));
    // The request and its pending line keep their place and their typed days through the
    // rolled-back save.
    QCOMPARE(get(requests, "CR_ID").toInt(), key::ChangeRequest);
    QCOMPARE(lines.state(), DataSetState::Insert);
    QCOMPARE(get(lines, "RESOURCE_DAYS").toInt(), 5);
}

QTEST_GUILESS_MAIN(UnitOfWorkTest)
#include "tst_unitofwork.moc"
