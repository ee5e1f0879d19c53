/*
 * Builds the report picked in the reports window. Each builder makes the queries its report reads
 * through Report::query, which owns them. A detail query is handed its master's data source, so it
 * takes its parameters from that master's current record. The sources then go to a sheet layout.
 * The project-scoped reports all start from activeProject. The change-request report also shares
 * the report's cost map between a before-print step that fills it and a calculated field that
 * reads it. buildReport switches on the choice and hands the finished Report to the caller.
 */
#include "app/Reports/Reports.h"

#include "records/SheetQuery.h"
#include "app/Reports/ReportSheets.h"
#include "data/DataModule.h"
#include "data/DataSource.h"
#include "data/Errors.h"
#include "records/ChangeRequest/ChangeRequestDataSets.h"
#include "records/ProductType/ProductTypeSheet.h"
#include "records/Project/ProjectSheet.h"
#include "records/Role/RoleSheet.h"
#include "records/Skill/SkillSheet.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

namespace corvadel::app {

using namespace corvadel::data;

// The list is a function-local static, built on the first call and then kept, so the returned
// reference stays valid. Its entries follow the enum's order, one per choice.
const std::vector<ReportEntry> &reportEntries()
{
    static const std::vector<ReportEntry> entries{
        {ReportChoice::AllProjects, "All Projects", "RadioAllProjects"},
        {ReportChoice::ActiveProject, "Active Project", "RadioActiveProject"},
        {ReportChoice::Products, "Products", "RadioProducts"},
        {ReportChoice::Risks, "Risks", "RadioRisks"},
        {ReportChoice::Issues, "Issues", "RadioIssues"},
        {ReportChoice::ChangeRequests, "Change Requests", "RadioChangeRequests"},
        {ReportChoice::QualityReviews, "Quality Reviews", "RadioQualityReviews"},
        {ReportChoice::Roles, "Roles", "RadioRoles"},
        {ReportChoice::Skills, "Skills", "RadioSkills"},
        {ReportChoice::ProductTypes, "Product Types", "RadioProductTypes"},
        {ReportChoice::ProjectRoles, "Project Roles", "RadioProjectRoles"},
    };
    return entries;
}

Report::Report(TDModBase &module)
    : m_module(module)
{
}

Report::~Report()
{
    // The sheet's pipelines point at the queries; details go before the
    // queries they follow.
    m_sheet.reset();
    // The sheet is reset first because its pipelines point at the queries. Popping from the back
    // destroys the queries in reverse order of creation. Every builder creates a master before its
    // details, so each detail goes before the query it follows, whatever order the vector's own
    // destructor would use.
    while (!m_queries.empty())
        m_queries.pop_back();
}

void Report::setSheet(std::unique_ptr<reports::Sheet> sheet)
{
    // sheet() dereferences this pointer, so a builder must set the sheet before anything calls
    // sheet(), as changeRequests does before installing its before-print step.
    m_sheet = std::move(sheet);
}

records::SheetQuery &Report::query(const QString &name, const QString &select, const std::vector<FieldDef> &fields,
                           DataSource *master, Group group)
{
    // Each query lives on the heap under a unique_ptr, so the reference returned here stays valid
    // as the vector grows with later queries.
    m_queries.push_back(std::make_unique<records::SheetQuery>(m_module, name, select, fields, master, group));
    return *m_queries.back();
}

namespace {

// Display format shared by every date field that the quality-review and project-role queries
// declare here.
const QString Dates = QStringLiteral("dd mmm yyyy");

// The module's own statement and fields of one of its datasets, for the
// reference lists, which print as their windows' sheets do.
const DatasetDef &definition(TDModBase &module, const char *name)
{
    const DatasetDef *def = module.definition(QLatin1String(name));
    // An unknown dataset name throws DataSetError naming it, and buildReport does not catch it, so
    // the caller gets the failure instead of a report.
    if (!def)
        throw DataSetError(QStringLiteral("The dataset %1 is missing.").arg(QLatin1String(name)));
    return *def;
}

// The active project, read by its key from the project dataset's current
// record: a project not yet posted prints nothing, one being edited prints
// as it was posted.
records::SheetQuery &activeProject(Report &report)
{
    TDModBase &module = report.module();
    const DatasetDef &def = definition(module, "IBDSProject");
    records::SheetQuery &query = report.query(QStringLiteral("IBQRepProject"), def.sql.refresh, def.fields,
                                      module.dataSource(QStringLiteral("DSProject")));
    // The remaining spends, worked out as the project's own dataset does.
    if (def.install)
        def.install(module, query.dataSet());
    return query;
}

records::SheetQuery &allProjects(Report &report)
{
    TDModBase &module = report.module();
    const DatasetDef &def = definition(module, "IBDSProject");
    // With no master, this query lists every project, whatever DSProject's current record is. The
    // appended clause sorts the rows by name. The same install hook as activeProject's is applied.
    records::SheetQuery &query = report.query(QStringLiteral("IBQRepAllProjects"),
                                      def.sql.select + QStringLiteral(" order by PRJ_NAME"), def.fields, nullptr);
    if (def.install)
        def.install(module, query.dataSet());
    return query;
}

records::SheetQuery &referenceList(Report &report, const char *dataSet, const QString &name)
{
    // Only fields of kind Data are kept, so the list prints just the columns its select reads. The
    // dataset's own group is passed in place of the default Project group.
    const DatasetDef &def = definition(report.module(), dataSet);
    std::vector<FieldDef> fields;
    for (const FieldDef &f : def.fields)
        if (f.kind == FieldKind::Data)
            fields.push_back(f);
    return report.query(name, def.sql.select, fields, nullptr, def.group);
}

void products(Report &report)
{
    // A three-level chain: project, then its products by :PRJ_ID, then each product's reviews and
    // change requests, read from the products query's current record.
    records::SheetQuery &project = activeProject(report);
    records::SheetQuery &products = report.query(
        QStringLiteral("IBQRepProduct"),
        QStringLiteral("select P.PRODUCT_ID, P.PRJ_ID, P.PRODUCT_DESCRIPTION, PT.PRODUCT_TYPE_DESCRIPTION, "
                       "PT.REVIEW_TYPE, R.ROLE_DESCRIPTION, OP.PERSON_NAME, P.LOCATION "
                       "from PRODUCT P "
                       "left outer join PRODUCT_TYPE PT on PT.PRODUCT_TYPE_ID = P.PRODUCT_TYPE_ID "
                       "left outer join ROLES R on R.ROLE_ID = P.ROLE_ID "
                       "left outer join PERSONNEL OP on OP.PERSONNEL_ID = P.OWNER_PERSONNEL_ID "
                       "where P.PRJ_ID = :PRJ_ID order by PT.PRODUCT_TYPE_DESCRIPTION, P.PRODUCT_DESCRIPTION"),
        {integerField(QStringLiteral("PRODUCT_ID")), integerField(QStringLiteral("PRJ_ID")),
         stringField(QStringLiteral("PRODUCT_DESCRIPTION"), 80), stringField(QStringLiteral("PRODUCT_TYPE_DESCRIPTION"), 80),
         stringField(QStringLiteral("REVIEW_TYPE"), 20), stringField(QStringLiteral("ROLE_DESCRIPTION"), 80),
         stringField(QStringLiteral("PERSON_NAME"), 80), stringField(QStringLiteral("LOCATION"), 80)},
        &project.dataSource());
    // The product's reviews and change requests, as the product window lists them.
    const DatasetDef &reviewDef = definition(report.module(), "IBQProductQualityReview");
    records::SheetQuery &reviews = report.query(QStringLiteral("IBQRepProductQualityReview"), reviewDef.sql.select,
                                        reviewDef.fields, &products.dataSource());
    const DatasetDef &requestDef = definition(report.module(), "IBQProductChangeRequest");
    records::SheetQuery &requests = report.query(QStringLiteral("IBQRepProductChangeRequest"), requestDef.sql.select,
                                         requestDef.fields, &products.dataSource());
    // The sources go to the layout in master-to-detail order: project, products, then the two
    // lists under each product.
    report.setSheet(productsReport(project.source(), products.source(), reviews.source(), requests.source()));
}

void risks(Report &report)
{
    records::SheetQuery &project = activeProject(report);
    const DatasetDef &def = definition(report.module(), "IBDSRisk");
    // The risk dataset's own select and fields are reused, with the project query as master.
    records::SheetQuery &risks = report.query(QStringLiteral("IBQRepRisk"), def.sql.select, def.fields, &project.dataSource());
    report.setSheet(risksReport(project.source(), risks.source()));
}

void issues(Report &report)
{
    records::SheetQuery &project = activeProject(report);
    // Same pattern as risks: the issue dataset's own statement, with the active project as master.
    const DatasetDef &def = definition(report.module(), "IBDSIssue");
    records::SheetQuery &issues = report.query(QStringLiteral("IBQRepIssue"), def.sql.select, def.fields,
                                       &project.dataSource());
    report.setSheet(issuesReport(project.source(), issues.source()));
}

void changeRequests(Report &report)
{
    records::SheetQuery &project = activeProject(report);
    const DatasetDef &def = definition(report.module(), "IBDSChangeRequest");
    // The dataset's field list is copied, so the extra calculated TotalCost field exists only on
    // this report's query.
    std::vector<FieldDef> fields = def.fields;
    fields.push_back(calculated(currencyField(QStringLiteral("TotalCost"), QStringLiteral("Total Cost"))));
    records::SheetQuery &requests = report.query(QStringLiteral("IBQRepChangeRequest"), def.sql.select, fields,
                                         &project.dataSource());
    // Every resource line of the project, priced by its role's daily rate,
    // read from the active project as the request windows read them.
    records::SheetQuery &lines = report.query(
        QStringLiteral("IBQRepChangeRequestCost"),
        QStringLiteral("select CRR.CR_ID, CRR.RESOURCE_DAYS, PR.DAILY_RATE "
                       "from CHANGE_REQUEST_RESOURCE CRR "
                       "left outer join PROJECT_ROLE PR on PR.ROLE_ID = CRR.ROLE_ID and PR.PRJ_ID = CRR.PRJ_ID "
                       "where CRR.PRJ_ID = :PRJ_ID"),
        {integerField(QStringLiteral("CR_ID")), integerField(QStringLiteral("RESOURCE_DAYS")),
         floatField(QStringLiteral("DAILY_RATE"))},
        report.module().dataSource(QStringLiteral("DSProject")));

    // Both lambdas capture this map by reference. It is a member of the Report, and the destructor
    // releases the sheet and queries in its body, before the map goes.
    std::map<int, qint64> &costs = report.costs();
    requests.dataSet().onCalcFields.push_back([&costs](Dataset &ds) {
        // find does not insert, so a request with no resource lines prints a total of 0.
        const auto it = costs.find(ds.fieldByName(QStringLiteral("CR_ID"))->asInteger());
        // Stored totals are in ten-thousandths. For example, 1234500 becomes 123.45.
        ds.fieldByName(QStringLiteral("TotalCost"))->setValue(double(it == costs.end() ? 0 : it->second) / 10000.0);
    });
    // The grand total gets the same map. The sheet must exist before the next step, because
    // sheet() is used to install it.
    report.setSheet(changeRequestsReport(project.source(), requests.source(), costs));
    // Each request's total is summed line by line with the same rounding as
    // the request window's total, so the two always agree.
    Dataset &lineSet = lines.dataSet();
    // The totals are rebuilt before every print, so each run reflects the resource lines as they
    // stand then, not when the report was built.
    report.sheet().setBeforePrint([&costs, &lineSet] {
        // Cleared first, so repeated prints do not add to earlier sums and deleted lines leave no
        // stale totals.
        costs.clear();
        lineSet.close();
        // Closing and reopening re-runs the statement with :PRJ_ID taken afresh from DSProject's
        // current record.
        lineSet.open();
        // Every row is fetched before the loop reads rows by index up to recordCount.
        lineSet.fetchAll();
        const Field *request = lineSet.fieldByName(QStringLiteral("CR_ID"));
        const Field *days = lineSet.fieldByName(QStringLiteral("RESOURCE_DAYS"));
        const Field *rate = lineSet.fieldByName(QStringLiteral("DAILY_RATE"));
        for (int row = 0; row < lineSet.recordCount(); ++row) {
            const int id = lineSet.value(row, request).toInt();
            // The line's cost is days times rate. For example, 2.5 days at a rate of 400 costs
            // 1000.
            const double cost = lineSet.value(row, days).toDouble() * lineSet.value(row, rate).toDouble();
            // operator[] starts a request's total at 0 on its first line. addLineCost then folds
            // in each line with the request window's rounding.
            costs[id] = records::addLineCost(costs[id], cost);
        }
        // The dataset is closed again, so it stays shut between prints.
        lineSet.close();
    });
}

void qualityReviews(Report &report)
{
    records::SheetQuery &project = activeProject(report);
    // Joins in the product and facilitator names. Sorting by scheduled date, then QR_ID, keeps
    // reviews on the same date in a fixed order.
    records::SheetQuery &reviews = report.query(
        QStringLiteral("IBQRepQualityReview"),
        QStringLiteral("select Q.QR_ID, Q.PRJ_ID, PR.PRODUCT_DESCRIPTION, Q.SCHEDULED_REVIEW_DATE, "
                       "Q.ACTUAL_REVIEW_DATE, P1.PERSON_NAME, Q.QR_STATUS, Q.SIGNED_OFF_VERSION, Q.SIGN_OFF_DATE "
                       "from QUALITY_REVIEW Q "
                       "left outer join PRODUCT PR on PR.PRODUCT_ID = Q.PRODUCT_ID "
                       "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = Q.FACILITATED_BY_PERSONNEL_ID "
                       "where Q.PRJ_ID = :PRJ_ID order by Q.SCHEDULED_REVIEW_DATE, Q.QR_ID"),
        {integerField(QStringLiteral("QR_ID")), integerField(QStringLiteral("PRJ_ID")),
         stringField(QStringLiteral("PRODUCT_DESCRIPTION"), 80),
         dateField(QStringLiteral("SCHEDULED_REVIEW_DATE"), {}, Dates),
         dateField(QStringLiteral("ACTUAL_REVIEW_DATE"), {}, Dates), stringField(QStringLiteral("PERSON_NAME"), 80),
         stringField(QStringLiteral("QR_STATUS"), 20), stringField(QStringLiteral("SIGNED_OFF_VERSION"), 20),
         dateField(QStringLiteral("SIGN_OFF_DATE"), {}, Dates)},
        &project.dataSource());
    report.setSheet(qualityReviewsReport(project.source(), reviews.source()));
}

void projectRoles(Report &report)
{
    records::SheetQuery &project = activeProject(report);
    records::SheetQuery &roles = report.query(
        QStringLiteral("IBQRepProjectRole"),
        QStringLiteral("select PR.PRJ_ID, PR.ROLE_ID, R.ROLE_DESCRIPTION, R.QA_ROLE, R.MGT_ROLE, R.BUS_ROLE, "
                       "R.IT_ROLE, PR.DAILY_RATE "
                       "from PROJECT_ROLE PR left outer join ROLES R on R.ROLE_ID = PR.ROLE_ID "
                       "where PR.PRJ_ID = :PRJ_ID order by R.ROLE_DESCRIPTION"),
        {integerField(QStringLiteral("PRJ_ID")), integerField(QStringLiteral("ROLE_ID")),
         stringField(QStringLiteral("ROLE_DESCRIPTION"), 80), stringField(QStringLiteral("QA_ROLE"), 3),
         stringField(QStringLiteral("MGT_ROLE"), 3), stringField(QStringLiteral("BUS_ROLE"), 3),
         stringField(QStringLiteral("IT_ROLE"), 3), floatField(QStringLiteral("DAILY_RATE"))},
        &project.dataSource());
    // :PRJ_ID and :ROLE_ID come from the roles query's current record, so each role prints with
    // only its own people.
    records::SheetQuery &people = report.query(
        QStringLiteral("IBQRepProjectRolePerson"),
        QStringLiteral("select PRP.PRJ_ID, PRP.ROLE_ID, P.PERSON_NAME, PRP.SCHEDULED_START_DATE, "
                       "PRP.ACTUAL_START_DATE, PRP.END_DATE "
                       "from PROJECT_ROLE_PERSON PRP "
                       "left outer join PERSONNEL P on P.PERSONNEL_ID = PRP.PERSONNEL_ID "
                       "where PRP.PRJ_ID = :PRJ_ID and PRP.ROLE_ID = :ROLE_ID order by P.PERSON_NAME"),
        {integerField(QStringLiteral("PRJ_ID")), integerField(QStringLiteral("ROLE_ID")),
         stringField(QStringLiteral("PERSON_NAME"), 80),
         dateField(QStringLiteral("SCHEDULED_START_DATE"), {}, Dates),
         dateField(QStringLiteral("ACTUAL_START_DATE"), {}, Dates), dateField(QStringLiteral("END_DATE"), {}, Dates)},
        &roles.dataSource());
    report.setSheet(projectRolesReport(project.source(), roles.source(), people.source()));
}

} // namespace

std::unique_ptr<Report> buildReport(TDModBase &module, ReportChoice choice)
{
    // The report is made first so the builders can register their queries in it and set its sheet.
    auto report = std::make_unique<Report>(module);
    switch (choice) {
    case ReportChoice::AllProjects:
        report->setSheet(allProjectsReport(allProjects(*report).source()));
        break;
    case ReportChoice::ActiveProject: {
        records::SheetQuery &project = activeProject(*report);
        // The whole-project sheet reads the same by-key project query the project-scoped reports
        // start from.
        report->setSheet(records::projectSheet(project.source()));
        // The query is opened for the run and closed after it.
        report->sheet().mainPipeline()->setCloseWhenDone(true);
        break;
    }
    case ReportChoice::Products:
        products(*report);
        break;
    case ReportChoice::Risks:
        risks(*report);
        break;
    case ReportChoice::Issues:
        issues(*report);
        break;
    case ReportChoice::ChangeRequests:
        changeRequests(*report);
        break;
    case ReportChoice::QualityReviews:
        qualityReviews(*report);
        break;
    case ReportChoice::Roles:
        // The reference lists reuse their windows' sheet layouts, fed by unparameterised queries
        // over the module's own statements.
        report->setSheet(records::roleSheet(referenceList(*report, "IBDSRole", QStringLiteral("IBQRepRole")).source()));
        break;
    case ReportChoice::Skills:
        report->setSheet(
            records::skillSheet(referenceList(*report, "IBDSSkill", QStringLiteral("IBQRepSkill")).source()));
        break;
    case ReportChoice::ProductTypes:
        report->setSheet(records::productTypeSheet(
            referenceList(*report, "IBDSProductType", QStringLiteral("IBQRepProductType")).source()));
        break;
    case ReportChoice::ProjectRoles:
        projectRoles(*report);
        break;
    }
    // The caller owns the result and must keep it alive while the sheet runs, because the
    // pipelines and before-print step refer to its queries and cost map.
    return report;
}

} // namespace corvadel::app
