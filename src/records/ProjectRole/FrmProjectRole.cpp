#include "records/ProjectRole/FrmProjectRole.h"

#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "data/DataModule.h"
#include "records/Personnel/FrmPersonnel.h"
#include "records/ProjectRole/ProjectRoleSheet.h"
#include "records/Role/FrmRole.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QHBoxLayout>
#include <QHeaderView>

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

DetailWindow::Lines people()
{
    return {QStringLiteral("DSProjectRolePerson"),
            QStringLiteral("DBNavigatorPersonInRole"),
            QStringLiteral("DBGridPersonInRole"),
            QStringLiteral("Personnel in Role"),
            {{QStringLiteral("PERSON_NAME"), {}},
             {QStringLiteral("SCHEDULED_START_DATE"), {}},
             {QStringLiteral("ACTUAL_START_DATE"), {}},
             {QStringLiteral("END_DATE"), {}}},
            {personLookup(), editor::typedDates()}};
}

} // namespace

FrmProjectRole::FrmProjectRole(data::TDModBase &module, QWidget *parent)
    : DetailWindow(module, {QStringLiteral("FrmProjectRole"), QStringLiteral("Project Role"),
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

    addPages({{QStringLiteral("Personnel in Role"), QStringLiteral("TabSheetPersonnelInRole"), buildLinesPage(people())}});
    m_form.applyTypingOrder();

    setSheet(projectRoleSheet(sheetSource(projectRoleSheetQuery(module))));
    // Wide enough for the people grid's four columns side by side.
    const controls::DataGrid *grid = peopleGrid();
    int columns = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        columns += grid->columnWidth(c);
    resize(std::max(700, columns + grid->verticalHeader()->width() + 80), 480);
}

FrmProjectRole::~FrmProjectRole() = default;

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
