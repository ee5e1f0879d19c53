/*
 * Builds the project editor: identity fields above a tab set that holds a budget page and a
 * properties page, with the typing order applied once both field sets exist. The record sheet
 * reads the window's own main dataset through a DatasetRecordSource, not through a separate query.
 */
#include "records/Project/FrmProject.h"

#include "records/Project/ProjectSheet.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// The only values the Status combo offers.
const QStringList Statuses = {QStringLiteral("Not Started"), QStringLiteral("In Progress"),
                              QStringLiteral("Suspended"), QStringLiteral("Completed")};

// The fields above the pages, in typing order (the greyed key takes no Tab).
std::vector<FieldRow> identity()
{
    return {
        {.label = "Project Id:", .field = "PRJ_ID", .greyed = true},
        {.label = "Project Name:", .field = "PRJ_NAME"},
        {.label = "Project Ref:", .field = "PRJ_REF"},
        {.label = "Start Date:", .field = "START_DATE", .readOnly = true, .dateButton = true},
        {.label = "End Date:", .field = "END_DATE", .readOnly = true, .dateButton = true},
        {.label = "Status:", .control = Control::Combo, .field = "PRJ_STATUS", .items = Statuses},
    };
}

// column 1 places the revenue figures beside the capital ones; the two remaining spends are
// greyed, since they are shown but not typed.
std::vector<FieldRow> budget()
{
    return {
        {.label = "Capital Budget:", .field = "PRJ_CAP_BUDGET"},
        {.label = "Capital Spend to Date:", .field = "PRJ_CAP_SPEND_TO_DATE"},
        {.label = "Capital Remaining Spend:", .field = "CapRemainingSpend", .greyed = true},
        {.label = "Revenue Budget:", .field = "PRJ_REV_BUDGET", .column = 1},
        {.label = "Revenue Spend to Date:", .field = "PRJ_REV_SPEND_TO_DATE", .column = 1},
        {.label = "Revenue Remaining Spend:", .field = "RevRemainingSpend", .column = 1, .greyed = true},
    };
}

} // namespace

FrmProject::FrmProject(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmProject"), QStringLiteral("Project"), QStringLiteral("IBDSProject"),
                            data::Group::Project},
                   parent)
{
    // The identity fields are built first, so they come before the budget fields in m_form's
    // typing order.
    content()->addWidget(editor::buildFields(*this, identity(), m_form));
    content()->addSpacing(6);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    editor::addPage(m_pages, QStringLiteral("Budget"), QStringLiteral("TabSheetBudget"),
                    editor::buildFields(*this, budget(), m_form));
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
    // Runs after both buildFields calls, so the order covers the identity and budget fields alike.
    m_form.applyTypingOrder();

    // Kept as a member because the sheet refers to this source for as long as the window lives.
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(mainDataSet());
    setSheet(projectSheet(*m_sheetSource));
    resize(620, 420);
}

FrmProject::~FrmProject() = default;

} // namespace corvadel::records
