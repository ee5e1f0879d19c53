/*
 * Builds the change-request editor: header fields from a table of FieldRows, a page control of
 * rich texts and of the issue, product and resource lines, and the record sheet. The controls go
 * into m_form, whose typing order is applied once every page exists. A read-only edit shows the
 * module's total cost. It is refreshed on the module's signal, on changes to the resource lines
 * and whenever the window shows. The sheet reads a query tied to the main source, the module's
 * three line datasets, and the total as the edit shows it.
 */
#include "records/ChangeRequest/FrmChangeRequest.h"

#include "data/DataModule.h"
#include "records/ChangeRequest/ChangeRequestDataSets.h"
#include "records/ChangeRequest/ChangeRequestLines.h"
#include "records/ChangeRequest/ChangeRequestSheet.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// The combo's items in order; entry 2 is the longest and sets the combo's minimum width.
const QStringList Statuses = {QStringLiteral("Awaiting Review"),
                              QStringLiteral("Approved"),
                              QStringLiteral("Deferred for further information"),
                              QStringLiteral("Deferred to future release"),
                              QStringLiteral("Rejected"),
                              QStringLiteral("Completed")};
const QStringList Priorities = {QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")};
// The meeting's possible decisions: four of the statuses, leaving out "Awaiting Review" and
// "Completed".
const QStringList AgreedActions = {QStringLiteral("Approved"), QStringLiteral("Deferred for further information"),
                                   QStringLiteral("Deferred to future release"), QStringLiteral("Rejected")};

// The header in typing order: the request on the left, who raised and owns
// it on the right.
std::vector<FieldRow> header()
{
    // Changing either role lookup clears its person field, and the owner's pair may be left empty.
    // The raised-by and owner pairs each have their own list datasets and shown fields.
    return {
        {.label = "Change Request No.", .field = "CR_ID", .greyed = true},
        {.label = "Description:", .field = "CR_DESCRIPTION"},
        {.label = "Date Raised:", .field = "DATE_RAISED", .dateButton = true},
        {.label = "Status:", .control = Control::Combo, .field = "CR_STATUS", .items = Statuses},
        {.label = "Priority:", .control = Control::Combo, .field = "PRIORITY", .items = Priorities},
        {.label = "Raised by Role:", .control = Control::Lookup, .field = "RAISED_BY_ROLE_ID", .column = 1,
         .list = "DSLkupProjectRole1", .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .moveList = true,
         .clears = {QStringLiteral("RAISED_BY_PERSONNEL_ID")}, .shownField = "ROLE_DESCRIPTION"},
        {.label = "Raised by:", .control = Control::Lookup, .field = "RAISED_BY_PERSONNEL_ID", .column = 1,
         .list = "DSLkupProjectRolePerson1", .listKey = "PERSONNEL_ID", .listField = "PERSON_NAME",
         .shownField = "PERSON_NAME"},
        {.label = "Owner Role:", .control = Control::Lookup, .field = "OWNER_ROLE_ID", .column = 1,
         .list = "DSLkupProjectRole2", .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .allowEmpty = true,
         .moveList = true, .clears = {QStringLiteral("OWNER_PERSONNEL_ID")}, .shownField = "ROLE_DESCRIPTION1"},
        {.label = "Owner:", .control = Control::Lookup, .field = "OWNER_PERSONNEL_ID", .column = 1,
         .list = "DSLkupProjectRolePerson2", .listKey = "PERSONNEL_ID", .listField = "PERSON_NAME",
         .allowEmpty = true, .shownField = "PERSON_NAME1"},
    };
}

// A rich-text field row, unlabelled unless a label is given.
FieldRow richText(const char *field, const char *label = "")
{
    return {.label = label, .control = Control::RichText, .field = field};
}

// A sunken line that divides stacked panels.
QFrame *groove(Qt::Orientation orientation)
{
    auto *line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A page's rich text fills the page.
QWidget *filling(QWidget *panel)
{
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return panel;
}

// Two panels of fields one over the other, a groove between them.
QWidget *stacked(QWidget *upper, QWidget *lower)
{
    // Both panels get stretch 1 and the groove gets none, so the panels share the page's height
    // equally.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(upper, 1);
    layout->addWidget(groove(Qt::Horizontal));
    layout->addWidget(lower, 1);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return page;
}

} // namespace

FrmChangeRequest::FrmChangeRequest(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmChangeRequest"), QStringLiteral("Change Request"),
                            QStringLiteral("IBDSChangeRequest"), data::Group::Project},
                   parent)
{
    // Building into m_form is what lets the rest of the constructor find controls by field name.
    QWidget *fields = editor::buildFields(*this, header(), m_form);
    // The longest status must show whole.
    if (auto *status = m_form.control(QStringLiteral("CR_STATUS")))
        status->setMinimumWidth(status->fontMetrics().horizontalAdvance(Statuses[2]) + 40);
    content()->addWidget(fields);
    content()->addSpacing(6);

    // Made before the pages because the resources page places it and the sheet's callback reads
    // it. Its text only comes from showTotalCost.
    m_totalCost = new QLineEdit;
    m_totalCost->setObjectName(QStringLiteral("EditTotalCost"));
    m_totalCost->setReadOnly(true);
    m_totalCost->setAlignment(Qt::AlignRight);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    editor::addPage(m_pages, QStringLiteral("Change Description"), QStringLiteral("TabSheetChangeDescription"),
                    filling(editor::buildFields(*this, {richText("CR_DETAILED_DESCRIPTION", "")}, m_form)));
    editor::addPage(m_pages, QStringLiteral("Related Issues"), QStringLiteral("TabSheetRelatedIssues"),
                    relatedIssuesPage(*this));
    editor::addPage(m_pages, QStringLiteral("Benefits"), QStringLiteral("TabSheetBenefits"),
                    filling(editor::buildFields(*this, {richText("BENEFITS")}, m_form)));
    editor::addPage(m_pages, QStringLiteral("Risks associated with not implementing Change"),
                    QStringLiteral("TabSheetRisks"),
                    filling(editor::buildFields(*this, {richText("RISKS_BY_NOT_CHANGING")}, m_form)));
    editor::addPage(m_pages, QStringLiteral("Impacted Products"), QStringLiteral("TabSheetImpactedProducts"),
                    impactedProductsPage(*this, m_form));
    editor::addPage(m_pages, QStringLiteral("Resource Requirements and Costs"), QStringLiteral("TabSheetResources"),
                    resourcesPage(*this, m_totalCost));
    editor::addPage(m_pages, QStringLiteral("Impact on Plan"), QStringLiteral("TabSheetImpactOnPlan"),
                    stacked(editor::buildFields(*this, {richText("IMPACT_ON_PLAN", "Impact on Plan:")}, m_form),
                            editor::buildFields(*this, {richText("EXCEPTION_DETAILS", "Exception Details:")}, m_form)));
    editor::addPage(
        m_pages, QStringLiteral("Change Management Meeting"), QStringLiteral("TabSheetMeeting"),
        stacked(editor::buildFields(*this,
                                    {{.label = "Meeting Date:", .field = "CM_MEETING_DATE", .dateButton = true},
                                     richText("CM_MEETING_COMMENTS", "Meeting Comments:")},
                                    m_form),
                editor::buildFields(*this,
                                    {{.label = "Agreed Action:", .control = Control::Combo, .field = "AGREED_ACTION",
                                      .items = AgreedActions},
                                     richText("ACTION_REASON", "Action Reason:")},
                                    m_form)));
    // The properties page comes last, after the eight built pages, and the first page shows.
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
    // Applied only after every page is built, so the controls of all pages take part, including
    // those impactedProductsPage adds to m_form.
    m_form.applyTypingOrder();

    // Every change of the lines and every new total shows at once.
    connect(&module, &data::TDModBase::totalCostChanged, this, &FrmChangeRequest::showTotalCost);
    // The resource lines' source; each of the four signals below makes showTotalCost reread the
    // module's total.
    data::DataSource *lines = source(QStringLiteral("DSChangeRequestResource"));
    connect(lines, &data::DataSource::currentRowChanged, this, &FrmChangeRequest::showTotalCost);
    connect(lines, &data::DataSource::fieldChanged, this, &FrmChangeRequest::showTotalCost);
    connect(lines, &data::DataSource::rowsReset, this, &FrmChangeRequest::showTotalCost);
    connect(lines, &data::DataSource::stateChanged, this, &FrmChangeRequest::showTotalCost);
    // Fills the edit once, before any signal arrives.
    showTotalCost();

    // Called after m_totalCost exists, since the sheet's total callback reads it.
    buildSheet();
    resize(1040, 640);
}

FrmChangeRequest::~FrmChangeRequest() = default;

void FrmChangeRequest::showEvent(QShowEvent *event)
{
    // Refreshed before the base class shows the window, so a reopened window shows the module's
    // latest total.
    showTotalCost();
    EditorWindow::showEvent(event);
}

void FrmChangeRequest::showTotalCost()
{
    // The module's total is in ten-thousandths, so 12,345,000 stands for 1,234.50, which
    // totalCostText turns into text.
    m_totalCost->setText(totalCostText(module().totalCost()));
}

void FrmChangeRequest::buildSheet()
{
    // The definition supplies the query's name, fields, statements and master source name; the
    // transaction is the module's one for the definition's group.
    const data::DatasetDef def = changeRequestSheetQuery();
    m_sheetQuery = std::make_unique<data::Dataset>(def.name, module().IBDb(), module().transaction(def.group));
    m_sheetQuery->setFields(def.fields);
    m_sheetQuery->setStatements(def.sql);
    // Its master is the window's source named in the definition.
    m_sheetQuery->setMaster(source(def.master));

    // Each record source is kept in m_sheetSources so it lives as long as the window. The returned
    // reference stays valid when the vector grows, because only the owning pointers move.
    auto sourceOf = [this](data::Dataset &ds) -> reports::DatasetRecordSource & {
        m_sheetSources.push_back(std::make_unique<reports::DatasetRecordSource>(ds));
        return *m_sheetSources.back();
    };
    auto dataSet = [this](const char *name) -> data::Dataset & { return *module().dataSet(QLatin1String(name)); };
    // Braced initialisers run left to right, so the sources are made and stored in the order
    // request, issues, products, resources, matching ChangeRequestSheetSources.
    ChangeRequestSheetSources sources{sourceOf(*m_sheetQuery), sourceOf(dataSet("IBDSChangeRequestIssue")),
                                      sourceOf(dataSet("IBDSChangeRequestProduct")),
                                      sourceOf(dataSet("IBDSChangeRequestResource"))};
    // The printed total is whatever text the edit shows at that moment.
    setSheet(changeRequestSheet(sources, [this] { return m_totalCost->text(); }));
}

} // namespace corvadel::records
