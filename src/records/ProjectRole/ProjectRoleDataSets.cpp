/*
 * Builds the dataset definitions for a project's roles, the people assigned to each role, and two
 * numbered pairs of read-only pick-list queries. The chain of masters runs DSProject to
 * IBDSProjectRole to IBDSProjectRolePerson, and DSProject to IBQLkupProjectRoleN to
 * IBQLkupProjectRolePersonN for N of 1 or 2. Each definition's install hook adds an afterOpen
 * callback. The two editable datasets fetch every row and then close and reopen their lookup pair
 * by name through the module. The lookups themselves fetch every row. Query names must match
 * across these definitions, because reopen finds each query by name and skips any that is absent.
 */
#include "records/ProjectRole/ProjectRoleDataSets.h"

#include "data/DataModule.h"
#include "records/AuditFields.h"

namespace corvadel::records {

using namespace corvadel::data;

namespace {

// The audit columns are shared by the select and refresh statements, so a refreshed row carries
// the same audit values as a freshly read one.
const QString ProjectRoleAudit = QStringLiteral(
    "PR.CREATE_DATE, PR.CREATE_TIME, PR.CREATED_BY, PR.UPDATE_DATE, PR.UPDATE_TIME, PR.UPDATED_BY");
// The outer join keeps a project role even when its ROLES row is missing; the description and
// flags are then null.
const QString ProjectRoleFrom = QStringLiteral(
    " from PROJECT_ROLE PR left outer join ROLES R on R.ROLE_ID = PR.ROLE_ID");

// These columns are shared by the people dataset and the person pick lists, so both carry the same
// keys and dates in the same order.
const QString RolePersonColumns = QStringLiteral(
    "PRP.PRJ_ID, PRP.ROLE_ID, PRP.PERSONNEL_ID, P.PERSON_NAME, PRP.SCHEDULED_START_DATE, "
    "PRP.ACTUAL_START_DATE, PRP.END_DATE");
const QString RolePersonAudit = QStringLiteral(
    "PRP.CREATE_DATE, PRP.CREATE_TIME, PRP.CREATED_BY, PRP.UPDATE_DATE, PRP.UPDATE_TIME, PRP.UPDATED_BY");
// The where clause is already open and needs both :PRJ_ID and :ROLE_ID, so anything added later
// must start with " and", as the refresh and the person lookup do.
const QString RolePersonFrom = QStringLiteral(
    " from PROJECT_ROLE_PERSON PRP left outer join PERSONNEL P on P.PERSONNEL_ID = PRP.PERSONNEL_ID"
    " where PRP.PRJ_ID = :PRJ_ID and PRP.ROLE_ID = :ROLE_ID");

// Builds a name from a stem and a pair number: ("IBQLkupProjectRole", 2) gives
// "IBQLkupProjectRole2". Any int is accepted.
QString pairName(const char *stem, int pair)
{
    return QLatin1String(stem) + QString::number(pair);
}

// Closes and opens a query again, so that it reads its rows afresh; nothing
// when the module has no such query.
void reopen(TDModBase &module, const QString &name)
{
    Dataset *query = module.dataSet(name);
    if (!query)
        return;
    query->close();
    query->open();
}

// The project's roles are read whole, and the role pick lists are read again
// for the project now active. A posted project role is only refreshed, which
// is no opening: the pick lists then keep what they held.
void IBDSProjectRoleAfterOpen(TDModBase &module, Dataset &ds)
{
    ds.fetchAll();
    reopen(module, QStringLiteral("IBQLkupProjectRole1"));
    reopen(module, QStringLiteral("IBQLkupProjectRole2"));
}

// The same for the people of the current project role and the person pick
// lists; this runs whenever the current project role changes or is re-read.
void IBDSProjectRolePersonAfterOpen(TDModBase &module, Dataset &ds)
{
    ds.fetchAll();
    reopen(module, QStringLiteral("IBQLkupProjectRolePerson1"));
    reopen(module, QStringLiteral("IBQLkupProjectRolePerson2"));
}

// A lookup drop-down finds the name of any key it is given only when its
// list holds every row: each pick list is read whole on every opening.
void IBQLkupProjectRole1AfterOpen(Dataset &ds) { ds.fetchAll(); }
void IBQLkupProjectRole2AfterOpen(Dataset &ds) { ds.fetchAll(); }
void IBQLkupProjectRolePerson1AfterOpen(Dataset &ds) { ds.fetchAll(); }
void IBQLkupProjectRolePerson2AfterOpen(Dataset &ds) { ds.fetchAll(); }

} // namespace

// IBDSProjectRole takes :PRJ_ID from the current DSProject row and reads every role staffed on
// that project.
DatasetDef projectRoleDataSet()
{
    DatasetDef d;
    d.name = QStringLiteral("IBDSProjectRole");
    d.dataSource = QStringLiteral("DSProjectRole");
    d.group = Group::Project;
    d.master = QStringLiteral("DSProject");
    d.sql.select = QStringLiteral(
        "select PR.PRJ_ID, PR.ROLE_ID, R.ROLE_DESCRIPTION, PR.DAILY_RATE, R.QA_ROLE, R.MGT_ROLE, R.BUS_ROLE, "
        "R.IT_ROLE, ") + ProjectRoleAudit + ProjectRoleFrom + QStringLiteral(" where PR.PRJ_ID = :PRJ_ID");
    // The refresh re-reads one posted row by both keys. PRJ_ID is absent from the columns because
    // it is already a key.
    d.sql.refresh = QStringLiteral(
        "select PR.ROLE_ID, R.ROLE_DESCRIPTION, PR.DAILY_RATE, R.QA_ROLE, R.MGT_ROLE, R.BUS_ROLE, R.IT_ROLE, ")
        + ProjectRoleAudit + ProjectRoleFrom + QStringLiteral(" where PR.PRJ_ID = :PRJ_ID and PR.ROLE_ID = :ROLE_ID");
    // Only the three stored columns are written. The description and the flags come from ROLES
    // through the join and are read only.
    d.sql.insert = QStringLiteral(
        "insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE) values (:PRJ_ID, :ROLE_ID, :DAILY_RATE)");
    // The role of a stored project role never changes: only its rate does.
    d.sql.modify = QStringLiteral(
        "update PROJECT_ROLE set DAILY_RATE = :DAILY_RATE where PRJ_ID = :PRJ_ID and ROLE_ID = :ROLE_ID");
    d.sql.remove = QStringLiteral("delete from PROJECT_ROLE where PRJ_ID = :PRJ_ID and ROLE_ID = :ROLE_ID");
    // Both keys are hidden, so the grid names the role by its description. The flags are
    // three-character columns three wide.
    d.fields = std::vector<FieldDef>{
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        hidden(integerField(QStringLiteral("ROLE_ID"))),
        width(stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, QStringLiteral("Role")), 30),
        width(stringField(QStringLiteral("QA_ROLE"), 3, QStringLiteral("QA")), 3),
        width(stringField(QStringLiteral("MGT_ROLE"), 3, QStringLiteral("Mgt.")), 3),
        width(stringField(QStringLiteral("BUS_ROLE"), 3, QStringLiteral("Bus.")), 3),
        width(stringField(QStringLiteral("IT_ROLE"), 3, QStringLiteral("IT")), 3),
        format(required(floatField(QStringLiteral("DAILY_RATE"), QStringLiteral("Daily Rate"))), QStringLiteral("£######0.00")),
    } + auditFields({}, QStringLiteral("dd mmm yyyy"));
    // The confirmation is joined from its parts, for example "Are you sure you want to delete " +
    // the description + " ?".
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete ")),
                       fieldText(QStringLiteral("ROLE_DESCRIPTION")), text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("Project Role is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Role already Exists for this Project");
    // No generated key: the user chooses the role.
    d.parentKeys = {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject"), {}}};
    // The callback captures the module by reference, so the module must outlive every dataset
    // built from this definition.
    d.install = [](TDModBase &module, Dataset &ds) {
        ds.afterOpen.push_back([&module](Dataset &d) { IBDSProjectRoleAfterOpen(module, d); });
    };
    return d;
}

// IBDSProjectRolePerson follows DSProjectRole: its select fills :PRJ_ID and :ROLE_ID from the
// project role that is current.
DatasetDef projectRolePersonDataSet()
{
    DatasetDef d;
    d.name = QStringLiteral("IBDSProjectRolePerson");
    d.dataSource = QStringLiteral("DSProjectRolePerson");
    d.group = Group::Project;
    d.master = QStringLiteral("DSProjectRole");
    // The statement is assembled as "select " + the people columns + ", " + the audit columns +
    // the from-and-where text.
    d.sql.select = QStringLiteral("select ") + RolePersonColumns + QStringLiteral(", ") + RolePersonAudit + RolePersonFrom;
    // The refresh appends a condition to the select's where clause, narrowing it to the single
    // person of the row.
    d.sql.refresh = d.sql.select + QStringLiteral(" and PRP.PERSONNEL_ID = :PERSONNEL_ID");
    d.sql.insert = QStringLiteral(
        "insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, SCHEDULED_START_DATE, ACTUAL_START_DATE, "
        "END_DATE) values (:PRJ_ID, :ROLE_ID, :PERSONNEL_ID, :SCHEDULED_START_DATE, :ACTUAL_START_DATE, :END_DATE)");
    // The row is found by the person it was read with: a person picked anew
    // replaces that assignment's person, and a person already in the role is
    // refused by the key instead of another assignment being overwritten.
    d.sql.modify = QStringLiteral(
        "update PROJECT_ROLE_PERSON set PERSONNEL_ID = :PERSONNEL_ID, SCHEDULED_START_DATE = :SCHEDULED_START_DATE, "
        "ACTUAL_START_DATE = :ACTUAL_START_DATE, END_DATE = :END_DATE "
        "where PRJ_ID = :PRJ_ID and ROLE_ID = :ROLE_ID and PERSONNEL_ID = :OLD_PERSONNEL_ID");
    // A delete removes one assignment by all three keys, so other people in the role are left
    // alone.
    d.sql.remove = QStringLiteral(
        "delete from PROJECT_ROLE_PERSON where PRJ_ID = :PRJ_ID and ROLE_ID = :ROLE_ID and PERSONNEL_ID = :PERSONNEL_ID");
    const QString dateFormat = QStringLiteral("dd mmm yyyy");
    // The person is shown by PERSON_NAME while PERSONNEL_ID stays hidden. Both are required, so no
    // assignment is posted without a person.
    d.fields = std::vector<FieldDef>{
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        hidden(integerField(QStringLiteral("ROLE_ID"), QStringLiteral("Role"))),
        hidden(required(integerField(QStringLiteral("PERSONNEL_ID"), QStringLiteral("Person")))),
        width(required(stringField(QStringLiteral("PERSON_NAME"), 80, QStringLiteral("Person in Role"))), 60),
        width(dateField(QStringLiteral("SCHEDULED_START_DATE"), QStringLiteral("Scheduled Start Date"), dateFormat), 21),
        width(dateField(QStringLiteral("ACTUAL_START_DATE"), QStringLiteral("Actual Start Date"), dateFormat), 16),
        width(dateField(QStringLiteral("END_DATE"), QStringLiteral("End Date"), dateFormat), 12),
    } + auditFields({}, dateFormat);
    // The role's description comes from IBDSProjectRole because the people rows do not carry it.
    // The result reads like "Are you sure you want to delete <name> in Role <description> ?".
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete ")),
                       fieldText(QStringLiteral("PERSON_NAME")), text(QStringLiteral(" in Role ")),
                       fieldText(QStringLiteral("ROLE_DESCRIPTION"), QStringLiteral("IBDSProjectRole")),
                       text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("Person in Role is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Person already in this Role on this Project");
    // A new assignment takes PRJ_ID from IBDSProject and ROLE_ID from IBDSProjectRole.
    d.parentKeys = {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject"), {}},
                    {QStringLiteral("ROLE_ID"), QStringLiteral("IBDSProjectRole"), {}}};
    // An assignment always refers to a stored project role.
    d.postBeforeInsert = QStringLiteral("IBDSProjectRole");
    // This is the same hook as the project role's, with the same need for the module to outlive
    // the dataset.
    d.install = [](TDModBase &module, Dataset &ds) {
        ds.afterOpen.push_back([&module](Dataset &d) { IBDSProjectRolePersonAfterOpen(module, d); });
    };
    return d;
}

// Each pick list has only a select statement. Pairs 1 and 2 read the same rows and differ only in
// their names, captions and afterOpen hook.
DatasetDef lookupProjectRoleQuery(int pair)
{
    DatasetDef d;
    d.name = pairName("IBQLkupProjectRole", pair);
    d.dataSource = pairName("DSLkupProjectRole", pair);
    d.group = Group::Project;
    d.master = QStringLiteral("DSProject");
    d.sql.select = QStringLiteral("select PR.PRJ_ID, PR.ROLE_ID, R.ROLE_DESCRIPTION, R.QA_ROLE, R.MGT_ROLE, R.BUS_ROLE, "
                                  "R.IT_ROLE") + ProjectRoleFrom + QStringLiteral(" where PR.PRJ_ID = :PRJ_ID");
    // Any pair other than 2 gets pair 1's captions and hook, even though its names carry its own
    // number.
    const bool second = pair == 2;
    // Only pair 2 captions ROLE_ID and ROLE_DESCRIPTION; pair 1 passes an empty QString.
    d.fields = {
        integerField(QStringLiteral("PRJ_ID")),
        integerField(QStringLiteral("ROLE_ID"), second ? QStringLiteral("Role Id") : QString()),
        stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, second ? QStringLiteral("Role") : QString()),
        stringField(QStringLiteral("QA_ROLE"), 3),
        stringField(QStringLiteral("MGT_ROLE"), 3),
        stringField(QStringLiteral("BUS_ROLE"), 3),
        stringField(QStringLiteral("IT_ROLE"), 3),
    };
    d.install = [second](TDModBase &, Dataset &ds) {
        ds.afterOpen.push_back(second ? IBQLkupProjectRole2AfterOpen : IBQLkupProjectRole1AfterOpen);
    };
    return d;
}

// Its master is the role pick list of the same pair, so :ROLE_ID follows the row that list stands
// on rather than the project role window.
DatasetDef lookupProjectRolePersonQuery(int pair)
{
    DatasetDef d;
    d.name = pairName("IBQLkupProjectRolePerson", pair);
    d.dataSource = pairName("DSLkupProjectRolePerson", pair);
    d.group = Group::Project;
    d.master = pairName("DSLkupProjectRole", pair);
    // Ended assignments are never offered.
    d.sql.select = QStringLiteral("select ") + RolePersonColumns + RolePersonFrom
                   + QStringLiteral(" and PRP.END_DATE is NULL");
    const bool second = pair == 2;
    // Only pair 2 captions PERSON_NAME.
    d.fields = {
        integerField(QStringLiteral("PRJ_ID")),
        integerField(QStringLiteral("ROLE_ID")),
        integerField(QStringLiteral("PERSONNEL_ID")),
        stringField(QStringLiteral("PERSON_NAME"), 80, second ? QStringLiteral("Person in Role") : QString()),
        dateField(QStringLiteral("SCHEDULED_START_DATE")),
        dateField(QStringLiteral("ACTUAL_START_DATE")),
        dateField(QStringLiteral("END_DATE")),
    };
    d.install = [second](TDModBase &, Dataset &ds) {
        ds.afterOpen.push_back(second ? IBQLkupProjectRolePerson2AfterOpen : IBQLkupProjectRolePerson1AfterOpen);
    };
    return d;
}

} // namespace corvadel::records
