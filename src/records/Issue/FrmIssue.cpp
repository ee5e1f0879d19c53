/*
 * Builds the issue editor, a LogWindow. The form builder makes the header fields in typing order,
 * and logHeader then lays them out around the number, type, description, date, status and parties.
 * The pages hold the detailed description, the outcome, the change requests that cite the issue,
 * and the properties. The record sheet reads SheetSelect through a SheetQuery over the main
 * source, with the module's change-request dataset as its lines.
 */
#include "records/Issue/FrmIssue.h"

#include "controls/AuditRows.h"
#include "controls/DBEdit.h"
#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "controls/StatePane.h"
#include "data/DataModule.h"
#include "records/Issue/IssueSheet.h"
#include "records/LogHeader.h"
#include "records/LogParties.h"
#include "records/PageParts.h"
#include "records/SheetQuery.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// Items of the issue type and status combos, in the order shown.
const QStringList Types = {QStringLiteral("Issue"), QStringLiteral("Query"), QStringLiteral("Change Request")};
const QStringList Statuses = {QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("Suspended")};

// In typing order; the number follows the people although it stands at the
// top, and the pages follow the number.
std::vector<FieldRow> header()
{
    std::vector<FieldRow> rows = {
        {.label = "Issue Type:", .control = Control::Combo, .field = "ISSUE_TYPE", .items = Types},
        {.label = "Description:", .field = "ISSUE_DESCRIPTION"},
        {.label = "Date Raised:", .field = "DATE_RAISED", .dateButton = true},
        {.label = "Status:", .control = Control::Combo, .field = "ISSUE_STATUS", .items = Statuses},
    };
    // The raiser and owner rows that log windows share go between the status and the number.
    for (const FieldRow &party : logParties())
        rows.push_back(party);
    rows.push_back({.label = "Issue No.", .field = "ISSUE_NBR"});
    return rows;
}

// Every join is a left outer join, so an issue with no project, role or person still gives its
// row, with empty names. ROLES and PERSONNEL are each joined twice: R1 and P1 for who raised the
// issue, R2 and P2 for its owner.
const char *const SheetSelect =
    "select I.ISSUE_ID, I.ISSUE_NBR, I.ISSUE_TYPE, I.ISSUE_DESCRIPTION, I.ISSUE_DETAILED_DESCRIPTION, "
    "I.DATE_RAISED, I.PRJ_ID, I.RAISED_BY_ROLE_ID, R1.ROLE_DESCRIPTION, I.RAISED_BY_PERSONNEL_ID, "
    "P1.PERSON_NAME, I.OUTCOME, I.OWNER_ROLE_ID, R2.ROLE_DESCRIPTION, I.OWNER_PERSONNEL_ID, P2.PERSON_NAME, "
    "I.ISSUE_STATUS, I.CREATE_DATE, I.CREATE_TIME, I.CREATED_BY, I.UPDATE_DATE, I.UPDATE_TIME, I.UPDATED_BY, "
    "PRJ.PRJ_NAME, PRJ.PRJ_STATUS "
    "from ISSUE I "
    "left outer join PROJECT PRJ on PRJ.PRJ_ID = I.PRJ_ID "
    "left outer join ROLES R1 on R1.ROLE_ID = I.RAISED_BY_ROLE_ID "
    "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = I.RAISED_BY_PERSONNEL_ID "
    "left outer join ROLES R2 on R2.ROLE_ID = I.OWNER_ROLE_ID "
    "left outer join PERSONNEL P2 on P2.PERSONNEL_ID = I.OWNER_PERSONNEL_ID "
    "where I.ISSUE_ID = :ISSUE_ID";

} // namespace

FrmIssue::FrmIssue(data::TDModBase &module, QWidget *parent)
    : LogWindow(module, {QStringLiteral("FrmIssue"), QStringLiteral("Issue"), QStringLiteral("IBDSIssue"),
                            data::Group::Project},
                   parent)
{
    // The builder's own panel is never added to the window. The unique_ptr deletes it when the
    // constructor returns, by which time logHeader has laid out the controls it names.
    const std::unique_ptr<QWidget> built(editor::buildFields(*this, header(), m_form));
    // Grey like a key, yet the user may type a number for a new issue.
    controls::setGreyed(m_form.control(QStringLiteral("ISSUE_NBR")));
    content()->addWidget(logHeader(m_form, {.number = QStringLiteral("ISSUE_NBR"),
                                            .lines = {QStringLiteral("ISSUE_TYPE"), QStringLiteral("ISSUE_DESCRIPTION")},
                                            .date = QStringLiteral("DATE_RAISED"),
                                            .status = QStringLiteral("ISSUE_STATUS"),
                                            .parties = logPartyFields()}));
    content()->addSpacing(6);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Added before the pages are built, so in typing order the tabs come before the change-request
    // grid that changeRequestPage adds.
    m_form.addToTypingOrder(m_pages);
    editor::addPage(m_pages, QStringLiteral("Detailed Description"), QStringLiteral("TabSheetDetailedDescription"),
                    richTextPage(*this, m_form, "ISSUE_DETAILED_DESCRIPTION", "Detailed Description"));
    editor::addPage(m_pages, QStringLiteral("Outcome"), QStringLiteral("TabSheetOutcome"),
                    richTextPage(*this, m_form, "OUTCOME", "Outcome"));
    editor::addPage(m_pages, QStringLiteral("Change Requests"), QStringLiteral("TabSheetChangeRequests"),
                    changeRequestPage());
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
    m_form.applyTypingOrder();

    // Kept in a member, as are the lines' source below, because the sheet built from them reads
    // both.
    m_sheetQuery = std::make_unique<SheetQuery>(module, QStringLiteral("IBQFrmRepIssue"),
                                                QString::fromLatin1(SheetSelect),
                                                SheetQuery::withProject(module, QStringLiteral("IBDSIssue")),
                                                mainSource());
    // The change-request lines are printed from the module's dataset as it stands, not from a
    // query of their own.
    m_changeRequestLines = std::make_unique<reports::DatasetRecordSource>(
        *module.dataSet(QStringLiteral("IBQIssueChangeRequest")));
    setSheet(issueSheet(m_sheetQuery->source(), *m_changeRequestLines));
    resize(760, 520);
}

FrmIssue::~FrmIssue() = default;

QWidget *FrmIssue::changeRequestPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    // The navigator walks the project's change requests, whose audit columns
    // show below; the grid lists those that cite this issue.
    data::DataSource *requests = source(QStringLiteral("DSChangeRequest"));
    m_changeRequestNavigator = new controls::RecordNavigator(page);
    m_changeRequestNavigator->setObjectName(QStringLiteral("DBNavigatorChangeRequests"));
    m_changeRequestNavigator->setDataSource(requests);
    // Pending edits are committed before any navigator action, and the lambda hands commitEdits'
    // result back to the navigator.
    m_changeRequestNavigator->setBeforeAction([this] { return commitEdits(); });
    // After any click, the state pane is pointed at the change-request source.
    connect(m_changeRequestNavigator, &controls::RecordNavigator::buttonClicked, this,
            [this, requests] { statePane()->setDataSource(requests); });
    layout->addWidget(m_changeRequestNavigator, 0, Qt::AlignLeft);

    m_changeRequests = new controls::DataGrid(source(QStringLiteral("DSIssueChangeRequest")), page);
    m_changeRequests->setObjectName(QStringLiteral("DBGridChangeRequests"));
    m_changeRequests->setColumns(changeRequestColumns());
    // Called after setColumns, so it applies to the columns just set.
    m_changeRequests->applyDisplayWidths();
    m_changeRequests->setAccessibleName(QStringLiteral("Change Requests"));
    layout->addWidget(m_changeRequests, 1);
    m_form.addToTypingOrder(m_changeRequests);

    // The audit rows follow the navigator's source, not the grid's.
    layout->addWidget(new controls::AuditRows(requests, page));
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return page;
}

} // namespace corvadel::records
