/*
 * Builds the dataset definitions behind the change request window: the change request itself, its
 * three kinds of lines, the record sheet's query and the fields of a read-only list. Each kind of
 * line is described by a LineTable. From it, lineDataSet derives the select, refresh, insert,
 * update and delete statements and the parent keys, and the public functions then add fields and
 * messages. Every line dataset hangs off DSChangeRequest, which itself hangs off DSProject. The
 * resource lines also get handlers: each line's cost is computed from its days and rate, and after
 * an open, post or delete the lines are walked to give a total held in ten-thousandths, with
 * addLineCost rounding at each step.
 */
#include "records/ChangeRequest/ChangeRequestDataSets.h"

#include "data/DataModule.h"
#include "records/AuditFields.h"

#include <cmath>

namespace corvadel::records {

using namespace corvadel::data;

namespace {

// Shared by the change request's dataset and the sheet query, which cuts off its leading "select "
// and puts project columns in front. Roles and personnel are joined twice, raised-by first and
// owner second, so ROLE_DESCRIPTION and PERSON_NAME each occur twice; the field lists name the
// second pair ROLE_DESCRIPTION1 and PERSON_NAME1. The outer joins keep a change request whose role
// or person key matches no row, with empty descriptions.
const QString RequestColumns = QStringLiteral(
    "select C.CR_ID, C.CR_DESCRIPTION, C.CR_DETAILED_DESCRIPTION, C.DATE_RAISED, C.PRJ_ID, C.RAISED_BY_ROLE_ID, "
    "R1.ROLE_DESCRIPTION, C.RAISED_BY_PERSONNEL_ID, P1.PERSON_NAME, C.BENEFITS, C.RISKS_BY_NOT_CHANGING, "
    "C.IMPACT_ON_PLAN, C.EXCEPTION_DETAILS, C.CM_MEETING_DATE, C.CM_MEETING_COMMENTS, C.AGREED_ACTION, "
    "C.ACTION_REASON, C.PRIORITY, C.CR_STATUS, C.OWNER_ROLE_ID, R2.ROLE_DESCRIPTION, C.OWNER_PERSONNEL_ID, "
    "P2.PERSON_NAME, C.CREATE_DATE, C.CREATE_TIME, C.CREATED_BY, C.UPDATE_DATE, C.UPDATE_TIME, C.UPDATED_BY "
    "from CHANGE_REQUEST C "
    "left outer join ROLES R1 on R1.ROLE_ID = C.RAISED_BY_ROLE_ID "
    "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = C.RAISED_BY_PERSONNEL_ID "
    "left outer join ROLES R2 on R2.ROLE_ID = C.OWNER_ROLE_ID "
    "left outer join PERSONNEL P2 on P2.PERSONNEL_ID = C.OWNER_PERSONNEL_ID");

// What sets one kind of a change request's lines apart. Every kind is a
// table keyed by the change request and one column of its own, read with
// its audit columns by the change request's key; the rest of the statements
// follow from these.
struct LineTable
{
    const char *kind;       // names the dataset and its data source
    // Used unqualified in the insert, update and delete, and with the alias in the select.
    const char *table;
    const char *alias;      // the table's alias in the select
    const char *key;        // tells the lines of one change request apart
    const char *columns;    // read before the audit columns
    const char *joins;      // the descriptions the columns read
    const char *order;      // appended to the select, may be empty
    // Besides the two keys, these are also the only columns the update sets.
    QStringList written;    // posted besides the two keys
    // The line carries the project's key, taken from the project on insert;
    // it is never changed afterwards.
    bool ofProject;
};

// The six audit columns qualified by the alias and joined with commas: for "CRI" this gives
// "CRI.CREATE_DATE, CRI.CREATE_TIME, ..., CRI.UPDATED_BY".
QString auditColumns(const QString &alias)
{
    QStringList columns;
    for (const char *column : {"CREATE_DATE", "CREATE_TIME", "CREATED_BY", "UPDATE_DATE", "UPDATE_TIME", "UPDATED_BY"})
        columns << alias + u'.' + QLatin1String(column);
    return columns.join(QStringLiteral(", "));
}

// Binds each column to a parameter of the same name for an update's set clause: {"IMPACT"} gives
// {"IMPACT = :IMPACT"}.
QStringList assignments(const QStringList &columns)
{
    QStringList set;
    for (const QString &column : columns)
        set << column + QStringLiteral(" = :") + column;
    return set;
}

// The dataset's names, master, statements and parent keys; the caller adds
// its fields and messages. A stored line is found by the keys it had when
// read, so choosing another item on it changes that line.
DatasetDef lineDataSet(const LineTable &line)
{
    const QString table = QLatin1String(line.table);
    const QString alias = QLatin1String(line.alias);
    const QString key = QLatin1String(line.key);
    const QString columns = QStringLiteral("select ") + QLatin1String(line.columns) + QStringLiteral(", ")
                            + auditColumns(alias) + QStringLiteral(" from ") + table + u' ' + alias + u' '
                            + QLatin1String(line.joins);
    // Each read is limited to the lines of one change request, bound as :CR_ID.
    const QString byRequest = QStringLiteral(" where ") + alias + QStringLiteral(".CR_ID = :CR_ID");
    const QStringList keys = {QStringLiteral("CR_ID"), key};
    // The insert's column order is the two keys, then PRJ_ID for project lines, then the written
    // columns. For products this is CR_ID, PRODUCT_ID, PRJ_ID, IMPACT, COMPLETED_BY_ROLE_ID,
    // COMPLETED_BY_PERSONNEL_ID.
    const QStringList inserted = keys + (line.ofProject ? QStringList{QStringLiteral("PRJ_ID")} : QStringList{})
                                 + line.written;

    DatasetDef d;
    // For "Issue" this gives IBDSChangeRequestIssue, read through DSChangeRequestIssue, the source
    // the issue page asks the window for.
    d.name = QStringLiteral("IBDSChangeRequest") + QLatin1String(line.kind);
    d.dataSource = QStringLiteral("DSChangeRequest") + QLatin1String(line.kind);
    d.group = Group::Project;
    d.master = QStringLiteral("DSChangeRequest");
    // The order text is appended as given, so it has to start with a space; the resource lines
    // pass an empty one, so their select has no order by.
    d.sql.select = columns + byRequest + QLatin1String(line.order);
    // Re-reads one line by both keys. This brings in the joined columns the insert and update
    // never write, such as a resource line's DAILY_RATE.
    d.sql.refresh = columns + byRequest + QStringLiteral(" and ") + alias + u'.' + key + QStringLiteral(" = :") + key;
    // The parameter list is the columns joined with ", :" after the leading ':', so every name
    // gets its colon: for issues, "(CR_ID, ISSUE_ID) values (:CR_ID, :ISSUE_ID)".
    d.sql.insert = QStringLiteral("insert into %1 (%2) values (:%3)")
                       .arg(table, inserted.join(QStringLiteral(", ")), inserted.join(QStringLiteral(", :")));
    // Sets both keys and the written columns, and finds the row by the OLD_ key values. PRJ_ID is
    // left out, so a line keeps its project. With no written columns, as for issues, it sets only
    // CR_ID and ISSUE_ID.
    d.sql.modify = QStringLiteral("update %1 set %2 where CR_ID = :OLD_CR_ID and %3 = :OLD_%3")
                       .arg(table, assignments(keys + line.written).join(QStringLiteral(", ")), key);
    // Removes the row by the line's current key values, without the OLD_ prefix the update uses.
    d.sql.remove = QStringLiteral("delete from %1 where CR_ID = :CR_ID and %2 = :%2").arg(table, key);
    // Project lines take PRJ_ID from IBDSProject, and every line takes CR_ID from
    // IBDSChangeRequest.
    if (line.ofProject)
        d.parentKeys.push_back({QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject"), {}});
    d.parentKeys.push_back({QStringLiteral("CR_ID"), QStringLiteral("IBDSChangeRequest"), {}});
    d.postBeforeInsert = QStringLiteral("IBDSChangeRequest");
    return d;
}

// The completing role and person, which product and resource lines both write after their own
// column.
const QStringList Completion = {QStringLiteral("COMPLETED_BY_ROLE_ID"), QStringLiteral("COMPLETED_BY_PERSONNEL_ID")};

// Issue lines write only their two keys and carry no project, so an update can only swap one issue
// for another.
const LineTable IssueLines = {
    "Issue", "CHANGE_REQUEST_ISSUE", "CRI", "ISSUE_ID",
    "CRI.CR_ID, CRI.ISSUE_ID, I.ISSUE_NBR, I.ISSUE_DESCRIPTION",
    "left outer join ISSUE I on I.ISSUE_ID = CRI.ISSUE_ID",
    " order by I.ISSUE_NBR",
    {},
    false,
};

// Product lines carry the project's key, write IMPACT and the completing role and person, and come
// back ordered by product description.
const LineTable ProductLines = {
    "Product", "CHANGE_REQUEST_PRODUCT", "CRP", "PRODUCT_ID",
    "CRP.CR_ID, CRP.PRODUCT_ID, CRP.PRJ_ID, P.PRODUCT_TYPE_ID, PT.PRODUCT_TYPE_DESCRIPTION, "
    "P.PRODUCT_DESCRIPTION, CRP.IMPACT, CRP.COMPLETED_BY_ROLE_ID, R.ROLE_DESCRIPTION, "
    "CRP.COMPLETED_BY_PERSONNEL_ID, P1.PERSON_NAME",
    "left outer join PRODUCT P on P.PRODUCT_ID = CRP.PRODUCT_ID "
    "left outer join PRODUCT_TYPE PT on P.PRODUCT_TYPE_ID = PT.PRODUCT_TYPE_ID "
    "left outer join ROLES R on R.ROLE_ID = CRP.COMPLETED_BY_ROLE_ID "
    "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = CRP.COMPLETED_BY_PERSONNEL_ID",
    " order by P.PRODUCT_DESCRIPTION",
    QStringList{QStringLiteral("IMPACT")} + Completion,
    true,
};

// The project role's daily rate for the required role prices the line.
const LineTable ResourceLines = {
    "Resource", "CHANGE_REQUEST_RESOURCE", "CRR", "ROLE_ID",
    "CRR.CR_ID, CRR.ROLE_ID, CRR.PRJ_ID, R.ROLE_DESCRIPTION, PR.DAILY_RATE, CRR.RESOURCE_DAYS, "
    "CRR.COMPLETED_BY_ROLE_ID, R1.ROLE_DESCRIPTION, CRR.COMPLETED_BY_PERSONNEL_ID, P.PERSON_NAME",
    "left outer join ROLES R on R.ROLE_ID = CRR.ROLE_ID "
    "left outer join PROJECT_ROLE PR on PR.ROLE_ID = CRR.ROLE_ID and PR.PRJ_ID = CRR.PRJ_ID "
    "left outer join ROLES R1 on R1.ROLE_ID = CRR.COMPLETED_BY_ROLE_ID "
    "left outer join PERSONNEL P on P.PERSONNEL_ID = CRR.COMPLETED_BY_PERSONNEL_ID",
    "",
    QStringList{QStringLiteral("RESOURCE_DAYS")} + Completion,
    true,
};

// A line's cost: days times the project's daily rate for the required role,
// an empty value counting as 0. The rate arrives only with the re-read after
// a post, so a new line costs 0 until then.
void IBDSChangeRequestResourceCalcFields(Dataset &ds)
{
    // RESOURCE_DAYS is read as an integer and DAILY_RATE as a float: 3 days at a rate of 450.50
    // give 1351.5.
    ds.fieldByName(QStringLiteral("CalcCost"))
        ->setValue(ds.fieldByName(QStringLiteral("RESOURCE_DAYS"))->asInteger()
                   * ds.fieldByName(QStringLiteral("DAILY_RATE"))->asFloat());
}

// The change request's total: the lines are walked from first to last, which
// leaves the last line current. Typed values count once the line is posted.
void recomputeTotalCost(TDModBase &module, Dataset &lines)
{
    // Kept in ten-thousandths, so a line cost of 1351.5 adds 13515000.
    qint64 total = 0;
    // Looked up once; it reads whichever line is current as the walk moves along.
    Field *cost = lines.fieldByName(QStringLiteral("CalcCost"));
    // Starting at the first line means every line counts, whatever line was current before.
    lines.first();
    while (!lines.eof()) {
        total = addLineCost(total, cost->asFloat());
        lines.next();
    }
    // The module is handed ten-thousandths, the unit totalCostText formats.
    module.setTotalCost(total);
}

// Opened, or read again for another change request.
void IBDSChangeRequestResourceAfterOpen(TDModBase &module, Dataset &ds) { recomputeTotalCost(module, ds); }
// A line was posted; the dataset has already re-read it, so its rate is in.
void IBDSChangeRequestResourceAfterPost(TDModBase &module, Dataset &ds) { recomputeTotalCost(module, ds); }
// The deleted line no longer appears in the walk, so the total falls by its cost.
void IBDSChangeRequestResourceAfterDelete(TDModBase &module, Dataset &ds) { recomputeTotalCost(module, ds); }

} // namespace

// Rounds half to even by hand. A sum of 12.5 gives whole 12 and fraction 0.5; 12 is even, so 12 is
// kept, while 13.5 becomes 14. Using floor keeps negative sums right: -2.5 gives whole -3 and
// fraction 0.5, and -3 is odd, so the result is -2. Because each step returns a whole number, the
// total stays whole however many lines are added.
qint64 addLineCost(qint64 totalTenThousandths, double lineCost)
{
    // The line's cost is scaled to ten-thousandths before it is added: 12.34 adds 123400.
    const double sum = double(totalTenThousandths) + lineCost * 10000.0;
    const double whole = std::floor(sum);
    const double fraction = sum - whole;
    auto rounded = qint64(whole);
    // For an odd negative value, rounded % 2 is -1, which the != 0 test still catches.
    if (fraction > 0.5 || (fraction == 0.5 && rounded % 2 != 0))
        ++rounded;
    return rounded;
}

// CR_ID is the only required field here. The owner's role and person keys are carried but hidden,
// and their descriptions are shown instead.
std::vector<FieldDef> changeRequestListFields()
{
    // The status field is as wide as its column, so the longer entries of the
    // status list are shown whole.
    return {
        width(required(integerField(QStringLiteral("CR_ID"), QStringLiteral("CR No."))), 12),
        width(stringField(QStringLiteral("CR_DESCRIPTION"), 80, QStringLiteral("Description")), 53),
        width(dateField(QStringLiteral("DATE_RAISED"), QStringLiteral("Date Raised")), 12),
        width(stringField(QStringLiteral("PRIORITY"), 20, QStringLiteral("Priority")), 24),
        width(stringField(QStringLiteral("CR_STATUS"), 40, QStringLiteral("Status")), 24),
        hidden(integerField(QStringLiteral("OWNER_ROLE_ID"))),
        width(stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, QStringLiteral("Owner Role")), 44),
        hidden(integerField(QStringLiteral("OWNER_PERSONNEL_ID"))),
        width(stringField(QStringLiteral("PERSON_NAME"), 80, QStringLiteral("Owner")), 96),
    };
}

namespace {

// The change request as the window and its sheet read it.
std::vector<FieldDef> requestFields()
{
    // Shared by DATE_RAISED, CM_MEETING_DATE and the audit dates.
    const QString dateFormat = QStringLiteral("dd mmm yyyy");
    // Two entries of the status and agreed-action lists are longer than 20
    // characters; their fields hold what the columns hold, so the chosen
    // entry is stored and shown whole.
    return std::vector<FieldDef>{
        required(integerField(QStringLiteral("CR_ID"), QStringLiteral("CR No."))),
        required(stringField(QStringLiteral("CR_DESCRIPTION"), 80, QStringLiteral("Description"))),
        blobField(QStringLiteral("CR_DETAILED_DESCRIPTION")),
        required(dateField(QStringLiteral("DATE_RAISED"), QStringLiteral("Date Raised"), dateFormat)),
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        hidden(required(integerField(QStringLiteral("RAISED_BY_ROLE_ID")))),
        hidden(stringField(QStringLiteral("ROLE_DESCRIPTION"), 80)),
        hidden(required(integerField(QStringLiteral("RAISED_BY_PERSONNEL_ID")))),
        hidden(stringField(QStringLiteral("PERSON_NAME"), 80)),
        blobField(QStringLiteral("BENEFITS")),
        blobField(QStringLiteral("RISKS_BY_NOT_CHANGING")),
        blobField(QStringLiteral("IMPACT_ON_PLAN")),
        blobField(QStringLiteral("EXCEPTION_DETAILS")),
        hidden(dateField(QStringLiteral("CM_MEETING_DATE"), {}, dateFormat)),
        blobField(QStringLiteral("CM_MEETING_COMMENTS")),
        hidden(stringField(QStringLiteral("AGREED_ACTION"), 40)),
        blobField(QStringLiteral("ACTION_REASON")),
        stringField(QStringLiteral("PRIORITY"), 20, QStringLiteral("Priority")),
        stringField(QStringLiteral("CR_STATUS"), 40, QStringLiteral("Status")),
        hidden(integerField(QStringLiteral("OWNER_ROLE_ID"), QStringLiteral("Owner Role"))),
        hidden(stringField(QStringLiteral("ROLE_DESCRIPTION1"), 80)),
        hidden(integerField(QStringLiteral("OWNER_PERSONNEL_ID"), QStringLiteral("Owner"))),
        stringField(QStringLiteral("PERSON_NAME1"), 80, QStringLiteral("Owner")),
    } + auditFields({}, dateFormat);
}

} // namespace

DatasetDef changeRequestDataSet()
{
    DatasetDef d;
    d.name = QStringLiteral("IBDSChangeRequest");
    d.dataSource = QStringLiteral("DSChangeRequest");
    d.group = Group::Project;
    d.master = QStringLiteral("DSProject");
    // Sorted by CR_ID descending.
    d.sql.select = RequestColumns + QStringLiteral(" where C.PRJ_ID = :PRJ_ID order by CR_ID desc");
    // Re-reads the one change request by its key alone, without the project filter.
    d.sql.refresh = RequestColumns + QStringLiteral(" where C.CR_ID = :CR_ID");
    // CR_ID is written along with every other column, so a new change request needs its key before
    // it is posted.
    d.sql.insert = QStringLiteral(
        "insert into CHANGE_REQUEST (CR_ID, CR_DESCRIPTION, CR_DETAILED_DESCRIPTION, DATE_RAISED, PRJ_ID, "
        "RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID, BENEFITS, RISKS_BY_NOT_CHANGING, IMPACT_ON_PLAN, "
        "EXCEPTION_DETAILS, CM_MEETING_DATE, CM_MEETING_COMMENTS, AGREED_ACTION, ACTION_REASON, PRIORITY, "
        "CR_STATUS, OWNER_ROLE_ID, OWNER_PERSONNEL_ID) values (:CR_ID, :CR_DESCRIPTION, :CR_DETAILED_DESCRIPTION, "
        ":DATE_RAISED, :PRJ_ID, :RAISED_BY_ROLE_ID, :RAISED_BY_PERSONNEL_ID, :BENEFITS, :RISKS_BY_NOT_CHANGING, "
        ":IMPACT_ON_PLAN, :EXCEPTION_DETAILS, :CM_MEETING_DATE, :CM_MEETING_COMMENTS, :AGREED_ACTION, "
        ":ACTION_REASON, :PRIORITY, :CR_STATUS, :OWNER_ROLE_ID, :OWNER_PERSONNEL_ID)");
    // Sets neither CR_ID nor PRJ_ID and finds the row by its current CR_ID, so a change request
    // keeps its key and its project.
    d.sql.modify = QStringLiteral(
        "update CHANGE_REQUEST set CR_DESCRIPTION = :CR_DESCRIPTION, CR_DETAILED_DESCRIPTION = :CR_DETAILED_DESCRIPTION, "
        "DATE_RAISED = :DATE_RAISED, RAISED_BY_ROLE_ID = :RAISED_BY_ROLE_ID, "
        "RAISED_BY_PERSONNEL_ID = :RAISED_BY_PERSONNEL_ID, BENEFITS = :BENEFITS, "
        "RISKS_BY_NOT_CHANGING = :RISKS_BY_NOT_CHANGING, IMPACT_ON_PLAN = :IMPACT_ON_PLAN, "
        "EXCEPTION_DETAILS = :EXCEPTION_DETAILS, CM_MEETING_DATE = :CM_MEETING_DATE, "
        "CM_MEETING_COMMENTS = :CM_MEETING_COMMENTS, AGREED_ACTION = :AGREED_ACTION, ACTION_REASON = :ACTION_REASON, "
        "PRIORITY = :PRIORITY, CR_STATUS = :CR_STATUS, OWNER_ROLE_ID = :OWNER_ROLE_ID, "
        "OWNER_PERSONNEL_ID = :OWNER_PERSONNEL_ID where CR_ID = :CR_ID");
    d.sql.remove = QStringLiteral("delete from CHANGE_REQUEST where CR_ID = :CR_ID");
    d.fields = requestFields();
    // The parts are joined as given, for example "Are you sure you want to delete Change Request
    // No.12 New screen ?", with the number straight after "No." and no space.
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete Change Request No.")),
                       fieldText(QStringLiteral("CR_ID")), text(QStringLiteral(" ")),
                       fieldText(QStringLiteral("CR_DESCRIPTION")), text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("Change Request is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Change Request with this Description already Exists");
    d.newKeyField = QStringLiteral("CR_ID");
    // Its PRJ_ID comes from the project's dataset.
    d.parentKeys = {{QStringLiteral("PRJ_ID"), QStringLiteral("IBDSProject"), {}}};
    // A new change request starts with priority Low and status Awaiting Review.
    d.defaults = {{QStringLiteral("DATE_RAISED"), {}, true},
                  {QStringLiteral("PRIORITY"), QStringLiteral("Low"), false},
                  {QStringLiteral("CR_STATUS"), QStringLiteral("Awaiting Review"), false}};
    return d;
}

DatasetDef changeRequestIssueDataSet()
{
    // The issue number and description come from the joined ISSUE row and are never written; only
    // the two keys are.
    DatasetDef d = lineDataSet(IssueLines);
    d.fields = std::vector<FieldDef>{
        hidden(required(integerField(QStringLiteral("CR_ID")))),
        hidden(required(integerField(QStringLiteral("ISSUE_ID")))),
        integerField(QStringLiteral("ISSUE_NBR"), QStringLiteral("Issue No.")),
        stringField(QStringLiteral("ISSUE_DESCRIPTION"), 80, QStringLiteral("Issue Description")),
    } + auditFields({}, {});
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete Related Issue No.")),
                       fieldText(QStringLiteral("ISSUE_NBR")), text(QStringLiteral(" ")),
                       fieldText(QStringLiteral("ISSUE_DESCRIPTION")), text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("CR Issue is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Issue already added to this CR");
    return d;
}

DatasetDef changeRequestProductDataSet()
{
    DatasetDef d = lineDataSet(ProductLines);
    // PRJ_ID is a required field because the insert writes it. The completing role and person
    // descriptions are required as well, alongside their hidden keys.
    d.fields = std::vector<FieldDef>{
        hidden(required(integerField(QStringLiteral("CR_ID")))),
        hidden(required(integerField(QStringLiteral("PRODUCT_ID"), QStringLiteral("Product")))),
        hidden(integerField(QStringLiteral("PRODUCT_TYPE_ID"), QStringLiteral("Product Type"))),
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        width(stringField(QStringLiteral("PRODUCT_TYPE_DESCRIPTION"), 80, QStringLiteral("Product Type")), 23),
        width(stringField(QStringLiteral("PRODUCT_DESCRIPTION"), 80, QStringLiteral("Product")), 96),
        shown(blobField(QStringLiteral("IMPACT"), QStringLiteral("Impact"))),
        hidden(required(integerField(QStringLiteral("COMPLETED_BY_ROLE_ID"), QStringLiteral("Completed by (Role)")))),
        required(stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, QStringLiteral("Completed by (Role)"))),
        hidden(required(integerField(QStringLiteral("COMPLETED_BY_PERSONNEL_ID"), QStringLiteral("Completed by")))),
        required(stringField(QStringLiteral("PERSON_NAME"), 80, QStringLiteral("Completed by"))),
    } + auditFields({}, {});
    // Names the product by its type and then its description.
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete Impacted Product")),
                       fieldText(QStringLiteral("PRODUCT_TYPE_DESCRIPTION")), text(QStringLiteral(" ")),
                       fieldText(QStringLiteral("PRODUCT_DESCRIPTION")), text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("CR Impacted Product is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Product already added to this CR");
    return d;
}

DatasetDef changeRequestResourceDataSet()
{
    // Resource lines carry the days, the joined rate and the calculated cost.
    DatasetDef d = lineDataSet(ResourceLines);
    // Used for both the rate and the cost, which are read-only because neither is written to the
    // table.
    const QString money = QStringLiteral("£######0.00");
    // The labels of the two role names are swapped relative to what they
    // hold: ROLE_DESCRIPTION names the required role, ROLE_DESCRIPTION1 the
    // completing one. Grids title these columns by content.
    d.fields = std::vector<FieldDef>{
        hidden(required(integerField(QStringLiteral("CR_ID")))),
        hidden(required(integerField(QStringLiteral("ROLE_ID"), QStringLiteral("Role")))),
        hidden(required(integerField(QStringLiteral("PRJ_ID")))),
        stringField(QStringLiteral("ROLE_DESCRIPTION1"), 80, QStringLiteral("Role")),
        required(integerField(QStringLiteral("RESOURCE_DAYS"), QStringLiteral("Days Work"))),
        format(readOnly(floatField(QStringLiteral("DAILY_RATE"), QStringLiteral("Daily Rate"))), money),
        format(readOnly(calculated(currencyField(QStringLiteral("CalcCost"), QStringLiteral("Cost")))), money),
        hidden(required(integerField(QStringLiteral("COMPLETED_BY_ROLE_ID"), QStringLiteral("Completed by (Role)")))),
        required(stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, QStringLiteral("Completed by (Role)"))),
        hidden(required(integerField(QStringLiteral("COMPLETED_BY_PERSONNEL_ID"), QStringLiteral("Completed by")))),
        required(stringField(QStringLiteral("PERSON_NAME"), 80, QStringLiteral("Completed by"))),
    } + auditFields({}, {});
    d.confirmDelete = {text(QStringLiteral("Are you sure you want to delete Role Requirement")),
                       fieldText(QStringLiteral("ROLE_DESCRIPTION1")), text(QStringLiteral(" ")),
                       text(QStringLiteral(" ?"))};
    d.inUseMessage = QStringLiteral("CR Role Requirement is in use, Deletion not allowed");
    d.duplicateMessage = QStringLiteral("Role already added to this CR");
    // Runs for each dataset built from this definition. Each handler captures the module by
    // reference, so the module has to outlive the dataset's handlers.
    d.install = [](TDModBase &module, Dataset &ds) {
        // The cost is per line and shown in the grid; the three event hooks keep the module's
        // total in step.
        ds.onCalcFields.push_back(IBDSChangeRequestResourceCalcFields);
        ds.afterOpen.push_back([&module](Dataset &d) { IBDSChangeRequestResourceAfterOpen(module, d); });
        ds.afterPost.push_back([&module](Dataset &d) { IBDSChangeRequestResourceAfterPost(module, d); });
        ds.afterDelete.push_back([&module](Dataset &d) { IBDSChangeRequestResourceAfterDelete(module, d); });
    };
    return d;
}

DatasetDef changeRequestSheetQuery()
{
    DatasetDef d;
    // Named apart from IBDSChangeRequest and hanging off DSChangeRequest, it reads only the
    // current change request.
    d.name = QStringLiteral("IBQFrmRepChangeRequest");
    d.dataSource = QStringLiteral("DSFrmRepChangeRequest");
    d.group = Group::Project;
    d.master = QStringLiteral("DSChangeRequest");
    // Read in the Project transaction: posted changes print before they are
    // saved, and a change request never posted is not found.
    d.sql.select = QStringLiteral("select PRJ.PRJ_NAME, PRJ.PRJ_STATUS, ") + RequestColumns.mid(7)
                   + QStringLiteral(" left outer join PROJECT PRJ on PRJ.PRJ_ID = C.PRJ_ID where C.CR_ID = :CR_ID");
    d.fields = std::vector<FieldDef>{stringField(QStringLiteral("PRJ_NAME"), 80, QStringLiteral("Project")),
                                     stringField(QStringLiteral("PRJ_STATUS"), 20, QStringLiteral("Status"))}
               + requestFields();
    return d;
}

} // namespace corvadel::records
