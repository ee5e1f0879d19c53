/*
 * Defines the two datasets behind the quality-review window: the reviews of the current project,
 * and the reviewer lines under the current review. Each definition holds its SQL, fields, messages
 * and parent keys. The reviewer definition also installs two handlers. One refuses to delete a
 * reviewer whose attendance is recorded. The other keeps a role pick list on the current line's
 * role. Reviews are read by the PRJ_ID of DSProject and reviewer lines by the QR_ID of
 * DSQualityReview, and a new line has its review posted first.
 */
#include "records/QualityReview/QualityReviewDataSets.h"

#include "data/DataModule.h"
#include "data/DataSource.h"
#include "data/Errors.h"
#include "records/AuditFields.h"

namespace corvadel::records {

using namespace corvadel::data;

namespace {

// These are the review columns with the product, role and person names joined in. Both person
// joins yield PERSON_NAME, so the aliases FACILITATOR_NAME and OWNER_NAME give the two names
// distinct columns. The left outer joins keep a review whose product, role or person has no match.
const QString ReviewColumns = QStringLiteral(
    "select Q.QR_ID, Q.PRJ_ID, Q.PRODUCT_ID, PR.PRODUCT_DESCRIPTION, Q.SCHEDULED_REVIEW_DATE, "
    "Q.FACILITATED_BY_ROLE_ID, R1.ROLE_DESCRIPTION, Q.FACILITATED_BY_PERSONNEL_ID, P1.PERSON_NAME, "
    "Q.VERSION_FOR_REVIEW, Q.ACTUAL_REVIEW_DATE, Q.SIGNED_OFF_VERSION, Q.SIGN_OFF_DATE, Q.MEETING_LOCATION, "
    "Q.INVITATIONS_SENT_DATE, Q.QR_STATUS, Q.OWNER_ROLE_ID, R2.ROLE_DESCRIPTION, Q.OWNER_PERSONNEL_ID, "
    "P2.PERSON_NAME, Q.NOTES, Q.CREATE_DATE, Q.CREATE_TIME, Q.CREATED_BY, Q.UPDATE_DATE, Q.UPDATE_TIME, "
    "Q.UPDATED_BY, P1.PERSON_NAME as FACILITATOR_NAME, P2.PERSON_NAME as OWNER_NAME "
    "from QUALITY_REVIEW Q "
    "left outer join PRODUCT PR on PR.PRODUCT_ID = Q.PRODUCT_ID "
    "left outer join ROLES R1 on R1.ROLE_ID = Q.FACILITATED_BY_ROLE_ID "
    "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = Q.FACILITATED_BY_PERSONNEL_ID "
    "left outer join ROLES R2 on R2.ROLE_ID = Q.OWNER_ROLE_ID "
    "left outer join PERSONNEL P2 on P2.PERSONNEL_ID = Q.OWNER_PERSONNEL_ID");

// These are the reviewer-line columns with the role name, person name and EMAIL_ADDR joined in.
// EMAIL_ADDR is what prepareInvitation reads, and a line whose person has no PERSONNEL row still
// appears, with a null address.
const QString ReviewerColumns = QStringLiteral(
    "select Q.QR_ID, Q.PRJ_ID, Q.INVOLVEMENT_ROLE_ID, R.ROLE_DESCRIPTION, Q.INVOLVEMENT_PERSONNEL_ID, "
    "P.PERSON_NAME, P.EMAIL_ADDR, Q.ACCEPTED_INVITATION_DATE, Q.REVIEW_COMMENTS_RECEIVED_DATE, "
    "Q.ATTENDED_REVIEW, Q.NOTES, Q.CREATE_DATE, Q.CREATE_TIME, Q.CREATED_BY, Q.UPDATE_DATE, Q.UPDATE_TIME, "
    "Q.UPDATED_BY "
    "from QUALITY_REVIEW_INVOLVEMENT Q "
    "left outer join ROLES R on R.ROLE_ID = Q.INVOLVEMENT_ROLE_ID "
    "left outer join PERSONNEL P on P.PERSONNEL_ID = Q.INVOLVEMENT_PERSONNEL_ID");

// A name shown through another dataset: the result column of that dataset's
// first row whose key equals this row's key, empty when it holds none.
FieldDef lookupName(const QString &name, const QString &label, const QString &lookupDataSet,
                    const QString &keyField, const QString &lookupKeyField, const QString &resultField)
{
    FieldDef f = stringField(name, 80, label);
    // None of these lookup names appears in the insert or update statements below; each only shows
    // the name that matches its key field.
    f.kind = FieldKind::Lookup;
    f.lookupDataSet = lookupDataSet;
    f.keyFields = {keyField};
    f.lookupKeyFields = {lookupKeyField};
    f.lookupResultField = resultField;
    return f;
}

// A reviewer whose attendance has been recorded either way stays on the
// review: the refusal comes before the delete confirmation.
void IBDSQualityReviewInvolvementBeforeDelete(TDModBase &module, Dataset &ds)
{
    // Any non-empty ATTENDED_REVIEW blocks the delete, whatever it records; only a line with the
    // field empty is let through.
    if (ds.fieldByName(QStringLiteral("ATTENDED_REVIEW"))->asString().isEmpty())
        return;
    module.prompt().warning(QStringLiteral("Reviewer attended review, deletion not allowed"));
    // The warning is shown first, and the thrown Abort then leaves the beforeDelete handler.
    throw Abort();
}

// Keeps the pair-2 role list on the current reviewer's role, so that its
// person list offers the people of that role; when the list does not hold
// the role it stays where it was.
void DSQualityReviewInvolvementDataChange(TDModBase &module, Dataset &reviewers)
{
    // The sync is skipped when the pick list is missing from the module or not open, and when the
    // reviewer dataset is closed.
    Dataset *roles = module.dataSet(QStringLiteral("IBQLkupProjectRole2"));
    if (!roles || !roles->isOpen() || !reviewers.isOpen())
        return;
    const QVariant role = reviewers.fieldByName(QStringLiteral("INVOLVEMENT_ROLE_ID"))->value();
    // A new line with no role chosen yet holds a null role, so there is nothing to locate.
    if (role.isNull() || !role.isValid())
        return;
    roles->locate(QStringLiteral("ROLE_ID"), role);
}

} // namespace

// The review dataset holds one row per QUALITY_REVIEW of the current project, as a detail of
// DSProject, with SQL for each operation and its fields.
DatasetDef qualityReviewDataSet()
{
    DatasetDef d;
    d.name = QStringLiteral("IBDSQualityReview");
    d.dataSource = QStringLiteral("DSQualityReview");
    d.group = Group::Project;
    d.master = QStringLiteral("DSProject");
    // The select is filtered by the master's PRJ_ID and lists the newest review first by
    // descending QR_ID; refresh rereads the single row with that QR_ID.
    d.sql.select = ReviewColumns + QStringLiteral(" where Q.PRJ_ID = :PRJ_ID order by QR_ID desc");
    d.sql.refresh = ReviewColumns + QStringLiteral(" where QR_ID = :QR_ID");
    d.sql.insert = QStringLiteral(
        "insert into QUALITY_REVIEW (QR_ID, PRJ_ID, PRODUCT_ID, SCHEDULED_REVIEW_DATE, FACILITATED_BY_ROLE_ID, "
        "FACILITATED_BY_PERSONNEL_ID, VERSION_FOR_REVIEW, ACTUAL_REVIEW_DATE, SIGNED_OFF_VERSION, SIGN_OFF_DATE, "
        "MEETING_LOCATION, INVITATIONS_SENT_DATE, QR_STATUS, OWNER_ROLE_ID, OWNER_PERSONNEL_ID, NOTES) values "
        "(:QR_ID, :PRJ_ID, :PRODUCT_ID, :SCHEDULED_REVIEW_DATE, :FACILITATED_BY_ROLE_ID, "
        ":FACILITATED_BY_PERSONNEL_ID, :VERSION_FOR_REVIEW, :ACTUAL_REVIEW_DATE, :SIGNED_OFF_VERSION, "
        ":SIGN_OFF_DATE, :MEETING_LOCATION, :INVITATIONS_SENT_DATE, :QR_STATUS, :OWNER_ROLE_ID, "
        ":OWNER_PERSONNEL_ID, :NOTES)");
    // The update never sets QR_ID or PRJ_ID, so a posted review keeps its number and its project;
    // the audit columns are in neither the insert nor the update.
    d.sql.modify = QStringLiteral(
        "update QUALITY_REVIEW set PRODUCT_ID = :PRODUCT_ID, SCHEDULED_REVIEW_DATE = :SCHEDULED_REVIEW_DATE, "
        "FACILITATED_BY_ROLE_ID = :FACILITATED_BY_ROLE_ID, FACILITATED_BY_PERSONNEL_ID = :FACILITATED_BY_PERSONNEL_ID, "
        "VERSION_FOR_REVIEW = :VERSION_FOR_REVIEW, ACTUAL_REVIEW_DATE = :ACTUAL_REVIEW_DATE, "
        "SIGNED_OFF_VERSION = :SIGNED_OFF_VERSION, SIGN_OFF_DATE = :SIGN_OFF_DATE, "
        "MEETING_LOCATION = :MEETING_LOCATION, INVITATIONS_SENT_DATE = :INVITATIONS_SENT_DATE, "
        "QR_STATUS = :QR_STATUS, OWNER_ROLE_ID = :OWNER_ROLE_ID, OWNER_PERSONNEL_ID = :OWNER_PERSONNEL_ID, "
        "NOTES = :NOTES where QR_ID = :QR_ID");
    d.sql.remove = QStringLiteral("delete from QUALITY_REVIEW where QR_ID = :QR_ID");
    const QString dateFormat = QStringLiteral("dd mmm yyyy");
    // The select's joined names go unused: the five name fields look their
    // names up in the lists the window offers, so a facilitator or owner shows
    // only while the pick list holds that person.
    d.fields = std::vector<FieldDef>{
        required(integerField(QStringLiteral("QR_ID"), QStringLiteral("QR Identifier"))),
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        hidden(required(integerField(QStringLiteral("PRODUCT_ID"), QStringLiteral("Product")))),
        lookupName(QStringLiteral("PRODUCT_DESCRIPTION"), QStringLiteral("Product"), QStringLiteral("IBDSProduct"),
                   QStringLiteral("PRODUCT_ID"), QStringLiteral("PRODUCT_ID"), QStringLiteral("PRODUCT_DESCRIPTION")),
        required(dateField(QStringLiteral("SCHEDULED_REVIEW_DATE"), QStringLiteral("Scheduled Review Date"), dateFormat)),
        hidden(integerField(QStringLiteral("FACILITATED_BY_ROLE_ID"), QStringLiteral("Facilitated by (Role)"))),
        hidden(lookupName(QStringLiteral("ROLE_DESCRIPTION"), QStringLiteral("Facilitated by (Role)"),
                          QStringLiteral("IBQLkupProjectRole1"), QStringLiteral("FACILITATED_BY_ROLE_ID"),
                          QStringLiteral("ROLE_ID"), QStringLiteral("ROLE_DESCRIPTION"))),
        hidden(integerField(QStringLiteral("FACILITATED_BY_PERSONNEL_ID"), QStringLiteral("Facilitator"))),
        lookupName(QStringLiteral("PERSON_NAME"), QStringLiteral("Facilitator"), QStringLiteral("IBQLkupProjectRolePerson1"),
                   QStringLiteral("FACILITATED_BY_PERSONNEL_ID"), QStringLiteral("PERSONNEL_ID"), QStringLiteral("PERSON_NAME")),
        hidden(stringField(QStringLiteral("VERSION_FOR_REVIEW"), 20, QStringLiteral("Version for Review"))),
        hidden(dateField(QStringLiteral("ACTUAL_REVIEW_DATE"), QStringLiteral("Actual Review Date"), dateFormat)),
        hidden(stringField(QStringLiteral("SIGNED_OFF_VERSION"), 20, QStringLiteral("Signed Off Version No."))),
        dateField(QStringLiteral("SIGN_OFF_DATE"), QStringLiteral("Sign Off Date"), dateFormat),
        hidden(stringField(QStringLiteral("MEETING_LOCATION"), 80, QStringLiteral("Meeting Location"))),
        hidden(dateField(QStringLiteral("INVITATIONS_SENT_DATE"), QStringLiteral("Invitations Sent"), dateFormat)),
        stringField(QStringLiteral("QR_STATUS"), 20, QStringLiteral("Status")),
        blobField(QStringLiteral("NOTES"), QStringLiteral("Notes")),
        hidden(integerField(QStringLiteral("OWNER_ROLE_ID"), QStringLiteral("Owner Role"))),
        hidden(lookupName(QStringLiteral("ROLE_DESCRIPTION1"), {}, QStringLiteral("IBQLkupProjectRole2"),
                          QStringLiteral("OWNER_ROLE_ID"), QStringLiteral("ROLE_ID"), QStringLiteral("ROLE_DESCRIPTION"))),
        hidden(integerField(QStringLiteral("OWNER_PERSONNEL_ID"), QStringLiteral("Owner"))),
        lookupName(QStringLiteral("PERSON_NAME1"), QStringLiteral("Owner"), QStringLiteral("IBQLkupProjectRolePerson2"),
                   QStringLiteral("OWNER_PERSONNEL_ID"), QStringLiteral("PERSONNEL_ID"), QStringLiteral("PERSON_NAME")),
    } + auditFields({}, dateFormat) + std::vector<FieldDef>{
        // The stored facilitator and owner as the database names them, for
        // lists of reviews: the lookup fields above only name the people
        // their pick lists happen to hold.
        hidden(readOnly(stringField(QStringLiteral("FACILITATOR_NAME"), 80, QStringLiteral("Facilitator")))),
        hidden(readOnly(stringField(QStringLiteral("OWNER_NAME"), 80, QStringLiteral("Owner")))),
    };
    // The segments are joined as they stand: for review 12 the question reads "Are you sure you
    // want to delete Quality Review No.12 ?", with no space before the number.
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete Quality Review No.")),
                       fieldText(QStringLiteral("QR_ID")), text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("Quality Review is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Quality Review already Exists");
    // Nothing else is preset.
    d.newKeyField = QStringLiteral("QR_ID");
    // PRJ_ID is the review's one parent key, tied to IBDSProject.
    d.parentKeys = {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject"), {}}};
    return d;
}

// The reviewer-line dataset holds the involvement rows of the current review, as a detail of
// DSQualityReview, each line identified by review, project, role and person.
DatasetDef qualityReviewInvolvementDataSet()
{
    DatasetDef d;
    d.name = QStringLiteral("IBDSQualityReviewInvolvement");
    d.dataSource = QStringLiteral("DSQualityReviewInvolvement");
    d.group = Group::Project;
    d.master = QStringLiteral("DSQualityReview");
    // There is no order by, so lines come in the order the server returns them, and that is also
    // the order of the invitation's To list.
    d.sql.select = ReviewerColumns + QStringLiteral(" where Q.QR_ID = :QR_ID");
    // Refresh finds the line by its current role and person, the pair the duplicate message treats
    // as unique within a review.
    d.sql.refresh = ReviewerColumns + QStringLiteral(
        " where Q.QR_ID = :QR_ID and Q.INVOLVEMENT_ROLE_ID = :INVOLVEMENT_ROLE_ID"
        " and Q.INVOLVEMENT_PERSONNEL_ID = :INVOLVEMENT_PERSONNEL_ID");
    d.sql.insert = QStringLiteral(
        "insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID, "
        "ACCEPTED_INVITATION_DATE, REVIEW_COMMENTS_RECEIVED_DATE, ATTENDED_REVIEW, NOTES) values (:QR_ID, :PRJ_ID, "
        ":INVOLVEMENT_ROLE_ID, :INVOLVEMENT_PERSONNEL_ID, :ACCEPTED_INVITATION_DATE, "
        ":REVIEW_COMMENTS_RECEIVED_DATE, :ATTENDED_REVIEW, :NOTES)");
    // A reviewer's role and person can change in place: the row is found by
    // the values it had when it was read.
    d.sql.modify = QStringLiteral(
        "update QUALITY_REVIEW_INVOLVEMENT set INVOLVEMENT_ROLE_ID = :INVOLVEMENT_ROLE_ID, "
        "INVOLVEMENT_PERSONNEL_ID = :INVOLVEMENT_PERSONNEL_ID, ACCEPTED_INVITATION_DATE = :ACCEPTED_INVITATION_DATE, "
        "REVIEW_COMMENTS_RECEIVED_DATE = :REVIEW_COMMENTS_RECEIVED_DATE, ATTENDED_REVIEW = :ATTENDED_REVIEW, "
        "NOTES = :NOTES where QR_ID = :QR_ID and PRJ_ID = :PRJ_ID "
        "and INVOLVEMENT_ROLE_ID = :OLD_INVOLVEMENT_ROLE_ID and INVOLVEMENT_PERSONNEL_ID = :OLD_INVOLVEMENT_PERSONNEL_ID");
    // Every key of the delete is an OLD_ value, so the row removed is the one as stored, even if
    // its role or person was edited first.
    d.sql.remove = QStringLiteral(
        "delete from QUALITY_REVIEW_INVOLVEMENT where QR_ID = :OLD_QR_ID and PRJ_ID = :OLD_PRJ_ID "
        "and INVOLVEMENT_ROLE_ID = :OLD_INVOLVEMENT_ROLE_ID and INVOLVEMENT_PERSONNEL_ID = :OLD_INVOLVEMENT_PERSONNEL_ID");
    const QString dateFormat = QStringLiteral("dd mmm yyyy");
    // ROLE_DESCRIPTION and PERSON_NAME here are plain string fields filled by the select's joins,
    // not lookups like the review's names. EMAIL_ADDR is hidden and is carried for the invitation.
    d.fields = std::vector<FieldDef>{
        hidden(required(integerField(QStringLiteral("QR_ID"), QStringLiteral("QR Identifier")))),
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        hidden(required(integerField(QStringLiteral("INVOLVEMENT_ROLE_ID"), QStringLiteral("Role")))),
        stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, QStringLiteral("Role")),
        hidden(required(integerField(QStringLiteral("INVOLVEMENT_PERSONNEL_ID"), QStringLiteral("Reviewer")))),
        stringField(QStringLiteral("PERSON_NAME"), 80, QStringLiteral("Reviewer")),
        dateField(QStringLiteral("ACCEPTED_INVITATION_DATE"), QStringLiteral("Invite Accepted on"), dateFormat),
        dateField(QStringLiteral("REVIEW_COMMENTS_RECEIVED_DATE"), QStringLiteral("Review Comments Received"), dateFormat),
        hidden(stringField(QStringLiteral("ATTENDED_REVIEW"), 3, QStringLiteral("Attended Review"))),
        blobField(QStringLiteral("NOTES"), QStringLiteral("Notes")),
        hidden(stringField(QStringLiteral("EMAIL_ADDR"), 40)),
    } + auditFields({}, dateFormat);
    // The name follows the text directly, so the question reads "Are you sure you want to delete
    // Reviewer<name> ?", with no space before the name.
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete Reviewer")),
                       fieldText(QStringLiteral("PERSON_NAME")), text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Person already exists as a Reviewer on this review");
    // There are two parent keys: PRJ_ID from IBDSProject and QR_ID from IBDSQualityReview.
    d.parentKeys = {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject"), {}},
                    {QStringLiteral("QR_ID"), QStringLiteral("IBDSQualityReview"), {}}};
    // IBDSQualityReview is named to be posted before a reviewer line is inserted under it.
    d.postBeforeInsert = QStringLiteral("IBDSQualityReview");
    // The lambda captures the data source's name by value, since d is a local returned by copy.
    // module and ds are captured by reference below, so both must outlive the dataset's handlers
    // and connections.
    d.install = [name = d.dataSource](TDModBase &module, Dataset &ds) {
        ds.beforeDelete.push_back([&module](Dataset &d) { IBDSQualityReviewInvolvementBeforeDelete(module, d); });
        DataSource *source = module.dataSource(name);
        auto dataChange = [&module, &ds] { DSQualityReviewInvolvementDataChange(module, ds); };
        // With ds as the context object, both connections are dropped when the dataset is
        // destroyed. Moving to another line or changing a field reruns the sync, so editing
        // INVOLVEMENT_ROLE_ID moves the role list at once.
        QObject::connect(source, &DataSource::currentRowChanged, &ds, dataChange);
        QObject::connect(source, &DataSource::fieldChanged, &ds, dataChange);
    };
    return d;
}

} // namespace corvadel::records
