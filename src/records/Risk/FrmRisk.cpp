/*
 * Builds the risk window and its printed sheet. Header fields go into m_form as they are built,
 * then the tab control, then the risk number, so the typing order follows that build order once
 * applyTypingOrder runs at the end. The log header lays out those controls by field name above the
 * pages. A private SheetQuery re-reads the current risk joined to its project, and the risk sheet
 * reads its records from that query, so printing leaves the window's dataset where it was.
 */
#include "records/Risk/FrmRisk.h"

#include "controls/DBEdit.h"
#include "records/LogHeader.h"
#include "records/LogParties.h"
#include "records/PageParts.h"
#include "records/Risk/RiskSheet.h"
#include "records/SheetQuery.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// Items of the status combo; "Open" comes first and is also the dataset's default for RISK_STATUS.
const QStringList Statuses = {QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("Suspended")};

// Description, date raised with its date button and status, followed by the shared party rows in
// the order logParties returns them.
std::vector<FieldRow> header()
{
    std::vector<FieldRow> rows = {
        {.label = "Description:", .field = "RISK_DESCRIPTION"},
        {.label = "Date Raised:", .field = "DATE_RAISED", .dateButton = true},
        {.label = "Status:", .control = Control::Combo, .field = "RISK_STATUS", .items = Statuses},
    };
    for (const FieldRow &party : logParties())
        rows.push_back(party);
    return rows;
}

// The same columns, in the same order, as the IBDSRisk select, followed by PRJ_NAME and
// PRJ_STATUS. This matches the field list SheetQuery::withProject builds from that dataset. The
// :RISK_ID parameter comes from the risk current in the master source, so one run reads that risk
// alone.
const char *const SheetSelect =
    "select R.RISK_ID, R.RISK_NBR, R.RISK_DESCRIPTION, R.RISK_DETAILED_DESCRIPTION, R.DATE_RAISED, R.PRJ_ID, "
    "R.RAISED_BY_ROLE_ID, R1.ROLE_DESCRIPTION, R.RAISED_BY_PERSONNEL_ID, P1.PERSON_NAME, R.LIKELIHOOD, R.IMPACT, "
    "R.COUNTERMEASURES, R.OWNER_ROLE_ID, R2.ROLE_DESCRIPTION, R.OWNER_PERSONNEL_ID, P2.PERSON_NAME, "
    "R.RISK_STATUS, R.CREATE_DATE, R.CREATE_TIME, R.CREATED_BY, R.UPDATE_DATE, R.UPDATE_TIME, R.UPDATED_BY, "
    "PRJ.PRJ_NAME, PRJ.PRJ_STATUS "
    "from RISK R "
    "left outer join PROJECT PRJ on PRJ.PRJ_ID = R.PRJ_ID "
    "left outer join ROLES R1 on R1.ROLE_ID = R.RAISED_BY_ROLE_ID "
    "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = R.RAISED_BY_PERSONNEL_ID "
    "left outer join ROLES R2 on R2.ROLE_ID = R.OWNER_ROLE_ID "
    "left outer join PERSONNEL P2 on P2.PERSONNEL_ID = R.OWNER_PERSONNEL_ID "
    "where R.RISK_ID = :RISK_ID";

} // namespace

FrmRisk::FrmRisk(data::TDModBase &module, QWidget *parent)
    : LogWindow(module, {QStringLiteral("FrmRisk"), QStringLiteral("Risk"), QStringLiteral("IBDSRisk"),
                            data::Group::Project},
                   parent)
{
    // The controls are registered in m_form and its typing order in row order. The returned
    // container is not placed in the window; logHeader below picks the controls out of m_form by
    // field name.
    const std::unique_ptr<QWidget> built(editor::buildFields(*this, header(), m_form));

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Added after the header fields and before the risk number, so Tab reaches the pages between
    // them.
    m_form.addToTypingOrder(m_pages);
    // The window puts impact before likelihood; the sheet prints them the
    // other way round.
    const struct
    {
        const char *title;
        const char *name;
        const char *field;
    } texts[] = {{"Detailed Description", "TabSheetDetailedDescription", "RISK_DETAILED_DESCRIPTION"},
                 {"Impact", "TabSheetImpact", "IMPACT"},
                 {"Likelihood", "TabSheetLikelihood", "LIKELIHOOD"},
                 {"Countermeasures", "TabSheetCountermeasures", "COUNTERMEASURES"}};
    // One rich-text page per field, each with its tab title and object name; the title is also
    // passed to richTextPage.
    for (const auto &text : texts)
        editor::addPage(m_pages, QString::fromUtf8(text.title), QString::fromUtf8(text.name),
                        richTextPage(*this, m_form, text.field, text.title));
    // Follows the four text pages and reads the window's main source.
    editor::addPropertiesPage(m_pages, mainSource());
    // Opens on the detailed description.
    m_pages->setCurrentIndex(0);

    // Last in the typing order, after the pages.
    const std::unique_ptr<QWidget> number(
        editor::buildFields(*this, {{.label = "Risk No.", .field = "RISK_NBR"}}, m_form));
    // Grey like a key, yet the user may type a number for a new risk.
    controls::setGreyed(m_form.control(QStringLiteral("RISK_NBR")));

    // Each entry is a field name registered in m_form by the buildFields calls above.
    content()->addWidget(logHeader(m_form, {.number = QStringLiteral("RISK_NBR"),
                                            .lines = {QStringLiteral("RISK_DESCRIPTION")},
                                            .date = QStringLiteral("DATE_RAISED"),
                                            .status = QStringLiteral("RISK_STATUS"),
                                            .parties = logPartyFields()}));
    content()->addSpacing(6);
    content()->addWidget(m_pages, 1);
    // Applied only after the risk number has been built, which makes it last in the order.
    m_form.applyTypingOrder();

    // Named IBQFrmRepRisk, with the IBDSRisk fields plus project name and status. With mainSource
    // as master it follows the window's current risk, and it runs in the Project group's
    // transaction by default.
    m_sheetQuery = std::make_unique<SheetQuery>(module, QStringLiteral("IBQFrmRepRisk"),
                                                QString::fromLatin1(SheetSelect),
                                                SheetQuery::withProject(module, QStringLiteral("IBDSRisk")),
                                                mainSource());
    // The sheet pipeline reads from the query's record source, not from the window's dataset.
    setSheet(riskSheet(m_sheetQuery->source()));
    resize(760, 520);
}

FrmRisk::~FrmRisk() = default;

} // namespace corvadel::records
