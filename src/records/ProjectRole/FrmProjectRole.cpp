#include "records/ProjectRole/FrmProjectRole.h"

#include "controls/AuditRows.h"
#include "controls/DBCheckBox.h"
#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "controls/RecordNavigator.h"
#include "data/DataModule.h"
#include "editor/CellActions.h"
#include "records/Personnel/FrmPersonnel.h"
#include "records/ProjectRole/ProjectRoleSheet.h"
#include "records/Role/FrmRole.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// The role is chosen once, when the project role is created; afterwards
// only its rate changes.
std::vector<FieldRow> header()
{
    return {
        {.label = "Project Role:", .control = Control::Lookup, .field = "ROLE_ID", .list = "DSRole",
         .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .insertOnly = true},
        {.label = "Daily Rate:", .field = "DAILY_RATE", .column = 1},
    };
}

// The role's flags belong to the roles list: shown here, never changed.
std::vector<FieldRow> flags()
{
    return {
        {.label = "QA Role", .control = Control::Check, .field = "QA_ROLE", .readOnly = true},
        {.label = "Management Role", .control = Control::Check, .field = "MGT_ROLE", .readOnly = true},
        {.label = "Business Role", .control = Control::Check, .field = "BUS_ROLE", .readOnly = true},
        {.label = "IT Role", .control = Control::Check, .field = "IT_ROLE", .readOnly = true},
    };
}

editor::CellAction personLookup()
{
    editor::CellAction person;
    person.column = 0;
    person.kind = editor::CellAction::Lookup;
    person.list = "DSPersonnel";
    person.searchColumn = "PERSON_NAME";
    person.caption = "Personnel Lookup";
    person.prompt = "Select Person for Role";
    person.listKey = "PERSONNEL_ID";
    person.keyField = "PERSONNEL_ID";
    // The person of an assignment is typed only while it is being created.
    person.typing = editor::CellAction::TypedOnInsert;
    return person;
}

} // namespace

FrmProjectRole::FrmProjectRole(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmProjectRole"), QStringLiteral("Project Role"),
                            QStringLiteral("IBDSProjectRole"), data::Group::Project},
                   parent)
{
    addMaintenanceButton(QStringLiteral("ToolbarButtonRoles"), QStringLiteral("Roles"), QStringLiteral("Maintain Roles"),
                         editor::factoryOf<FrmRole>());
    addMaintenanceButton(QStringLiteral("ToolbarButtonPersonnel"), QStringLiteral("Personnel"),
                         QStringLiteral("Maintain Personnel"), editor::factoryOf<FrmPersonnel>());

    content()->addWidget(editor::buildFields(*this, header(), m_form));
    auto *flagRow = new QHBoxLayout;
    for (const FieldRow &flag : flags()) {
        flagRow->addWidget(editor::buildFields(*this, {flag}, m_form));
        // The caption stands left of the box.
        m_form.control(QLatin1String(flag.field))->setLayoutDirection(Qt::RightToLeft);
    }
    flagRow->addStretch(1);
    content()->addLayout(flagRow);
    content()->addSpacing(6);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    editor::addPage(m_pages, QStringLiteral("Personnel in Role"), QStringLiteral("TabSheetPersonnelInRole"),
                    buildPeoplePage());
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
    m_form.applyTypingOrder();

    m_sheetQuery = projectRoleSheetQuery(module);
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    setSheet(projectRoleSheet(*m_sheetSource));
    // Wide enough for the people grid's four columns side by side.
    int columns = 0;
    for (int c = 0; c < m_people->model()->columnCount(); ++c)
        columns += m_people->columnWidth(c);
    resize(std::max(700, columns + m_people->verticalHeader()->width() + 80), 480);
}

FrmProjectRole::~FrmProjectRole() = default;

QWidget *FrmProjectRole::buildPeoplePage()
{
    data::DataSource *people = source(QStringLiteral("DSProjectRolePerson"));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    m_peopleNavigator = new controls::RecordNavigator(page, true);
    m_peopleNavigator->setObjectName(QStringLiteral("DBNavigatorPersonInRole"));
    m_peopleNavigator->setDataSource(people);
    layout->addWidget(m_peopleNavigator, 0, Qt::AlignLeft);

    m_people = new controls::DataGrid(people, page);
    m_people->setObjectName(QStringLiteral("DBGridPersonInRole"));
    m_people->setAccessibleName(QStringLiteral("Personnel in Role"));
    m_people->setColumns({{QStringLiteral("PERSON_NAME"), {}},
                          {QStringLiteral("SCHEDULED_START_DATE"), {}},
                          {QStringLiteral("ACTUAL_START_DATE"), {}},
                          {QStringLiteral("END_DATE"), {}}});
    m_people->setEditable(true);
    editor::attachCellActions(*this, m_people, {personLookup(), editor::typedDates()});
    attachDetailGrid(m_people, m_peopleNavigator, false);
    layout->addWidget(m_people, 1);
    m_form.addToTypingOrder(m_people);

    layout->addWidget(new controls::AuditRows(people, page));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}

void FrmProjectRole::hideEvent(QHideEvent *event)
{
    EditorWindow::hideEvent(event);
    rereadPickLists();
}

// The other windows choose a role and a person in it from the pick lists.
// Posting a project role or an assignment does not read them again, so a
// user who has just staffed a role here could not pick it there; reading
// them again as this window closes offers exactly what it leaves behind.
void FrmProjectRole::rereadPickLists()
{
    controls::runAction(this, [this] {
        for (const char *name : {"IBQLkupProjectRole1", "IBQLkupProjectRole2"}) {
            data::Dataset *roles = module().dataSet(QLatin1String(name));
            if (!roles || !roles->isOpen())
                continue;
            // The person list follows its role list's new current row.
            roles->close();
            roles->open();
        }
    });
}

} // namespace corvadel::records
