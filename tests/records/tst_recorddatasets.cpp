// Every updatable dataset of the data module through its whole life against
// a real server: a new row with its key, parent keys and defaults; the
// required-field refusal; the insert and the re-read that brings audit
// columns and joined names; the duplicate refusal; a change; the in-use
// refusal where the database can produce one; the confirmed delete. Also:
// every dataset and query opens on a fresh database.

#include "RecordsWorld.h"

#include "data/Errors.h"
#include "data/fb/Error.h"
#include "data/fb/SecurityService.h"
#include "records/SystemUser/SystemUserDataSets.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace corvadel;
using namespace corvadel::data;
using test::World;
namespace key = test::key;

namespace {

// A value a new row must start with; Today stands for the current date.
const QVariant Today = QStringLiteral("<today>");

// One row of the data-driven round trip: roundTrip reads each field at a fixed step. An empty
// newKey marks a link row whose key is not generated, so keyText falls back to locateBy. An empty
// referenceSql skips the in-use step and lowers the expected number of confirmations from 3 to 2.
struct Case
{
    // The map key in cases(), the QtTest row name, and the name passed to World::ds to fetch the
    // dataset under test.
    QString dataSet;
    // Passed to saveGroup before each direct SQL count and to pendingChanges right after the
    // insert.
    Group group;
    // Empty for link rows; then nothing is checked at insert time and keyText reads locateBy
    // instead.
    QString newKey;                                   // gets a fresh unique key
    // The text before the dot names the master dataset and the text after it names the field.
    // roundTrip requires that master value to be non-null and equal to the new row's field.
    std::vector<std::pair<QString, QString>> parents; // field, "IBDS....FIELD"
    // The Today marker is compared as a date against QDate::currentDate(); any other value is
    // compared by QVariant equality.
    std::vector<std::pair<QString, QVariant>> starts; // a null QVariant: starts empty
    // Placed into "Field '%1' must have a value" and compared with the FieldRequiredError message
    // of the empty post.
    QString firstRequired;                            // label the refusal names
    // Runs before the insert and may be nullptr. A QVERIFY failing inside it only leaves the
    // lambda, so roundTrip checks currentTestFailed afterwards.
    std::function<void(World &, Dataset &)> prepare;  // positions masters
    // Runs twice: once for the real insert and again for the duplicate attempt. It must set the
    // same values both times, or the duplicate would not collide.
    std::function<void(World &, Dataset &)> fill;     // valid values, unique ones fixed
    // May be nullptr. It runs after the first post, so it sees what the re-read brought back.
    std::function<void(World &, Dataset &)> checkPosted;
    // The field keyText uses when newKey is empty. Its value after the change is also the mark
    // used to find the row again after the cancelled duplicate.
    QString locateBy;                                 // finds the row again
    // Field and new value, applied by the edit step and again to the duplicate row so that row
    // matches the stored one exactly.
    std::pair<QString, QVariant> change;
    // Must count exactly one row after the change. It is given the key as read after the change,
    // which differs from the inserted key when the change edits a link row's key.
    QString changedSql;                               // counts rows with the change; %1 = key
    // Must be the only warning the prompt holds when the duplicate post aborts.
    QString duplicateMessage;
    // Only checked when referenceSql is non-empty.
    QString inUseMessage;
    // Must have the exact shape "insert into T (A, B) values (1, 2)" with ", " separators and no
    // commas or brackets inside values, because undoInsert parses it to delete the reference
    // again.
    QString referenceSql;                             // makes the row in use; %1 = key
    // Compared with the last confirmation the prompt recorded for the successful delete.
    QString confirmation;                             // %1 = key
    // Must count 1 after the insert and after the refused in-use delete, and 0 after the confirmed
    // delete.
    QString rowCountSql;                              // rows like the new one left; %1 = key
};

// A server account name unique to this process, shared by the system-user case and cleanup. Two
// test processes running at once get different names.
QString userName()
{
    // With a process id of 4321 this gives CVLRT4321.
    return QStringLiteral("CVLRT%1").arg(QCoreApplication::applicationPid());
}

// Sets a field by its plain ASCII name through the dataset's own field object, so the field's
// handling of the value applies.
void set(Dataset &ds, const char *field, const QVariant &value)
{
    ds.fieldByName(QLatin1String(field))->setValue(value);
}

// Reads a field by its plain ASCII name, as the field currently holds it.
QVariant get(Dataset &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field))->value();
}

// Builds every case afresh on each call. roundTrip_data uses it to name the rows, and roundTrip
// rebuilds it to pick the row it runs.
std::map<QString, Case> cases()
{
    // A std::map keeps its keys sorted, so the rows run in dataset-name order, not in the order
    // they are added below.
    std::map<QString, Case> all;
    // Keyed by dataset name, so a second case for the same dataset would silently replace the
    // first.
    auto add = [&all](Case c) { all[c.dataSet] = std::move(c); };

    // A project whose only reference is one product is in use.
    add({QStringLiteral("IBDSProject"), Group::Project, QStringLiteral("PRJ_ID"), {},
         {{QStringLiteral("START_DATE"), Today}, {QStringLiteral("PRJ_STATUS"), QStringLiteral("Not Started")},
          {QStringLiteral("PRJ_NAME"), {}}, {QStringLiteral("PRJ_CAP_BUDGET"), {}}},
         QStringLiteral("Project Name"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "PRJ_NAME", QStringLiteral("Round project"));
             set(ds, "PRJ_REF", QStringLiteral("RP-1"));
         },
         [](World &, Dataset &ds) {
             // PRJ_REF is not part of the name uniqueness, yet it must survive the insert and
             // re-read unchanged.
             QCOMPARE(get(ds, "PRJ_REF").toString(), QStringLiteral("RP-1"));
             // The fill never sets the status, so the starting value is what gets stored.
             QCOMPARE(get(ds, "PRJ_STATUS").toString(), QStringLiteral("Not Started"));
             QVERIFY(get(ds, "PRJ_REV_BUDGET").isNull());   // money left empty stays empty
         },
         QStringLiteral("PRJ_ID"), {QStringLiteral("PRJ_NAME"), QStringLiteral("Round project 2")},
         QStringLiteral("select count(*) from PROJECT where PRJ_ID = %1 and PRJ_NAME = 'Round project 2'"),
         QStringLiteral("Project with this name already Exists"),
         QStringLiteral("Project is in use, Deletion not allowed"),
         QStringLiteral("insert into PRODUCT (PRODUCT_ID, PRODUCT_DESCRIPTION, PRODUCT_TYPE_ID, PRJ_ID) "
                        "values (900097, 'Project product', 900031, %1)"),
         QStringLiteral("Are you sure you want to delete %1 ?"),
         QStringLiteral("select count(*) from PROJECT where PRJ_ID = %1")});

    // The name is composed before each post; a changed surname changes it.
    add({QStringLiteral("IBDSPersonnel"), Group::Personnel, QStringLiteral("PERSONNEL_ID"), {},
         {{QStringLiteral("PERSON_NAME"), {}}, {QStringLiteral("TITLE"), {}}}, QStringLiteral("Title"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "TITLE", QStringLiteral("Ms."));
             set(ds, "FORENAME_FIRST", QStringLiteral("Jo"));
             set(ds, "SURNAME", QStringLiteral("Park"));
         },
         [](World &, Dataset &ds) {
             // The composed name keeps a trailing space after the surname. That is why this case's
             // confirmation text has two spaces before the question mark.
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Ms. Jo Park "));
             // Initials are built from the forename only and also carry a trailing space.
             QCOMPARE(get(ds, "INITIALS").toString(), QStringLiteral("J "));
         },
         QStringLiteral("PERSONNEL_ID"), {QStringLiteral("SURNAME"), QStringLiteral("Parker")},
         QStringLiteral("select count(*) from PERSONNEL where PERSONNEL_ID = %1 and PERSON_NAME = 'Ms. Jo Parker '"),
         QStringLiteral("Person already Exists"), QStringLiteral("Person Details are in use, Deletion not allowed"),
         QStringLiteral("insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID) values (900001, 900022, %1)"),
         QStringLiteral("Are you sure you want to delete Ms. Jo Parker  ?"),
         QStringLiteral("select count(*) from PERSONNEL where PERSONNEL_ID = %1")});

    // This case has no prepare and no checkPosted, so after the insert only the audit columns, key
    // and row count are checked.
    add({QStringLiteral("IBDSSkill"), Group::RefData, QStringLiteral("SKILL_ID"), {},
         {{QStringLiteral("SKILL_CATEGORY"), {}}}, QStringLiteral("Skill"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "SKILL_DESCRIPTION", QStringLiteral("Round Skill"));
             set(ds, "SKILL_CATEGORY", QStringLiteral("Testing"));
         },
         nullptr, QStringLiteral("SKILL_ID"), {QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("Round Skill 2")},
         QStringLiteral("select count(*) from SKILL where SKILL_ID = %1 and SKILL_DESCRIPTION = 'Round Skill 2'"),
         QStringLiteral("Skill already Exists"), QStringLiteral("Skill is in use, Deletion not allowed"),
         QStringLiteral("insert into PERSON_SKILL (PERSONNEL_ID, SKILL_ID) values (900011, %1)"),
         QStringLiteral("Are you sure you want to delete Round Skill 2 ?"),
         QStringLiteral("select count(*) from SKILL where SKILL_ID = %1")});

    // Nothing refers to a held skill: no in-use rule.
    add({QStringLiteral("IBDSPersonSkill"), Group::Personnel, {},
         {{QStringLiteral("PERSONNEL_ID"), QStringLiteral("IBDSPersonnel.PERSONNEL_ID")}},
         {{QStringLiteral("SKILL_ID"), {}}, {QStringLiteral("QUALIFICATION_DATE"), {}}}, QStringLiteral("Skill"),
         [](World &w, Dataset &) {
             // Moves the personnel master onto the key::Ann row, so the new link row's
             // PERSONNEL_ID parent is that person's key.
             QVERIFY(w.ds(QStringLiteral("IBDSPersonnel")).locate(QStringLiteral("PERSONNEL_ID"), key::Ann));
         },
         [](World &, Dataset &ds) {
             set(ds, "SKILL_ID", key::TestTools);
             set(ds, "SKILL_DESCRIPTION", QStringLiteral("typed"));
             set(ds, "QUALIFICATION_DATE", QDate(2025, 11, 3));
         },
         [](World &, Dataset &ds) {
             // The fill typed a description; after the post the re-read replaces it with the one
             // joined from the skill list for key::TestTools.
             QCOMPARE(get(ds, "SKILL_DESCRIPTION").toString(), QStringLiteral("Test Tools"));
             // The date entered in the fill is stored and read back as a date, not as text.
             QCOMPARE(get(ds, "QUALIFICATION_DATE").toDate(), QDate(2025, 11, 3));
         },
         QStringLiteral("SKILL_ID"), {QStringLiteral("SKILL_ID"), key::TestAutomation},
         QStringLiteral("select count(*) from PERSON_SKILL where PERSONNEL_ID = 900011 and SKILL_ID = 900082 "
                        "and not exists (select 1 from PERSON_SKILL where SKILL_ID = 900081)"),
         QStringLiteral("Person already has this Skill Recorded"), {}, {},
         QStringLiteral("Are you sure you want to delete Test Automation for Dr. Ann Lee  ?"),
         QStringLiteral("select count(*) from PERSON_SKILL where PERSONNEL_ID = 900011")});

    // Its changedSql has no %1, so withKey passes it through unchanged and the count is made on
    // the new description alone.
    add({QStringLiteral("IBDSRole"), Group::RefData, QStringLiteral("ROLE_ID"), {},
         {{QStringLiteral("QA_ROLE"), {}}}, QStringLiteral("Role"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "ROLE_DESCRIPTION", QStringLiteral("Test Role"));
             set(ds, "QA_ROLE", QStringLiteral("Yes"));
         },
         [](World &, Dataset &ds) {
             // The flag set in the fill is stored as given.
             QCOMPARE(get(ds, "QA_ROLE").toString(), QStringLiteral("Yes"));
             QVERIFY(get(ds, "IT_ROLE").isNull());   // untouched flags stay empty
         },
         QStringLiteral("ROLE_ID"), {QStringLiteral("ROLE_DESCRIPTION"), QStringLiteral("Test Role 2")},
         QStringLiteral("select count(*) from ROLES where ROLE_DESCRIPTION = 'Test Role 2'"),
         QStringLiteral("Role already Exists"), QStringLiteral("Role is in use, Deletion not allowed"),
         QStringLiteral("insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE) values (900001, %1, 1)"),
         QStringLiteral("Are you sure you want to delete Test Role 2 ?"),
         QStringLiteral("select count(*) from ROLES where ROLE_ID = %1")});

    // No starting values and no checkPosted, so both of those loops and checks do nothing for this
    // case.
    add({QStringLiteral("IBDSProductType"), Group::RefData, QStringLiteral("PRODUCT_TYPE_ID"), {}, {},
         QStringLiteral("Product Type"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "PRODUCT_TYPE_DESCRIPTION", QStringLiteral("Test Type"));
             set(ds, "REVIEW_TYPE", QStringLiteral("Cyclic"));
         },
         nullptr, QStringLiteral("PRODUCT_TYPE_ID"), {QStringLiteral("REVIEW_TYPE"), QStringLiteral("Informal")},
         QStringLiteral("select count(*) from PRODUCT_TYPE where PRODUCT_TYPE_ID = %1 and REVIEW_TYPE = 'Informal'"),
         QStringLiteral("Product Type already Exists"), QStringLiteral("Product Type is in use, Deletion not allowed"),
         QStringLiteral("insert into PRODUCT (PRODUCT_ID, PRODUCT_DESCRIPTION, PRODUCT_TYPE_ID, PRJ_ID) "
                        "values (900099, 'Referring', %1, 900001)"),
         QStringLiteral("Are you sure you want to delete Test Type ?"),
         QStringLiteral("select count(*) from PRODUCT_TYPE where PRODUCT_TYPE_ID = %1")});

    // A link row with no generated key: keyText uses ROLE_ID, and the SQL names the role and
    // project keys directly rather than through %1.
    add({QStringLiteral("IBDSProjectRole"), Group::Project, {},
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")}}, {{QStringLiteral("ROLE_ID"), {}}},
         QStringLiteral("Daily Rate"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "ROLE_ID", key::TestManager);
             set(ds, "DAILY_RATE", 100.0);
         },
         [](World &, Dataset &ds) {
             // Both the description and the MGT_ROLE flag come from the role list joined on the
             // ROLE_ID set in the fill.
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Manager"));
             QCOMPARE(get(ds, "MGT_ROLE").toString(), QStringLiteral("Yes"));
             // The parent check already matched the project master's PRJ_ID; this also pins that
             // master to key::Project.
             QCOMPARE(get(ds, "PRJ_ID").toInt(), key::Project);
         },
         QStringLiteral("ROLE_ID"), {QStringLiteral("DAILY_RATE"), 321.5},
         QStringLiteral("select count(*) from PROJECT_ROLE where ROLE_ID = 900023 and DAILY_RATE = 321.5"),
         QStringLiteral("Role already Exists for this Project"),
         QStringLiteral("Project Role is in use, Deletion not allowed"),
         QStringLiteral("insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID) values (900001, 900023, 900011)"),
         QStringLiteral("Are you sure you want to delete Test Manager ?"),
         QStringLiteral("select count(*) from PROJECT_ROLE where ROLE_ID = 900023")});

    // Two parents. prepare moves the project-role master onto key::TestLead, so ROLE_ID is taken
    // from that row rather than from whichever role was current.
    add({QStringLiteral("IBDSProjectRolePerson"), Group::Project, {},
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")},
          {QStringLiteral("ROLE_ID"), QStringLiteral("IBDSProjectRole.ROLE_ID")}},
         {}, QStringLiteral("Person"),
         [](World &w, Dataset &) { QVERIFY(w.ds(QStringLiteral("IBDSProjectRole")).locate(QStringLiteral("ROLE_ID"), key::TestLead)); },
         [](World &, Dataset &ds) {
             set(ds, "PERSONNEL_ID", key::Tom);
             set(ds, "PERSON_NAME", QStringLiteral("typed"));
             set(ds, "SCHEDULED_START_DATE", QDate(2026, 3, 1));
         },
         [](World &, Dataset &ds) {
             // The typed name from the fill is overwritten by the name joined from personnel on
             // PERSONNEL_ID.
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Mr. Tom Hill "));
             // The scheduled start date is stored as entered.
             QCOMPARE(get(ds, "SCHEDULED_START_DATE").toDate(), QDate(2026, 3, 1));
         },
         QStringLiteral("PERSONNEL_ID"), {QStringLiteral("END_DATE"), QDate(2026, 6, 30)},
         QStringLiteral("select count(*) from PROJECT_ROLE_PERSON where ROLE_ID = 900021 and PERSONNEL_ID = 900012 "
                        "and END_DATE = '2026-06-30'"),
         QStringLiteral("Person already in this Role on this Project"), {}, {},
         QStringLiteral("Are you sure you want to delete Mr. Tom Hill  in Role Test Lead ?"),
         QStringLiteral("select count(*) from PROJECT_ROLE_PERSON where ROLE_ID = 900021 and PERSONNEL_ID = 900012")});

    // A generated key plus one parent. The fill sets three foreign keys whose names come back only
    // through the re-read.
    add({QStringLiteral("IBDSProduct"), Group::Project, QStringLiteral("PRODUCT_ID"),
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")}}, {}, QStringLiteral("Product Description"),
         nullptr,
         [](World &, Dataset &ds) {
             set(ds, "PRODUCT_DESCRIPTION", QStringLiteral("Test product"));
             set(ds, "PRODUCT_TYPE_ID", key::ProductType);
             set(ds, "ROLE_ID", key::TestLead);
             set(ds, "OWNER_PERSONNEL_ID", key::Ann);
         },
         [](World &, Dataset &ds) {
             // Each description below is joined in by the re-read: type and review kind through
             // PRODUCT_TYPE_ID, role through ROLE_ID, and owner name through OWNER_PERSONNEL_ID.
             QCOMPARE(get(ds, "PRODUCT_TYPE_DESCRIPTION").toString(), QStringLiteral("Test Spec"));
             QCOMPARE(get(ds, "REVIEW_TYPE").toString(), QStringLiteral("Formal"));
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Lead"));
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Dr. Ann Lee "));
         },
         QStringLiteral("PRODUCT_ID"), {QStringLiteral("LOCATION"), QStringLiteral("/srv/plans/test.odt")},
         QStringLiteral("select count(*) from PRODUCT where PRODUCT_ID = %1 and LOCATION = '/srv/plans/test.odt'"),
         QStringLiteral("Product with this Description already Exists"),
         QStringLiteral("Product is in use, Deletion not allowed"),
         QStringLiteral("insert into QUALITY_REVIEW (QR_ID, PRJ_ID, PRODUCT_ID, SCHEDULED_REVIEW_DATE) "
                        "values (900098, 900001, %1, '2026-05-05')"),
         QStringLiteral("Are you sure you want to delete Test product ?"),
         QStringLiteral("select count(*) from PRODUCT where PRODUCT_ID = %1")});

    // ISSUE_NBR starts empty and gets its value from the database on insert. The confirmation text
    // depends on that number.
    add({QStringLiteral("IBDSIssue"), Group::Project, QStringLiteral("ISSUE_ID"),
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")}},
         {{QStringLiteral("ISSUE_NBR"), {}}, {QStringLiteral("ISSUE_TYPE"), {}}, {QStringLiteral("ISSUE_STATUS"), {}},
          {QStringLiteral("DATE_RAISED"), {}}, {QStringLiteral("RAISED_BY_ROLE_ID"), {}}},
         QStringLiteral("Issue Type"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "ISSUE_TYPE", QStringLiteral("Query"));
             set(ds, "ISSUE_DESCRIPTION", QStringLiteral("Test issue"));
             set(ds, "ISSUE_DETAILED_DESCRIPTION", QByteArray("{\\rtf1 detail}"));
             set(ds, "DATE_RAISED", QDate(2026, 2, 2));
             set(ds, "RAISED_BY_ROLE_ID", key::TestLead);
             set(ds, "RAISED_BY_PERSONNEL_ID", key::Ann);
             set(ds, "OWNER_ROLE_ID", key::TestAnalyst);
             set(ds, "OWNER_PERSONNEL_ID", key::Tom);
             set(ds, "ISSUE_STATUS", QStringLiteral("Open"));
         },
         [](World &, Dataset &ds) {
             QCOMPARE(get(ds, "ISSUE_NBR").toInt(), 3);   // numbered by the database, after the two there
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Lead"));
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Dr. Ann Lee "));
             // The second role and person joins carry a 1 suffix and hold the owner; the
             // unsuffixed ones hold the raiser.
             QCOMPARE(get(ds, "ROLE_DESCRIPTION1").toString(), QStringLiteral("Test Analyst"));
             QCOMPARE(get(ds, "PERSON_NAME1").toString(), QStringLiteral("Mr. Tom Hill "));
             // The rich-text blob must come back byte for byte, so it is read with asBytes rather
             // than through a string conversion.
             QCOMPARE(ds.fieldByName(QStringLiteral("ISSUE_DETAILED_DESCRIPTION"))->asBytes(),
                      QByteArray("{\\rtf1 detail}"));
         },
         QStringLiteral("ISSUE_ID"), {QStringLiteral("ISSUE_DESCRIPTION"), QStringLiteral("Changed issue")},
         QStringLiteral("select count(*) from ISSUE where ISSUE_ID = %1 and ISSUE_DESCRIPTION = 'Changed issue'"),
         QStringLiteral("Issue with this Description already Exists"),
         QStringLiteral("Issue is in use, Deletion not allowed"),
         QStringLiteral("insert into CHANGE_REQUEST_ISSUE (CR_ID, ISSUE_ID) values (900061, %1)"),
         QStringLiteral("Are you sure you want to delete Issue No.3 Changed issue ?"),
         QStringLiteral("select count(*) from ISSUE where ISSUE_ID = %1")});

    // A generated key with today's date and an Open status as starting values. There is no in-use
    // rule, so the final delete expects two confirmations.
    add({QStringLiteral("IBDSRisk"), Group::Project, QStringLiteral("RISK_ID"),
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")}},
         {{QStringLiteral("DATE_RAISED"), Today}, {QStringLiteral("RISK_STATUS"), QStringLiteral("Open")},
          {QStringLiteral("RISK_NBR"), {}}},
         QStringLiteral("Description"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "RISK_DESCRIPTION", QStringLiteral("Test risk"));
             set(ds, "RAISED_BY_ROLE_ID", key::TestAnalyst);
             set(ds, "RAISED_BY_PERSONNEL_ID", key::Tom);
             set(ds, "LIKELIHOOD", QByteArray("{\\rtf1 likely}"));
         },
         [](World &, Dataset &ds) {
             // Expected to be 1, and the confirmation text reads it back as Risk No.1.
             QCOMPARE(get(ds, "RISK_NBR").toInt(), 1);
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Analyst"));
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Mr. Tom Hill "));
             QVERIFY(get(ds, "PERSON_NAME1").isNull());   // no owner
             // The blob set in the fill comes back unchanged through asBytes.
             QCOMPARE(ds.fieldByName(QStringLiteral("LIKELIHOOD"))->asBytes(), QByteArray("{\\rtf1 likely}"));
         },
         QStringLiteral("RISK_ID"), {QStringLiteral("RISK_STATUS"), QStringLiteral("Closed")},
         QStringLiteral("select count(*) from RISK where RISK_ID = %1 and RISK_STATUS = 'Closed'"),
         QStringLiteral("Risk with this Description already Exists"), {}, {},
         QStringLiteral("Are you sure you want to delete Risk No.1 Test risk ?"),
         QStringLiteral("select count(*) from RISK where RISK_ID = %1")});

    // Its confirmation holds %1, so the generated key itself appears in the delete prompt.
    add({QStringLiteral("IBDSChangeRequest"), Group::Project, QStringLiteral("CR_ID"),
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")}},
         {{QStringLiteral("DATE_RAISED"), Today}, {QStringLiteral("PRIORITY"), QStringLiteral("Low")},
          {QStringLiteral("CR_STATUS"), QStringLiteral("Awaiting Review")}},
         QStringLiteral("Description"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "CR_DESCRIPTION", QStringLiteral("Test change"));
             set(ds, "RAISED_BY_ROLE_ID", key::TestLead);
             set(ds, "RAISED_BY_PERSONNEL_ID", key::Ann);
             set(ds, "CR_STATUS", QStringLiteral("Deferred for further information"));
             set(ds, "AGREED_ACTION", QStringLiteral("Deferred to future release"));
         },
         [](World &, Dataset &ds) {
             // The longer entries of the value lists are kept whole.
             QCOMPARE(get(ds, "CR_STATUS").toString(), QStringLiteral("Deferred for further information"));
             QCOMPARE(get(ds, "AGREED_ACTION").toString(), QStringLiteral("Deferred to future release"));
             // The raiser's role and person names are joined from RAISED_BY_ROLE_ID and
             // RAISED_BY_PERSONNEL_ID.
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Lead"));
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Dr. Ann Lee "));
         },
         QStringLiteral("CR_ID"), {QStringLiteral("CR_DESCRIPTION"), QStringLiteral("Changed change")},
         QStringLiteral("select count(*) from CHANGE_REQUEST where CR_ID = %1 and CR_DESCRIPTION = 'Changed change'"),
         QStringLiteral("Change Request with this Description already Exists"),
         QStringLiteral("Change Request is in use, Deletion not allowed"),
         QStringLiteral("insert into CHANGE_REQUEST_ISSUE (CR_ID, ISSUE_ID) values (%1, 900051)"),
         QStringLiteral("Are you sure you want to delete Change Request No.%1 Changed change ?"),
         QStringLiteral("select count(*) from CHANGE_REQUEST where CR_ID = %1")});

    // The required-field label is the raw ISSUE_ID, as the refusal names it. The change edits the
    // key itself, so changedKey and the later counts follow the new issue.
    add({QStringLiteral("IBDSChangeRequestIssue"), Group::Project, {},
         {{QStringLiteral("CR_ID"), QStringLiteral("IBDSChangeRequest.CR_ID")}}, {}, QStringLiteral("ISSUE_ID"), nullptr,
         [](World &, Dataset &ds) { set(ds, "ISSUE_ID", key::Issue); },
         [](World &, Dataset &ds) {
             // Number and description are joined in from the issue row for key::Issue.
             QCOMPARE(get(ds, "ISSUE_NBR").toInt(), 1);
             QCOMPARE(get(ds, "ISSUE_DESCRIPTION").toString(), QStringLiteral("Slow build"));
         },
         QStringLiteral("ISSUE_ID"), {QStringLiteral("ISSUE_ID"), key::OtherIssue},
         // Changed in place: the line now cites the other issue, and only it.
         QStringLiteral("select count(*) from CHANGE_REQUEST_ISSUE where CR_ID = 900061 and ISSUE_ID = 900052 "
                        "and not exists (select 1 from CHANGE_REQUEST_ISSUE where ISSUE_ID = 900051)"),
         QStringLiteral("Issue already added to this CR"), {}, {},
         QStringLiteral("Are you sure you want to delete Related Issue No.2 Flaky tests ?"),
         QStringLiteral("select count(*) from CHANGE_REQUEST_ISSUE where CR_ID = 900061")});

    // The change replaces PRODUCT_ID, so the row is found again and deleted under
    // key::OtherProduct. The confirmation runs its label into the product type with no space.
    add({QStringLiteral("IBDSChangeRequestProduct"), Group::Project, {},
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")},
          {QStringLiteral("CR_ID"), QStringLiteral("IBDSChangeRequest.CR_ID")}},
         {}, QStringLiteral("Product"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "PRODUCT_ID", key::Product);
             set(ds, "IMPACT", QByteArray("{\\rtf1 rework}"));
             set(ds, "COMPLETED_BY_ROLE_ID", key::TestLead);
             set(ds, "ROLE_DESCRIPTION", QStringLiteral("typed"));
             set(ds, "COMPLETED_BY_PERSONNEL_ID", key::Ann);
             set(ds, "PERSON_NAME", QStringLiteral("typed"));
         },
         [](World &, Dataset &ds) {
             // The product type comes through the product joined on PRODUCT_ID, not from a field
             // set in the fill.
             QCOMPARE(get(ds, "PRODUCT_TYPE_DESCRIPTION").toString(), QStringLiteral("Test Spec"));
             QCOMPARE(get(ds, "PRODUCT_DESCRIPTION").toString(), QStringLiteral("Master Plan"));
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Lead"));
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Dr. Ann Lee "));
             // The impact blob must come back byte for byte.
             QCOMPARE(ds.fieldByName(QStringLiteral("IMPACT"))->asBytes(), QByteArray("{\\rtf1 rework}"));
         },
         QStringLiteral("PRODUCT_ID"), {QStringLiteral("PRODUCT_ID"), key::OtherProduct},
         QStringLiteral("select count(*) from CHANGE_REQUEST_PRODUCT where CR_ID = 900061 and PRODUCT_ID = 900042 "
                        "and not exists (select 1 from CHANGE_REQUEST_PRODUCT where PRODUCT_ID = 900041)"),
         QStringLiteral("Product already added to this CR"), {}, {},
         QStringLiteral("Are you sure you want to delete Impacted ProductTest Spec Second Product ?"),
         QStringLiteral("select count(*) from CHANGE_REQUEST_PRODUCT where CR_ID = 900061")});

    // Required role and completing role both join the roles list. They appear as ROLE_DESCRIPTION
    // and ROLE_DESCRIPTION1, and the typed texts in the fill are overwritten.
    add({QStringLiteral("IBDSChangeRequestResource"), Group::Project, {},
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")},
          {QStringLiteral("CR_ID"), QStringLiteral("IBDSChangeRequest.CR_ID")}},
         {}, QStringLiteral("Role"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "ROLE_ID", key::TestLead);
             set(ds, "RESOURCE_DAYS", 3);
             set(ds, "COMPLETED_BY_ROLE_ID", key::TestAnalyst);
             set(ds, "ROLE_DESCRIPTION", QStringLiteral("typed"));
             set(ds, "COMPLETED_BY_PERSONNEL_ID", key::Tom);
             set(ds, "PERSON_NAME", QStringLiteral("typed"));
         },
         [](World &, Dataset &ds) {
             // The rate comes from the project's role row. The expected 750.0 equals the 3
             // RESOURCE_DAYS set in the fill times that 250.0 rate.
             QCOMPARE(get(ds, "DAILY_RATE").toDouble(), 250.0);
             QCOMPARE(get(ds, "CalcCost").toDouble(), 750.0);
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Lead"));    // required role
             QCOMPARE(get(ds, "ROLE_DESCRIPTION1").toString(), QStringLiteral("Test Analyst")); // completing role
             // The completing person's name is joined from COMPLETED_BY_PERSONNEL_ID.
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Mr. Tom Hill "));
         },
         QStringLiteral("ROLE_ID"), {QStringLiteral("ROLE_ID"), key::TestAnalyst},
         QStringLiteral("select count(*) from CHANGE_REQUEST_RESOURCE where CR_ID = 900061 and ROLE_ID = 900022 "
                        "and not exists (select 1 from CHANGE_REQUEST_RESOURCE where ROLE_ID = 900021)"),
         QStringLiteral("Role already added to this CR"), {}, {},
         QStringLiteral("Are you sure you want to delete Role RequirementTest Analyst  ?"),
         QStringLiteral("select count(*) from CHANGE_REQUEST_RESOURCE where CR_ID = 900061")});

    // A generated key with one parent. The in-use reference inserts an involvement row for this
    // review, so the review cannot be deleted while it exists.
    add({QStringLiteral("IBDSQualityReview"), Group::Project, QStringLiteral("QR_ID"),
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")}},
         {{QStringLiteral("PRODUCT_ID"), {}}, {QStringLiteral("SCHEDULED_REVIEW_DATE"), {}}, {QStringLiteral("QR_STATUS"), {}}},
         QStringLiteral("Product"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "PRODUCT_ID", key::Product);
             set(ds, "SCHEDULED_REVIEW_DATE", QDate(2026, 2, 1));
             set(ds, "QR_STATUS", QStringLiteral("Scheduled"));
         },
         [](World &, Dataset &ds) {
             // A name found in the product list, not stored with the review.
             QCOMPARE(get(ds, "PRODUCT_DESCRIPTION").toString(), QStringLiteral("Master Plan"));
             // The status is stored as filled.
             QCOMPARE(get(ds, "QR_STATUS").toString(), QStringLiteral("Scheduled"));
         },
         QStringLiteral("QR_ID"), {QStringLiteral("MEETING_LOCATION"), QStringLiteral("Room 4")},
         QStringLiteral("select count(*) from QUALITY_REVIEW where QR_ID = %1 and MEETING_LOCATION = 'Room 4'"),
         QStringLiteral("Quality Review already Exists"), QStringLiteral("Quality Review is in use, Deletion not allowed"),
         QStringLiteral("insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, "
                        "INVOLVEMENT_PERSONNEL_ID) values (%1, 900001, 900021, 900011)"),
         QStringLiteral("Are you sure you want to delete Quality Review No.%1 ?"),
         QStringLiteral("select count(*) from QUALITY_REVIEW where QR_ID = %1")});

    // A link row with two parents. The change swaps the reviewer, so the final delete and counts
    // follow key::Ann's personnel key.
    add({QStringLiteral("IBDSQualityReviewInvolvement"), Group::Project, {},
         {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject.PRJ_ID")},
          {QStringLiteral("QR_ID"), QStringLiteral("IBDSQualityReview.QR_ID")}},
         {{QStringLiteral("ATTENDED_REVIEW"), {}}}, QStringLiteral("Role"), nullptr,
         [](World &, Dataset &ds) {
             set(ds, "INVOLVEMENT_ROLE_ID", key::TestAnalyst);
             set(ds, "INVOLVEMENT_PERSONNEL_ID", key::Tom);
         },
         [](World &, Dataset &ds) {
             // Role, person name and contact address all come from joins on the involvement role
             // and person set in the fill.
             QCOMPARE(get(ds, "ROLE_DESCRIPTION").toString(), QStringLiteral("Test Analyst"));
             QCOMPARE(get(ds, "PERSON_NAME").toString(), QStringLiteral("Mr. Tom Hill "));
             QCOMPARE(get(ds, "EMAIL_ADDR").toString(), QStringLiteral("tom@example.org"));
         },
         QStringLiteral("INVOLVEMENT_PERSONNEL_ID"), {QStringLiteral("INVOLVEMENT_PERSONNEL_ID"), key::Ann},
         QStringLiteral("select count(*) from QUALITY_REVIEW_INVOLVEMENT where QR_ID = 900071 "
                        "and INVOLVEMENT_PERSONNEL_ID = 900011 and not exists "
                        "(select 1 from QUALITY_REVIEW_INVOLVEMENT where INVOLVEMENT_PERSONNEL_ID = 900012)"),
         QStringLiteral("Person already exists as a Reviewer on this review"), {}, {},
         QStringLiteral("Are you sure you want to delete ReviewerDr. Ann Lee  ?"),
         QStringLiteral("select count(*) from QUALITY_REVIEW_INVOLVEMENT where QR_ID = 900071")});

    // Posting this row also creates a server account named by userName. prepare gives the module a
    // password before the insert, and cleanup deletes the account if a row fails.
    add({QStringLiteral("IBDSSystemUser"), Group::RefData, QStringLiteral("USER_ID"), {},
         {{QStringLiteral("NBR_LOGINS"), {}}}, QStringLiteral("User Name"),
         [](World &w, Dataset &) { w.module->newPassword = QStringLiteral("Rt-secret1"); },
         [](World &, Dataset &ds) {
             set(ds, "USER_NAME", userName());
             set(ds, "FORENAME_FIRST", QStringLiteral("Round"));
             set(ds, "SURNAME", QStringLiteral("Trip"));
             set(ds, "SYSTEMS_MANAGER", QStringLiteral("No "));
         },
         [](World &w, Dataset &ds) {
             // The value keeps its trailing space as set.
             QCOMPARE(get(ds, "SYSTEMS_MANAGER").toString(), QStringLiteral("No "));
             // Asks the server's account service, built from the module, for the account created
             // by the post.
             const fb::UserAccount account = records::accountService(*w.module).displayUser(userName());
             // The account's user id must equal the row's USER_ID, which links the row and the
             // server account.
             QCOMPARE(account.userId, std::optional<int>(get(ds, "USER_ID").toInt()));
         },
         QStringLiteral("USER_ID"), {QStringLiteral("SURNAME"), QStringLiteral("Tripped")},
         QStringLiteral("select count(*) from SYSTEM_USER where USER_ID = %1 and SURNAME = 'Tripped'"),
         QStringLiteral("System User already Exists"), {}, {},
         QStringLiteral("Are you sure you want to delete ") + userName() + QStringLiteral(" ?"),
         QStringLiteral("select count(*) from SYSTEM_USER where USER_ID = %1")});

    return all;
}

// A statement of a case with the row's key in it, where it names one.
QString withKey(const QString &sql, const QString &key)
{
    // QString::arg on a string without a placeholder warns and returns it unchanged. Checking for
    // %1 first lets key-free statements pass quietly.
    return sql.contains(QLatin1String("%1")) ? sql.arg(key) : sql;
}

// The row's key as the SQL of a case names it.
QString keyText(Dataset &ds, const Case &c)
{
    // Link rows have no generated key, so their key is the locateBy field. For the project-role
    // case that is ROLE_ID.
    const QString field = c.newKey.isEmpty() ? c.locateBy : c.newKey;
    // The key is rendered as decimal digits, so an asInteger of 42 becomes 42 in the SQL.
    return QString::number(ds.fieldByName(field)->asInteger());
}

// The delete that undoes "insert into T (A, B) values (1, 2)".
QString undoInsert(const QString &insert)
{
    // Traced on "insert into T (A, B) values (1, 2)": space-separated word 2 is the table T.
    const QString table = insert.section(QLatin1Char(' '), 2, 2);
    // The text between the first '(' and the next ')' is "A, B", split on ", " into [A, B].
    const QStringList columns = insert.section(QLatin1Char('('), 1, 1).section(QLatin1Char(')'), 0, 0).split(QStringLiteral(", "));
    // The text after the second '(' up to its ')' is "1, 2", giving [1, 2]. A value holding a
    // comma or a bracket would break this split.
    const QStringList values = insert.section(QLatin1Char('('), 2, 2).section(QLatin1Char(')'), 0, 0).split(QStringLiteral(", "));
    QStringList conditions;
    // Pairs columns with values by position, so the values list must be at least as long as the
    // columns list.
    for (int i = 0; i < columns.size(); ++i)
        conditions << columns[i] + QStringLiteral(" = ") + values[i];
    // The result is "delete from T where A = 1 and B = 2", which removes exactly the reference
    // row.
    return QStringLiteral("delete from %1 where %2").arg(table, conditions.join(QStringLiteral(" and ")));
}

} // namespace

// Two kinds of test: a smoke open of every dataset on a new schema, and one full round trip per
// Case, run as QtTest data rows.
class RecordDataSetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any slot, so no slot below runs unless the server macro lets it.
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }
    // QtTest calls this after every test function and after each data row of roundTrip.
    void cleanup();

    void openAllOnFreshDatabase();
    void roundTrip_data();
    void roundTrip();
};

// Removes the system-user account by name after every row. Any std::exception is swallowed, so a
// row that never created the account does not fail here.
void RecordDataSetsTest::cleanup()
{
    // An account left behind by a failed round trip of the system users.
    try {
        // Connects with the test server's admin credentials, the same user that the audit checks
        // compare against.
        fb::SecurityService(test::TestDatabase::serverHost(), test::TestDatabase::adminUser(),
                            test::TestDatabase::adminPassword())
            .deleteUser(userName());
    } catch (const std::exception &) {
    }
}

// Builds its own module rather than a World, so the check starts from the bare schema with nothing
// positioned or inserted.
void RecordDataSetsTest::openAllOnFreshDatabase()
{
    // A new database with only the schema and its starting data.
    auto db = test::TestDatabase::withSchema();
    // Records warnings, so the final check can prove that opening raised none.
    test::ScriptedPrompt prompt;
    TDModBase module(test::settingsFor(db), prompt);
    // The datasets must be registered before the connection and before OpenAllDataSets can open
    // them.
    records::addAllDataSets(module);
    module.connectDatabase();
    module.OpenAllDataSets();
    const QStringList names = TDModBase::openOrder();
    // The number of datasets in the module's open order. Adding or removing a dataset means
    // changing this count.
    QCOMPARE(names.size(), 25);
    for (const QString &name : names) {
        Dataset *ds = module.dataSet(name);
        QVERIFY2(ds, qPrintable(name));
        QVERIFY2(ds->isOpen(), qPrintable(name));
        // Each dataset's definition must name a data source the module can resolve.
        QVERIFY2(module.dataSource(module.definition(name)->dataSource), qPrintable(name));
    }
    // The reference lists come with the schema's starting data, read whole.
    QVERIFY(module.dataSet(QStringLiteral("IBDSRole"))->recordCount() > 0);
    // A fresh database holds no projects.
    QVERIFY(module.dataSet(QStringLiteral("IBDSProject"))->isEmpty());
    // With no project the module's total cost is zero.
    QCOMPARE(module.totalCost(), 0);
    // Opening must not raise a warning through the prompt.
    QVERIFY(prompt.warnings.isEmpty());
}

void RecordDataSetsTest::roundTrip_data()
{
    // A single column: the case's dataset name, looked up again in roundTrip.
    QTest::addColumn<QString>("dataSet");
    for (const auto &[name, c] : cases())
        QTest::newRow(qPrintable(name)) << name;
}

void RecordDataSetsTest::roundTrip()
{
    // Each row rebuilds the cases. at() cannot miss here, because the row names come from the same
    // map.
    QFETCH(QString, dataSet);
    const Case c = cases().at(dataSet);
    // Each row gets a World of its own, so rows do not share positions, prompts or pending rows.
    World w;
    Dataset &ds = w.ds(dataSet);
    if (c.prepare) {
        c.prepare(w, ds);
        // A QVERIFY failing inside the lambda only returns from the lambda, so the row is stopped
        // here instead.
        if (QTest::currentTestFailed())
            return;
    }

    // A new row: its key, parent keys and starting values; the group's flag.
    w.module->saveGroup(c.group);
    // Taken after saving the group, so the count compares against a settled dataset.
    const int rowsBefore = ds.recordCount();
    ds.insert();
    // The insert alone, before any field is filled, must raise the group's pending-changes flag.
    QVERIFY(w.module->pendingChanges(c.group));
    QCOMPARE(ds.state(), DataSetState::Insert);
    int newKey = 0;
    if (!c.newKey.isEmpty()) {
        // A generated key is assigned at insert time and must be positive. It is compared after
        // the post to prove the post keeps it.
        newKey = ds.fieldByName(c.newKey)->asInteger();
        QVERIFY(newKey > 0);
    }
    for (const auto &[field, from] : c.parents) {
        // "IBDSProject.PRJ_ID" splits into the master dataset IBDSProject and its field PRJ_ID.
        const QStringList parts = from.split(QLatin1Char('.'));
        const QVariant expected = w.field(parts[0], parts[1]).value();
        // A null master value would make the equality check pass on two nulls, so the master must
        // hold a key.
        QVERIFY(!expected.isNull());
        QCOMPARE(ds.fieldByName(field)->value(), expected);
    }
    for (const auto &[field, expected] : c.starts) {
        const QVariant actual = ds.fieldByName(field)->value();
        // An invalid QVariant means the case gave {}: the field must start null. Today means
        // today's date. Anything else must be equal.
        if (!expected.isValid())
            QVERIFY2(actual.isNull(), qPrintable(field));
        else if (expected == Today)
            QCOMPARE(actual.toDate(), QDate::currentDate());
        else
            QCOMPARE(actual, expected);
    }
    // Defaults and parent keys set by the insert must not count as user modifications.
    QVERIFY(!ds.isModified());

    // Nothing filled in: the first empty required field is named.
    try {
        // Any exception other than FieldRequiredError escapes and fails the row.
        ds.post();
        QFAIL("an empty row was posted");
    } catch (const FieldRequiredError &e) {
        QCOMPARE(e.message(), QStringLiteral("Field '%1' must have a value").arg(c.firstRequired));
    }
    // The refusal keeps the row in insert state, so the fill below continues on the same new row.
    QCOMPARE(ds.state(), DataSetState::Insert);

    // Insert; the re-read brings what the database set and the joined names.
    c.fill(w, ds);
    ds.post();
    // A successful post returns to browse state.
    QCOMPARE(ds.state(), DataSetState::Browse);
    // The new row stays in the dataset after the re-read.
    QCOMPARE(ds.recordCount(), rowsBefore + 1);
    if (!c.newKey.isEmpty())
        QCOMPARE(ds.fieldByName(c.newKey)->asInteger(), newKey);
    // Audit columns are checked only on datasets that have CREATED_BY. When it exists, CREATE_DATE
    // and CREATE_TIME are expected too.
    if (Field *createdBy = ds.findField(QStringLiteral("CREATED_BY"))) {
        // The database records the connecting user, here the test server's admin.
        QCOMPARE(createdBy->asString(), test::TestDatabase::adminUser());
        QCOMPARE(ds.fieldByName(QStringLiteral("CREATE_DATE"))->asDate(), QDate::currentDate());
        QVERIFY(!ds.fieldByName(QStringLiteral("CREATE_TIME"))->isNull());
    }
    if (c.checkPosted) {
        // Same early exit as prepare: a failed check inside the lambda only ends the lambda.
        c.checkPosted(w, ds);
        if (QTest::currentTestFailed())
            return;
    }
    // Read after the post, so for link rows it is the key as stored.
    const QString keyValue = keyText(ds, c);
    w.module->saveGroup(c.group);
    // The group is saved first, so this direct count on the attachment can find exactly one
    // matching row.
    QCOMPARE(test::scalar(w.db.attachment(), withKey(c.rowCountSql, keyValue)), 1);

    // A change, written in place (link rows are found by their key as read).
    ds.edit();
    ds.fieldByName(c.change.first)->setValue(c.change.second);
    // The change is posted as an edit of the same row, not as a new one.
    ds.post();
    if (Field *updatedBy = ds.findField(QStringLiteral("UPDATED_BY")))
        QCOMPARE(updatedBy->asString(), test::TestDatabase::adminUser());
    // Read again because some cases change a link row's key field; this is the key the later SQL
    // must use.
    const QString changedKey = keyText(ds, c);
    // Remembered so the row can be found again after the cancelled duplicate moves the cursor.
    const QVariant mark = ds.fieldByName(c.locateBy)->value();
    w.module->saveGroup(c.group);
    // Exactly one stored row must carry the change under its current key.
    QCOMPARE(test::scalar(w.db.attachment(), withKey(c.changedSql, changedKey)), 1);

    // The stored row's unique values again: refused, and the new row stays
    // with the user's values.
    ds.insert();
    // The fill and change together recreate every unique value of the stored row.
    c.fill(w, ds);
    ds.fieldByName(c.change.first)->setValue(c.change.second);
    // The duplicate is refused by aborting the post and warning through the prompt.
    QVERIFY_THROWS_EXCEPTION(Abort, ds.post());
    // Warnings were never cleared before this step, so this also proves no earlier step warned.
    QCOMPARE(w.prompt.warnings, QStringList{c.duplicateMessage});
    QCOMPARE(ds.state(), DataSetState::Insert);
    // The refused row keeps the user's values, so they could still edit and retry.
    QCOMPARE(ds.fieldByName(c.change.first)->value(), c.change.second);
    ds.cancel();
    // Moves back onto the changed row, so the delete steps act on it.
    QVERIFY(ds.locate(c.locateBy, mark));

    // In use: refused with the dataset's message, and the row stays.
    w.prompt.warnings.clear();
    // The count the refused deletes must leave untouched.
    const int rows = ds.recordCount();
    if (!c.referenceSql.isEmpty()) {
        const QString reference = withKey(c.referenceSql, changedKey);
        test::exec(w.db.attachment(), reference);
        // Answering yes lets the confirmation pass, so the refusal comes from the in-use rule.
        // That adds the third confirmation counted at the end.
        w.prompt.answer(true);
        QVERIFY_THROWS_EXCEPTION(Abort, ds.deleteRecord());
        QCOMPARE(w.prompt.warnings, QStringList{c.inUseMessage});
        QCOMPARE(ds.recordCount(), rows);
        // The current row is still the changed one.
        QCOMPARE(ds.fieldByName(c.locateBy)->value(), mark);
        w.module->saveGroup(c.group);
        // Saving the group and counting directly proves the refused delete removed nothing.
        QCOMPARE(test::scalar(w.db.attachment(), withKey(c.rowCountSql, changedKey)), 1);
        // The reference must go before the final delete, or that delete would be refused too.
        test::exec(w.db.attachment(), undoInsert(reference));
        w.prompt.warnings.clear();
    }

    // No keeps the row; Yes deletes it.
    w.prompt.answer(false);
    // A no answer aborts the delete and keeps the row.
    QVERIFY_THROWS_EXCEPTION(Abort, ds.deleteRecord());
    QCOMPARE(ds.recordCount(), rows);
    w.prompt.answer(true);
    // With a yes and no reference left, the delete goes through.
    ds.deleteRecord();
    // The prompt's text names the row by its changed values, with the key where the case's text
    // has %1.
    QCOMPARE(w.prompt.confirmations.last(), withKey(c.confirmation, changedKey));
    // One confirmation each for the no and the yes, plus one when the in-use step ran.
    QCOMPARE(w.prompt.confirmations.size(), c.referenceSql.isEmpty() ? 2 : 3);
    QCOMPARE(ds.recordCount(), rows - 1);
    w.module->saveGroup(c.group);
    // After saving, no stored row like this one remains.
    QCOMPARE(test::scalar(w.db.attachment(), withKey(c.rowCountSql, changedKey)), 0);
    // Neither the refused no nor the delete itself may warn.
    QVERIFY(w.prompt.warnings.isEmpty());
}

// Builds main with a QCoreApplication, so no GUI is needed while the datasets and prompts run.
QTEST_GUILESS_MAIN(RecordDataSetsTest)
#include "tst_recorddatasets.moc"
