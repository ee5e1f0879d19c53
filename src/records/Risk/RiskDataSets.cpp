/*
 * Defines IBDSRisk, the risks of the project current in DSProject, in the Project group. It holds
 * the select, refresh, insert, update and delete statements, and a field list in the select's
 * column order. It also sets the messages for delete, duplicate and the number constraint, the key
 * and parent-key wiring and the defaults for a new risk. The same column list feeds both the
 * select and the refresh, so both return the same fields.
 */
#include "records/Risk/RiskDataSets.h"

#include "data/DataModule.h"
#include "records/AuditFields.h"

namespace corvadel::records {

using namespace corvadel::data;

namespace {

// Without a where clause, so each statement appends its own. ROLES and PERSONNEL are each joined
// twice, once for the raiser and once for the owner. In the field list the second pair of names
// becomes ROLE_DESCRIPTION1 and PERSON_NAME1.
const QString RiskColumns = QStringLiteral(
    "select R.RISK_ID, R.RISK_NBR, R.RISK_DESCRIPTION, R.RISK_DETAILED_DESCRIPTION, R.DATE_RAISED, R.PRJ_ID, "
    "R.RAISED_BY_ROLE_ID, R1.ROLE_DESCRIPTION, R.RAISED_BY_PERSONNEL_ID, P1.PERSON_NAME, R.LIKELIHOOD, R.IMPACT, "
    "R.COUNTERMEASURES, R.OWNER_ROLE_ID, R2.ROLE_DESCRIPTION, R.OWNER_PERSONNEL_ID, P2.PERSON_NAME, "
    "R.RISK_STATUS, R.CREATE_DATE, R.CREATE_TIME, R.CREATED_BY, R.UPDATE_DATE, R.UPDATE_TIME, R.UPDATED_BY "
    "from RISK R "
    "left outer join ROLES R1 on R1.ROLE_ID = R.RAISED_BY_ROLE_ID "
    "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = R.RAISED_BY_PERSONNEL_ID "
    "left outer join ROLES R2 on R2.ROLE_ID = R.OWNER_ROLE_ID "
    "left outer join PERSONNEL P2 on P2.PERSONNEL_ID = R.OWNER_PERSONNEL_ID");

} // namespace

DatasetDef riskDataSet()
{
    DatasetDef d;
    d.name = QStringLiteral("IBDSRisk");
    d.dataSource = QStringLiteral("DSRisk");
    d.group = Group::Project;
    d.master = QStringLiteral("DSProject");
    // Newest numbers first within the project.
    d.sql.select = RiskColumns + QStringLiteral(" where R.PRJ_ID = :PRJ_ID order by RISK_NBR desc");
    // Re-reads one row by its key, joins included, so the role and person names follow edited ids.
    d.sql.refresh = RiskColumns + QStringLiteral(" where R.RISK_ID = :RISK_ID");
    // As for issues, the database numbers a risk inserted without a number.
    d.sql.insert = QStringLiteral(
        "insert into RISK (RISK_ID, RISK_NBR, RISK_DESCRIPTION, RISK_DETAILED_DESCRIPTION, DATE_RAISED, PRJ_ID, "
        "RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID, LIKELIHOOD, IMPACT, COUNTERMEASURES, OWNER_ROLE_ID, "
        "OWNER_PERSONNEL_ID, RISK_STATUS) values (:RISK_ID, :RISK_NBR, :RISK_DESCRIPTION, "
        ":RISK_DETAILED_DESCRIPTION, :DATE_RAISED, :PRJ_ID, :RAISED_BY_ROLE_ID, :RAISED_BY_PERSONNEL_ID, "
        ":LIKELIHOOD, :IMPACT, :COUNTERMEASURES, :OWNER_ROLE_ID, :OWNER_PERSONNEL_ID, :RISK_STATUS)");
    // RISK_NBR and PRJ_ID are not set here, so a risk's number and project stay as they were
    // inserted.
    d.sql.modify = QStringLiteral(
        "update RISK set RISK_DESCRIPTION = :RISK_DESCRIPTION, RISK_DETAILED_DESCRIPTION = :RISK_DETAILED_DESCRIPTION, "
        "DATE_RAISED = :DATE_RAISED, RAISED_BY_ROLE_ID = :RAISED_BY_ROLE_ID, "
        "RAISED_BY_PERSONNEL_ID = :RAISED_BY_PERSONNEL_ID, LIKELIHOOD = :LIKELIHOOD, IMPACT = :IMPACT, "
        "COUNTERMEASURES = :COUNTERMEASURES, OWNER_ROLE_ID = :OWNER_ROLE_ID, "
        "OWNER_PERSONNEL_ID = :OWNER_PERSONNEL_ID, RISK_STATUS = :RISK_STATUS where RISK_ID = :RISK_ID");
    d.sql.remove = QStringLiteral("delete from RISK where RISK_ID = :RISK_ID");
    // The display format shared by DATE_RAISED and the audit date fields.
    const QString dateFormat = QStringLiteral("dd mmm yyyy");
    // One entry per select column in the same order, so the second role and person columns line up
    // with the …1 names. The joined names are written by no statement. The audit fields returned
    // by auditFields follow for the CREATE_ and UPDATE_ columns.
    d.fields = std::vector<FieldDef>{
        hidden(required(integerField(QStringLiteral("RISK_ID")))),
        integerField(QStringLiteral("RISK_NBR"), QStringLiteral("Risk No.")),
        required(stringField(QStringLiteral("RISK_DESCRIPTION"), 80, QStringLiteral("Description"))),
        blobField(QStringLiteral("RISK_DETAILED_DESCRIPTION")),
        required(dateField(QStringLiteral("DATE_RAISED"), QStringLiteral("Date Raised"), dateFormat)),
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        hidden(required(integerField(QStringLiteral("RAISED_BY_ROLE_ID"), QStringLiteral("Raised by Role")))),
        stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, QStringLiteral("Raised by Role")),
        hidden(required(integerField(QStringLiteral("RAISED_BY_PERSONNEL_ID"), QStringLiteral("Raised by Person")))),
        stringField(QStringLiteral("PERSON_NAME"), 80, QStringLiteral("Raised by")),
        shown(blobField(QStringLiteral("LIKELIHOOD"), QStringLiteral("Likelihood"))),
        shown(blobField(QStringLiteral("IMPACT"), QStringLiteral("Impact"))),
        shown(blobField(QStringLiteral("COUNTERMEASURES"), QStringLiteral("Countermeasures"))),
        hidden(integerField(QStringLiteral("OWNER_ROLE_ID"))),
        stringField(QStringLiteral("ROLE_DESCRIPTION1"), 80, QStringLiteral("Owner Role")),
        hidden(integerField(QStringLiteral("OWNER_PERSONNEL_ID"), QStringLiteral("Owner"))),
        stringField(QStringLiteral("PERSON_NAME1"), 80, QStringLiteral("Owner")),
        required(stringField(QStringLiteral("RISK_STATUS"), 20, QStringLiteral("Status"))),
    } + auditFields({}, dateFormat);
    // Built from literals and current-record values. For risk 12 described as "Flood" it reads
    // "Are you sure you want to delete Risk No.12 Flood ?", with no space before the number.
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete Risk No.")),
                       fieldText(QStringLiteral("RISK_NBR")), text(QStringLiteral(" ")),
                       fieldText(QStringLiteral("RISK_DESCRIPTION")), text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("Risk is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Risk with this Description already Exists");
    // A typed number another client took after the schema's own check (which
    // says the same in the usual case).
    d.constraintMessages = {{QStringLiteral("UQ_RISK_NBR"),
                             {text(QStringLiteral("Risk No.")), fieldText(QStringLiteral("RISK_NBR")),
                              text(QStringLiteral(" is already in use in this project"))}}};
    // The field that takes a new record's key.
    d.newKeyField = QStringLiteral("RISK_ID");
    // PRJ_ID is taken from the current record of IBDSProject.
    d.parentKeys = {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject"), {}}};
    // DATE_RAISED gets a default with no fixed value and the flag set. RISK_STATUS gets the fixed
    // text "Open" with the flag cleared.
    d.defaults = {{QStringLiteral("DATE_RAISED"), {}, true},
                  {QStringLiteral("RISK_STATUS"), QStringLiteral("Open"), false}};
    return d;
}

} // namespace corvadel::records
