// The rules special to one record kind, against a real server: composed
// person names, remaining spend, the immediate commit of skills and product
// types, whole reads of the lists and pick lists, the pick lists offering
// the people currently in a role, the change request's line cost and total,
// the reviewer's role kept in the pick list, the attended reviewer who cannot
// be deleted, the names a quality review looks up in the pick lists, the
// master posted before a new detail row, and the resource line that the
// Project group's save leaves to its own window.

#include "RecordsWorld.h"

#include "data/Errors.h"
#include "records/ChangeRequest/ChangeRequestDataSets.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::data;
using test::World;
namespace key = test::key;

namespace {

// Checks, against a live server, the record rules the data module applies per record kind; most
// cases build a fresh World, optionally with an SQL script whose rows the opened datasets then
// show. The helpers read or write one field by name, gather a whole column after fetching every
// row, and run a count inside the module's own Project transaction. That count shows rows posted
// but not yet committed, while test::scalar on a separate attachment sees only committed rows.
// Many cases move one dataset and then assert on another, so the order of locate, insert, edit,
// post and cancel calls in each test is itself what is exercised.
QVariant get(Dataset &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field))->value();
}

void set(Dataset &ds, const char *field, const QVariant &value)
{
    ds.fieldByName(QLatin1String(field))->setValue(value);
}

// The values a field takes over all rows of a dataset, in row order.
QVariantList column(Dataset &ds, const char *field)
{
    // fetchAll comes first so recordCount covers every row rather than only the blocks read so
    // far; without it a list longer than one block would be compared short.
    ds.fetchAll();
    QVariantList values;
    Field *f = ds.fieldByName(QLatin1String(field));
    for (int row = 0; row < ds.recordCount(); ++row)
        values << ds.value(row, f);
    return values;
}

// What the module's own Project transaction sees: posted rows, committed or not.
int inProjectTransaction(World &w, const QString &sql)
{
    // Runs on the module's Project transaction rather than on a separate attachment, so rows
    // posted in the open group but not yet committed are counted.
    fb::Statement s(w.module->IBDb(), w.module->IBTProject(), sql);
    s.openCursor(w.module->IBTProject());
    // An empty result gives -1, which no count query returns, so a missing row fails the
    // comparison instead of passing as zero.
    const int v = s.fetch() ? s.value(0).toInt() : -1;
    s.closeCursor();
    return v;
}

} // namespace

class RecordRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any slot, so the server requirement is checked before any World is built.
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void personNameAndInitials_data();
    void personNameAndInitials();
    void remainingSpend_data();
    void remainingSpend();
    void refDataPostCommitsAtOnce_data();
    void refDataPostCommitsAtOnce();
    void wholeListsOnOpen();
    void personPickListsOfferCurrentAssignments();
    void rolePickListsReadAgainOnlyWithProjectRoles();
    void resourceCostAndTotal();
    void totalRoundsTiesToEven_data();
    void totalRoundsTiesToEven();
    void reviewerRoleFollowsLine();
    void attendedReviewerCannotBeDeleted_data();
    void attendedReviewerCannotBeDeleted();
    void reviewNamesComeFromPickLists();
    void masterPostedBeforeNewDetail_data();
    void masterPostedBeforeNewDetail();
    void resourceLineLeftUnpostedBySave_data();
    void resourceLineLeftUnpostedBySave();
};

void RecordRulesTest::personNameAndInitials_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    // The expected name joins title, first forename, surname and suffix with spaces but leaves out
    // the second forename; an empty suffix still keeps its separating space, hence "Ms. Jo Park ".
    // Initials are the first letter of each forename with a space between: Jo and Kim give "J K".
    QTest::newRow("no suffix: trailing space") << "Ms." << "Jo" << "Kim" << "Park" << ""
                                               << "Ms. Jo Park " << "J K";
    // With no second forename the initials keep the space after the first letter, giving "T ".
    QTest::newRow("no second forename") << "Mr." << "Tom" << "" << "Hill" << "Jr."
                                        << "Mr. Tom Hill Jr." << "T ";
    // "Prof. " (6) plus 40, a space and 40 makes 87 characters before the suffix, so cutting to 80
    // ends inside the surname and the suffix never appears.
    const QString longFirst(40, QLatin1Char('F'));
    const QString longSurname(40, QLatin1Char('S'));
    QTest::newRow("cut to 80") << "Prof." << longFirst << "Q" << longSurname << "PhD"
                               << (QStringLiteral("Prof. ") + longFirst + u' ' + longSurname).left(80) << "F Q";
}

void RecordRulesTest::personNameAndInitials()
{
    QFETCH(QString, title);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, surname);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    QFETCH(QString, initials);
    World w;
    Dataset &people = w.ds(QStringLiteral("IBDSPersonnel"));
    people.insert();
    set(people, "TITLE", title);
    set(people, "FORENAME_FIRST", first);
    set(people, "FORENAME_SECOND", second);
    set(people, "SURNAME", surname);
    set(people, "NAME_SUFFIX", suffix);
    people.post();
    QCOMPARE(get(people, "PERSON_NAME").toString(), name);   // as re-read from the database
    QCOMPARE(get(people, "INITIALS").toString(), initials);
}

void RecordRulesTest::remainingSpend_data()
{
    QTest::addColumn<QVariant>("capBudget");
    QTest::addColumn<QVariant>("capSpend");
    QTest::addColumn<QVariant>("revBudget");
    QTest::addColumn<QVariant>("revSpend");
    QTest::addColumn<double>("capRemaining");
    QTest::addColumn<double>("revRemaining");
    // Remaining spend is budget minus spend to date: capital 1000 - 1250 = -250, revenue 500 -
    // 125.5 = 374.5; an overspend stays negative.
    QTest::newRow("overspent") << QVariant(1000.0) << QVariant(1250.0) << QVariant(500.0) << QVariant(125.5)
                               << -250.0 << 374.5;
    QTest::newRow("empty figures") << QVariant() << QVariant() << QVariant() << QVariant() << 0.0 << 0.0;
    // A missing figure counts as zero on either side: no capital budget with 40 spent gives -40, a
    // revenue budget of 10 with nothing spent gives 10.
    QTest::newRow("spend only") << QVariant() << QVariant(40.0) << QVariant(10.0) << QVariant() << -40.0 << 10.0;
}

void RecordRulesTest::remainingSpend()
{
    QFETCH(QVariant, capBudget);
    QFETCH(QVariant, capSpend);
    QFETCH(QVariant, revBudget);
    QFETCH(QVariant, revSpend);
    QFETCH(double, capRemaining);
    QFETCH(double, revRemaining);
    World w;
    Dataset &p = w.ds(QStringLiteral("IBDSProject"));
    // Edits the project the World leaves current; the calculated fields are read while the edit is
    // open and again after the post.
    p.edit();
    set(p, "PRJ_CAP_BUDGET", capBudget);
    set(p, "PRJ_CAP_SPEND_TO_DATE", capSpend);
    set(p, "PRJ_REV_BUDGET", revBudget);
    set(p, "PRJ_REV_SPEND_TO_DATE", revSpend);
    // Known as soon as the figures are, before the post...
    QCOMPARE(get(p, "CapRemainingSpend").toDouble(), capRemaining);
    QCOMPARE(get(p, "RevRemainingSpend").toDouble(), revRemaining);
    p.post();
    // ...and for the stored row; empty figures stay empty.
    QCOMPARE(get(p, "CapRemainingSpend").toDouble(), capRemaining);
    QCOMPARE(get(p, "RevRemainingSpend").toDouble(), revRemaining);
    // An empty budget must come back empty from the post, not as a stored zero.
    QCOMPARE(get(p, "PRJ_CAP_BUDGET").isNull(), capBudget.isNull());
}

void RecordRulesTest::refDataPostCommitsAtOnce_data()
{
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("descriptionField");
    QTest::addColumn<QString>("otherField");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("committed");
    // Skill and product type posts are expected to commit at once; a role post stays pending in
    // the reference-data group.
    QTest::newRow("skill") << "IBDSSkill" << "SKILL_DESCRIPTION" << "SKILL_CATEGORY" << "SKILL" << true;
    QTest::newRow("product type") << "IBDSProductType" << "PRODUCT_TYPE_DESCRIPTION" << "REVIEW_TYPE"
                                  << "PRODUCT_TYPE" << true;
    QTest::newRow("role") << "IBDSRole" << "ROLE_DESCRIPTION" << "QA_ROLE" << "ROLES" << false;
}

void RecordRulesTest::refDataPostCommitsAtOnce()
{
    QFETCH(QString, dataSet);
    QFETCH(QString, descriptionField);
    QFETCH(QString, otherField);
    QFETCH(QString, table);
    QFETCH(bool, committed);
    World w;
    Dataset &ds = w.ds(dataSet);
    // Counted through a separate attachment, which sees only committed rows.
    const QString count = QStringLiteral("select count(*) from %1 where %2 = 'Kept or not'").arg(table, descriptionField);
    const int rows = ds.recordCount();
    ds.insert();
    ds.fieldByName(descriptionField)->setValue(QStringLiteral("Kept or not"));
    ds.fieldByName(otherField)->setValue(QStringLiteral("Yes"));
    ds.post();
    // pendingChanges is false after an immediate commit and true for the role, whose insert waits
    // for the group's save.
    QCOMPARE(w.module->pendingChanges(Group::RefData), !committed);
    QCOMPARE(test::scalar(w.db.attachment(), count), committed ? 1 : 0);

    // No at a later closing prompt cancels the group.
    w.module->CancelRefDataGroup();
    // Cancelling rolls back only what is pending: committed rows stay in the dataset, while the
    // role row disappears and the count is back to rows.
    QCOMPARE(ds.recordCount(), committed ? rows + 1 : rows);
    QCOMPARE(ds.locate(descriptionField, QStringLiteral("Kept or not")), committed);
    // After the cancel the save has nothing of this row left to write, so the committed count
    // stays where the post left it.
    w.module->SaveRefDataGroup();
    QCOMPARE(test::scalar(w.db.attachment(), count), committed ? 1 : 0);
}

void RecordRulesTest::wholeListsOnOpen()
{
    // More rows than one block of 1000 in each list.
    World w(QStringLiteral(
        "set term ^ ;\n"
        "execute block as declare i integer = 0; begin\n"
        "  while (i < 1100) do begin\n"
        "    insert into ROLES (ROLE_ID, ROLE_DESCRIPTION) values (800000 + :i, 'Bulk role ' || :i);\n"
        "    insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE) values (900001, 800000 + :i, 1);\n"
        "    insert into PRODUCT_TYPE values (810000 + :i, 'Bulk type ' || :i, 'Formal');\n"
        "    insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME)\n"
        "      values (820000 + :i, 'Bulk person ' || :i, 'Mr.', 'B', 'P' || :i);\n"
        "    insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID) values (900001, 900021, 820000 + :i);\n"
        "    i = i + 1;\n"
        "  end\n"
        "end^\n"
        "set term ; ^\n"
        "commit;\n"));
    // Counts are taken from the database after the script, so each expectation includes the seeded
    // rows as well as those already present.
    auto rows = [&w](const char *sql) { return test::scalar(w.db.attachment(), QLatin1String(sql)); };
    const int roles = rows("select count(*) from ROLES");
    const int types = rows("select count(*) from PRODUCT_TYPE");
    const int projectRoles = rows("select count(*) from PROJECT_ROLE where PRJ_ID = 900001");
    const int leads = rows("select count(*) from PROJECT_ROLE_PERSON where ROLE_ID = 900021");
    const int people = rows("select count(*) from PERSONNEL");

    struct Expectation { const char *dataSet; int rows; };
    // Read whole at login, back on their first row.
    for (const Expectation &e : {Expectation{"IBDSRole", roles}, Expectation{"IBDSProductType", types},
                                 Expectation{"IBDSProjectRole", projectRoles},
                                 Expectation{"IBQLkupProjectRole1", projectRoles},
                                 Expectation{"IBQLkupProjectRole2", projectRoles}}) {
        Dataset &ds = w.ds(QLatin1String(e.dataSet));
        // canFetchMore is false only when every block was read; these lists must be complete at
        // open, not read on demand.
        QVERIFY2(!ds.canFetchMore(), e.dataSet);
        QCOMPARE(ds.recordCount(), e.rows);
    }
    QCOMPARE(w.ds(QStringLiteral("IBDSRole")).currentRow(), 0);
    QCOMPARE(w.ds(QStringLiteral("IBDSProductType")).currentRow(), 0);
    // The register is not one of them: it reads its blocks as they are needed.
    QCOMPARE(w.ds(QStringLiteral("IBDSPersonnel")).recordCount(), 32);
    QVERIFY(people > 32);

    // The people lists, read whole for the role that becomes current.
    QVERIFY(w.ds(QStringLiteral("IBDSProjectRole")).locate(QStringLiteral("ROLE_ID"), key::TestLead));
    QVERIFY(w.ds(QStringLiteral("IBQLkupProjectRole1")).locate(QStringLiteral("ROLE_ID"), key::TestLead));
    QVERIFY(w.ds(QStringLiteral("IBQLkupProjectRole2")).locate(QStringLiteral("ROLE_ID"), key::TestLead));
    for (const char *name : {"IBDSProjectRolePerson", "IBQLkupProjectRolePerson1", "IBQLkupProjectRolePerson2"}) {
        Dataset &ds = w.ds(QLatin1String(name));
        QVERIFY2(!ds.canFetchMore(), name);
        QCOMPARE(ds.recordCount(), leads);
    }
}

void RecordRulesTest::personPickListsOfferCurrentAssignments()
{
    // Tom once was a Test Lead too; that assignment has ended.
    World w(QStringLiteral(
        "insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, END_DATE) "
        "values (900001, 900021, 900012, '2025-12-31');\ncommit;\n"));
    // Pairs 1 and 2 are two role and person pick lists driven the same way, so the loop checks
    // both.
    for (const char *pair : {"1", "2"}) {
        Dataset &roles = w.ds(QStringLiteral("IBQLkupProjectRole") + QLatin1String(pair));
        Dataset &people = w.ds(QStringLiteral("IBQLkupProjectRolePerson") + QLatin1String(pair));
        QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::TestLead));
        // Only Ann remains: Tom's ended assignment, seeded above, is left out of the pick list.
        QCOMPARE(column(people, "PERSONNEL_ID"), QVariantList{key::Ann});
        QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::TestAnalyst));
        // Locating a different role reads the person list again, now with that role's single
        // current person.
        QCOMPARE(column(people, "PERSONNEL_ID"), QVariantList{key::Tom});
    }
    // The project-role window still lists both Test Leads.
    QVERIFY(w.ds(QStringLiteral("IBDSProjectRole")).locate(QStringLiteral("ROLE_ID"), key::TestLead));
    Dataset &assignments = w.ds(QStringLiteral("IBDSProjectRolePerson"));
    // The window's own assignments dataset keeps ended rows, so it counts both.
    QCOMPARE(assignments.recordCount(), 2);

    // Ending Ann's assignment drops her from the lists once they are re-read.
    QVERIFY(assignments.locate(QStringLiteral("PERSONNEL_ID"), key::Ann));
    assignments.edit();
    set(assignments, "END_DATE", QDate(2026, 1, 31));
    assignments.post();
    Dataset &roles = w.ds(QStringLiteral("IBQLkupProjectRole1"));
    // Locating another role and then Test Lead again is the re-read the comment above refers to;
    // the ended assignment leaves the list empty.
    QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::TestAnalyst));
    QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::TestLead));
    QVERIFY(w.ds(QStringLiteral("IBQLkupProjectRolePerson1")).isEmpty());
}

void RecordRulesTest::rolePickListsReadAgainOnlyWithProjectRoles()
{
    World w(QStringLiteral(
        "insert into PROJECT (PRJ_ID, PRJ_NAME, START_DATE, PRJ_STATUS) values (900002, 'Zeus', current_date, 'Not Started');\n"
        "commit;\n"));
    Dataset &projectRoles = w.ds(QStringLiteral("IBDSProjectRole"));
    Dataset &pick1 = w.ds(QStringLiteral("IBQLkupProjectRole1"));
    Dataset &pick2 = w.ds(QStringLiteral("IBQLkupProjectRole2"));
    QVERIFY(w.ds(QStringLiteral("IBDSProject")).locate(QStringLiteral("PRJ_ID"), key::Project));
    // The current project has two staffed roles before the insert.
    QCOMPARE(pick1.recordCount(), 2);

    // Posting a project role only refreshes it: the pick lists stay as they were.
    projectRoles.insert();
    set(projectRoles, "ROLE_ID", key::TestManager);
    set(projectRoles, "DAILY_RATE", 90.0);
    // The post refreshes the project roles only; neither pick list shows the new role yet.
    projectRoles.post();
    QVERIFY(!pick1.locate(QStringLiteral("ROLE_ID"), key::TestManager));
    QVERIFY(!pick2.locate(QStringLiteral("ROLE_ID"), key::TestManager));

    // Opening the project roles again reads both lists again.
    projectRoles.close();
    // Closing and reopening is what reads both pick lists again, taking them from two rows to
    // three.
    projectRoles.open();
    QVERIFY(pick1.locate(QStringLiteral("ROLE_ID"), key::TestManager));
    QVERIFY(pick2.locate(QStringLiteral("ROLE_ID"), key::TestManager));
    QCOMPARE(pick1.recordCount(), 3);

    // So does a change of the active project.
    QVERIFY(w.ds(QStringLiteral("IBDSProject")).locate(QStringLiteral("PRJ_ID"), 900002));
    QVERIFY(pick1.isEmpty());
    QVERIFY(pick2.isEmpty());
    QVERIFY(w.ds(QStringLiteral("IBQLkupProjectRolePerson1")).isEmpty());
}

void RecordRulesTest::resourceCostAndTotal()
{
    // A second change request without resource lines, used to check that each request has its own
    // total.
    World w(QStringLiteral(
        "insert into CHANGE_REQUEST (CR_ID, CR_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID) "
        "values (900062, 'No resources', current_date, 900001, 900021, 900011);\ncommit;\n"));
    Dataset &requests = w.ds(QStringLiteral("IBDSChangeRequest"));
    Dataset &lines = w.ds(QStringLiteral("IBDSChangeRequestResource"));
    // The spy records every totalCostChanged emission; it is cleared before the first post so only
    // announcements caused by the posts are examined.
    QSignalSpy announced(w.module.get(), &TDModBase::totalCostChanged);
    QVERIFY(requests.locate(QStringLiteral("CR_ID"), key::ChangeRequest));
    // totalCost is an integer in ten-thousandths: a cost of 750.0 appears as 7,500,000.
    QCOMPARE(w.module->totalCost(), 0);

    // Each new line is completed by the same role it charges, with a person chosen by that role.
    auto addLine = [&lines](int role, int days) {
        lines.insert();
        set(lines, "ROLE_ID", role);
        set(lines, "RESOURCE_DAYS", days);
        set(lines, "COMPLETED_BY_ROLE_ID", role);
        set(lines, "ROLE_DESCRIPTION", QStringLiteral("typed"));
        set(lines, "COMPLETED_BY_PERSONNEL_ID", role == key::TestLead ? key::Ann : key::Tom);
        set(lines, "PERSON_NAME", QStringLiteral("typed"));
    };

    // The rate comes with the re-read: until then the line costs nothing.
    addLine(key::TestLead, 3);
    // DAILY_RATE is not filled on insert, so the cost, days times rate, is zero until the post
    // brings the rate back.
    QCOMPARE(get(lines, "CalcCost").toDouble(), 0.0);
    announced.clear();
    lines.post();
    QCOMPARE(get(lines, "DAILY_RATE").toDouble(), 250.0);
    // 3 days at 250 give 750.0, and the total becomes 750 × 10,000 = 7,500,000.
    QCOMPARE(get(lines, "CalcCost").toDouble(), 750.0);
    QCOMPARE(w.module->totalCost(), 7'500'000);
    QVERIFY(!announced.isEmpty());
    // The emitted argument carries the new total itself.
    QCOMPARE(announced.last().at(0).toLongLong(), 7'500'000);

    addLine(key::TestAnalyst, 2);
    lines.post();
    // The analyst line adds 8,000,000, that is 800.0 for 2 days, a rate of 400.
    QCOMPARE(w.module->totalCost(), 15'500'000);
    QCOMPARE(lines.currentRow(), lines.recordCount() - 1);   // the walk ends on the last line

    // A changed line costs anew at once; the total follows its post.
    QVERIFY(lines.locate(QStringLiteral("ROLE_ID"), key::TestLead));
    lines.edit();
    set(lines, "RESOURCE_DAYS", 4);
    // 4 × 250 = 1000.0 straight away, while the total waits for the post: 15,500,000 - 7,500,000 +
    // 10,000,000 = 18,000,000.
    QCOMPARE(get(lines, "CalcCost").toDouble(), 1000.0);
    QCOMPARE(w.module->totalCost(), 15'500'000);
    lines.post();
    QCOMPARE(w.module->totalCost(), 18'000'000);

    // A deleted line leaves the total at once.
    QVERIFY(lines.locate(QStringLiteral("ROLE_ID"), key::TestAnalyst));
    // Answers yes to the delete confirmation ahead of time so deleteRecord goes through.
    w.prompt.answer(true);
    lines.deleteRecord();
    // 18,000,000 - 8,000,000 = 10,000,000, with no further post needed.
    QCOMPARE(w.module->totalCost(), 10'000'000);

    // Another change request has its own total, computed when its lines are read.
    QVERIFY(requests.locate(QStringLiteral("CR_ID"), 900062));
    // The request without lines totals 0; returning to the first request recomputes 10,000,000
    // from its lines and announces it again.
    QCOMPARE(w.module->totalCost(), 0);
    QVERIFY(requests.locate(QStringLiteral("CR_ID"), key::ChangeRequest));
    QCOMPARE(w.module->totalCost(), 10'000'000);
    QCOMPARE(announced.last().at(0).toLongLong(), 10'000'000);
}

void RecordRulesTest::totalRoundsTiesToEven_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("cost");
    QTest::addColumn<qint64>("expected");
    // 0.00005 is half of one ten-thousandth.
    QTest::newRow("0.5 to even 0") << qint64(0) << 0.00005 << qint64(0);
    // addLineCost scales the cost by 10,000, adds it to the total and rounds half to even: 1 + 0.5
    // = 1.5 goes up to 2, while 0.5 and 2.5 go to 0 and 2.
    QTest::newRow("1.5 to even 2") << qint64(1) << 0.00005 << qint64(2);
    QTest::newRow("2.5 to even 2") << qint64(2) << 0.00005 << qint64(2);
    QTest::newRow("below half") << qint64(0) << 0.00004 << qint64(0);
    QTest::newRow("above half") << qint64(0) << 0.00006 << qint64(1);
    QTest::newRow("whole amount") << qint64(0) << 750.0 << qint64(7'500'000);
    // 0.33333 × 10,000 = 3333.3, which rounds down to 3333 and gives 7,500,000 + 3333.
    QTest::newRow("fraction of a pound") << qint64(7'500'000) << 0.33333 << qint64(7'503'333);
}

void RecordRulesTest::totalRoundsTiesToEven()
{
    QFETCH(qint64, total);
    QFETCH(double, cost);
    QFETCH(qint64, expected);
    // If this product were not exactly 0.5 in double arithmetic, the tie rows would test ordinary
    // rounding instead of ties.
    QCOMPARE(0.00005 * 10000.0, 0.5);   // the halves below are exact halves
    QCOMPARE(records::addLineCost(total, cost), expected);
}

void RecordRulesTest::reviewerRoleFollowsLine()
{
    // Adds a third person and three reviewers on review 900071, each with its own role and person,
    // so every locate below lands on a different role.
    World w(QStringLiteral(
        "insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME) values (900013, 'Ms. Sue Bay ', 'Ms.', 'Sue', 'Bay');\n"
        "insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID) values (900071, 900001, 900021, 900011);\n"
        "insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID) values (900071, 900001, 900022, 900012);\n"
        "insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID) values (900071, 900001, 900023, 900013);\n"
        "commit;\n"));
    Dataset &reviewers = w.ds(QStringLiteral("IBDSQualityReviewInvolvement"));
    Dataset &roles = w.ds(QStringLiteral("IBQLkupProjectRole2"));
    Dataset &people = w.ds(QStringLiteral("IBQLkupProjectRolePerson2"));
    QCOMPARE(reviewers.recordCount(), 3);

    // Locating a reviewer row moves pair 2's role list to that row's role, and its person list
    // then holds the people currently in that role.
    QVERIFY(reviewers.locate(QStringLiteral("INVOLVEMENT_ROLE_ID"), key::TestAnalyst));
    QCOMPARE(get(roles, "ROLE_ID").toInt(), key::TestAnalyst);
    QCOMPARE(column(people, "PERSONNEL_ID"), QVariantList{key::Tom});
    QVERIFY(reviewers.locate(QStringLiteral("INVOLVEMENT_ROLE_ID"), key::TestLead));
    QCOMPARE(get(roles, "ROLE_ID").toInt(), key::TestLead);
    QCOMPARE(column(people, "PERSONNEL_ID"), QVariantList{key::Ann});

    // A role the project does not staff is not in the list: it stays put.
    QVERIFY(reviewers.locate(QStringLiteral("INVOLVEMENT_ROLE_ID"), key::TestManager));
    QCOMPARE(get(roles, "ROLE_ID").toInt(), key::TestLead);

    // A role typed into the line moves it too.
    reviewers.edit();
    set(reviewers, "INVOLVEMENT_ROLE_ID", key::TestAnalyst);
    QCOMPARE(get(roles, "ROLE_ID").toInt(), key::TestAnalyst);
    // Cancelling restores the reviewer row; pair 2's position after the cancel is not asserted.
    reviewers.cancel();

    // Pair 1 is left alone throughout.
    QVERIFY(w.ds(QStringLiteral("IBQLkupProjectRole1")).locate(QStringLiteral("ROLE_ID"), key::TestLead));
    QVERIFY(reviewers.locate(QStringLiteral("INVOLVEMENT_ROLE_ID"), key::TestAnalyst));
    QCOMPARE(get(w.ds(QStringLiteral("IBQLkupProjectRole1")), "ROLE_ID").toInt(), key::TestLead);
}

void RecordRulesTest::attendedReviewerCannotBeDeleted_data()
{
    QTest::addColumn<QString>("attended");
    QTest::addColumn<bool>("refused");
    // Any recorded attendance, "Yes" or "No", refuses the delete; only an empty value lets it
    // through.
    QTest::newRow("attended") << "Yes" << true;
    QTest::newRow("did not attend") << "No" << true;
    QTest::newRow("not recorded") << "" << false;
}

void RecordRulesTest::attendedReviewerCannotBeDeleted()
{
    QFETCH(QString, attended);
    QFETCH(bool, refused);
    World w(QStringLiteral(
        "insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID) "
        "values (900071, 900001, 900021, 900011);\ncommit;\n"));
    Dataset &reviewers = w.ds(QStringLiteral("IBDSQualityReviewInvolvement"));
    reviewers.edit();
    set(reviewers, "ATTENDED_REVIEW", attended);
    reviewers.post();

    // Yes is answered in advance, so a refusal seen below comes from the rule and not from the
    // prompt.
    w.prompt.answer(true);
    if (refused) {
        // The refusal raises Abort after one warning, and the row stays.
        QVERIFY_THROWS_EXCEPTION(Abort, reviewers.deleteRecord());
        QCOMPARE(w.prompt.warnings, QStringList{QStringLiteral("Reviewer attended review, deletion not allowed")});
        QVERIFY(w.prompt.confirmations.isEmpty());   // refused before any question
        QCOMPARE(reviewers.recordCount(), 1);
        // Clearing the attendance lets the confirmation through.
        reviewers.edit();
        set(reviewers, "ATTENDED_REVIEW", QString());
        reviewers.post();
        w.prompt.warnings.clear();
    }
    reviewers.deleteRecord();
    // The expected question is the text the module builds from "Reviewer" and the composed name,
    // trailing space included, so it must match character for character.
    QCOMPARE(w.prompt.confirmations, QStringList{QStringLiteral("Are you sure you want to delete ReviewerDr. Ann Lee  ?")});
    QVERIFY(w.prompt.warnings.isEmpty());
    QVERIFY(reviewers.isEmpty());
}

void RecordRulesTest::reviewNamesComeFromPickLists()
{
    // Gives review 900071 a facilitator and an owner, each as a role and person pair, for the
    // lookups below.
    World w(QStringLiteral(
        "update QUALITY_REVIEW set FACILITATED_BY_ROLE_ID = 900021, FACILITATED_BY_PERSONNEL_ID = 900011, "
        "OWNER_ROLE_ID = 900022, OWNER_PERSONNEL_ID = 900012 where QR_ID = 900071;\ncommit;\n"));
    Dataset &review = w.ds(QStringLiteral("IBDSQualityReview"));
    Dataset &roles1 = w.ds(QStringLiteral("IBQLkupProjectRole1"));
    Dataset &roles2 = w.ds(QStringLiteral("IBQLkupProjectRole2"));
    QCOMPARE(get(review, "PRODUCT_DESCRIPTION").toString(), QStringLiteral("Master Plan"));
    // While the review is edited the name follows the chosen product.
    review.edit();
    QCOMPARE(get(review, "PRODUCT_DESCRIPTION").toString(), QStringLiteral("Master Plan"));
    set(review, "PRODUCT_ID", key::OtherProduct);
    QCOMPARE(get(review, "PRODUCT_DESCRIPTION").toString(), QStringLiteral("Second Product"));
    review.cancel();

    // The facilitator shows while pair 1 stands on the facilitator's role.
    QVERIFY(roles1.locate(QStringLiteral("ROLE_ID"), key::TestLead));
    // The facilitator's role description and name appear while pair 1 stands on the facilitator's
    // role.
    QCOMPARE(get(review, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Lead"));
    QCOMPARE(get(review, "PERSON_NAME").toString(), QStringLiteral("Dr. Ann Lee "));
    QVERIFY(roles1.locate(QStringLiteral("ROLE_ID"), key::TestAnalyst));
    // On another role the person name is null, while the role description keeps its value.
    QVERIFY(get(review, "PERSON_NAME").isNull());
    QCOMPARE(get(review, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Lead"));

    // The owner the same way through pair 2.
    QVERIFY(roles2.locate(QStringLiteral("ROLE_ID"), key::TestAnalyst));
    // The owner's fields, suffixed 1, follow pair 2 in the same way.
    QCOMPARE(get(review, "ROLE_DESCRIPTION1").toString(), QStringLiteral("Test Analyst"));
    QCOMPARE(get(review, "PERSON_NAME1").toString(), QStringLiteral("Mr. Tom Hill "));
    QVERIFY(roles2.locate(QStringLiteral("ROLE_ID"), key::TestLead));
    QVERIFY(get(review, "PERSON_NAME1").isNull());
}

void RecordRulesTest::masterPostedBeforeNewDetail_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("newMaster");      // the master is being inserted, else edited
    QTest::addColumn<QVariantMap>("values");  // typed into the master
    QTest::addColumn<QString>("key");         // the master's key the detail row carries
    QTest::addColumn<QString>("postedSql");   // counts the master as posted
    // Values typed into the master, together with a query that counts the master as posted with
    // them.
    const QVariantMap review{{"MEETING_LOCATION", "Room 7"}};
    const QString reviewPosted =
        QStringLiteral("select count(*) from QUALITY_REVIEW where QR_ID = 900071 and MEETING_LOCATION = 'Room 7'");
    const QVariantMap request{{"CR_DESCRIPTION", "Faster build, reworded"}};
    const QString requestPosted =
        QStringLiteral("select count(*) from CHANGE_REQUEST where CR_DESCRIPTION = 'Faster build, reworded'");
    QTest::newRow("edited review, first reviewer") << "IBDSQualityReview" << "IBDSQualityReviewInvolvement" << false
                                                   << review << "QR_ID" << reviewPosted;
    // A new review is given a product and a scheduled date; its key exists only once it is posted,
    // which the key check in the test relies on.
    QTest::newRow("new review, first reviewer")
        << "IBDSQualityReview" << "IBDSQualityReviewInvolvement" << true
        << QVariantMap{{"PRODUCT_ID", test::key::OtherProduct}, {"SCHEDULED_REVIEW_DATE", QDate(2026, 3, 3)}}
        << "QR_ID" << QStringLiteral("select count(*) from QUALITY_REVIEW where PRODUCT_ID = 900042");
    QTest::newRow("edited change request, related issue") << "IBDSChangeRequest" << "IBDSChangeRequestIssue" << false
                                                          << request << "CR_ID" << requestPosted;
    QTest::newRow("edited change request, impacted product") << "IBDSChangeRequest" << "IBDSChangeRequestProduct"
                                                             << false << request << "CR_ID" << requestPosted;
    QTest::newRow("edited change request, resource line") << "IBDSChangeRequest" << "IBDSChangeRequestResource"
                                                           << false << request << "CR_ID" << requestPosted;
    QTest::newRow("new change request, resource line")
        << "IBDSChangeRequest" << "IBDSChangeRequestResource" << true
        << QVariantMap{{"CR_DESCRIPTION", "Brand new"}, {"RAISED_BY_ROLE_ID", test::key::TestLead},
                       {"RAISED_BY_PERSONNEL_ID", test::key::Ann}}
        << "CR_ID" << QStringLiteral("select count(*) from CHANGE_REQUEST where CR_DESCRIPTION = 'Brand new'");
    // A project role's detail rows carry ROLE_ID as the master's key.
    QTest::newRow("edited project role, person")
        << "IBDSProjectRole" << "IBDSProjectRolePerson" << false << QVariantMap{{"DAILY_RATE", 260.0}} << "ROLE_ID"
        << QStringLiteral("select count(*) from PROJECT_ROLE where DAILY_RATE = 260");
}

// A new detail row starts only after its master's open edit or insert is
// posted (within the group, not committed), and carries the master's key.
void RecordRulesTest::masterPostedBeforeNewDetail()
{
    QFETCH(QString, master);
    QFETCH(QString, detail);
    QFETCH(bool, newMaster);
    QFETCH(QVariantMap, values);
    QFETCH(QString, key);
    QFETCH(QString, postedSql);
    World w;
    Dataset &m = w.ds(master);
    Dataset &d = w.ds(detail);
    // Leaves the master open in insert or edit with the typed values, then starts a detail row
    // while it is still open.
    if (newMaster)
        m.insert();
    else
        m.edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m.fieldByName(it.key())->setValue(it.value());

    // The detail insert posts the master first: afterwards the master is in Browse with the typed
    // values kept.
    d.insert();
    QCOMPARE(m.state(), DataSetState::Browse);
    QCOMPARE(d.state(), DataSetState::Insert);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QCOMPARE(m.fieldByName(it.key())->value(), it.value());
    // Non-null is checked first, since two nulls would also compare equal on the next line.
    QVERIFY(!m.fieldByName(key)->isNull());
    QCOMPARE(d.fieldByName(key)->value(), m.fieldByName(key)->value());
    // One row in the Project transaction and none through the other attachment: posted within the
    // group, not committed.
    QCOMPARE(inProjectTransaction(w, postedSql), 1);
    QCOMPARE(test::scalar(w.db.attachment(), postedSql), 0);   // not committed
    QVERIFY(w.module->pendingChanges(Group::Project));
}

void RecordRulesTest::resourceLineLeftUnpostedBySave_data()
{
    QTest::addColumn<bool>("newLine");
    QTest::addColumn<bool>("requestEdited");
    QTest::newRow("edited line") << false << false;
    QTest::newRow("new line") << true << false;
    QTest::newRow("edited line beside an edited change request") << false << true;
}

// The Project group's save posts everything open but a change request's
// resource line, which its own window posts: the line stays as the user left
// it, unwritten, and can still be posted afterwards.
void RecordRulesTest::resourceLineLeftUnpostedBySave()
{
    QFETCH(bool, newLine);
    QFETCH(bool, requestEdited);
    // Seeds one resource line of 3 days on change request 900061, so the sum of days starts at 3.
    World w(QStringLiteral(
        "insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, COMPLETED_BY_ROLE_ID, "
        "COMPLETED_BY_PERSONNEL_ID) values (900061, 900021, 900001, 3, 900021, 900011);\ncommit;\n"));
    Dataset &requests = w.ds(QStringLiteral("IBDSChangeRequest"));
    Dataset &lines = w.ds(QStringLiteral("IBDSChangeRequestResource"));
    QCOMPARE(lines.recordCount(), 1);
    const QString days = QStringLiteral("select sum(RESOURCE_DAYS) from CHANGE_REQUEST_RESOURCE");
    // A new line gets its role and person fields filled so it could be posted later; both cases
    // end with 5 days typed.
    if (newLine) {
        lines.insert();
        set(lines, "ROLE_ID", key::TestAnalyst);
        set(lines, "ROLE_DESCRIPTION", QStringLiteral("typed"));
        set(lines, "COMPLETED_BY_ROLE_ID", key::TestAnalyst);
        set(lines, "COMPLETED_BY_PERSONNEL_ID", key::Tom);
        set(lines, "PERSON_NAME", QStringLiteral("typed"));
    } else {
        lines.edit();
    }
    set(lines, "RESOURCE_DAYS", 5);
    if (requestEdited) {
        requests.edit();
        set(requests, "CR_DESCRIPTION", QStringLiteral("Faster build, reworded"));
    }

    // The save is called with the line still open.
    w.module->SaveProjectGroup();
    // The line keeps its state and the typed 5 days.
    QCOMPARE(lines.state(), newLine ? DataSetState::Insert : DataSetState::Edit);
    QCOMPARE(get(lines, "RESOURCE_DAYS").toInt(), 5);
    // Neither the Project transaction nor committed data sees the 5 days: the save did not post
    // the line at all.
    QCOMPARE(inProjectTransaction(w, days), 3);
    QCOMPARE(test::scalar(w.db.attachment(), days), 3);
    QCOMPARE(requests.state(), DataSetState::Browse);
    // A change request edited beside the line is posted and committed by the same save.
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral(
                 "select count(*) from CHANGE_REQUEST where CR_DESCRIPTION = 'Faster build, reworded'")),
             requestEdited ? 1 : 0);

    // Its window posts it, and the next save commits it.
    lines.post();
    w.module->SaveProjectGroup();
    // A new line adds 5 to the seeded 3 for 8; an edited line replaces 3 with 5.
    QCOMPARE(test::scalar(w.db.attachment(), days), newLine ? 8 : 5);
}

QTEST_GUILESS_MAIN(RecordRulesTest)
#include "tst_recordrules.moc"
