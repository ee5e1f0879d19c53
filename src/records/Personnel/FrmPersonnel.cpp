/*
 * Assembles the personnel window on the DetailWindow base. It adds a maintenance button that opens
 * the skills window, a two-column header form, and two tab pages: the skills lines grid and the
 * notes memo. The builders below describe fields as FieldRow lists. Every control is registered in
 * m_form, whose typing order is applied once all pages exist. The printed sheet reads the person
 * through personnelSheetQuery and the skills straight from the data module's IBDSPersonSkill
 * dataset.
 */
#include "records/Personnel/FrmPersonnel.h"

#include "data/DataModule.h"
#include "records/Personnel/PersonnelSheet.h"
#include "records/Skill/FrmSkills.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// The choices offered by the Title combo.
const QStringList Titles = {QStringLiteral("Mr."),   QStringLiteral("Mrs."), QStringLiteral("Ms."),
                            QStringLiteral("Miss."), QStringLiteral("Dr."),  QStringLiteral("Prof.")};

// The choices offered by the Department combo.
const QStringList Departments = {QStringLiteral("Project Office"),  QStringLiteral("Development"),
                                 QStringLiteral("Support"),         QStringLiteral("Mangement Team"),
                                 QStringLiteral("Senior Management Team"), QStringLiteral("Project Board"),
                                 QStringLiteral("IT Executive"),    QStringLiteral("Board of Directors")};

// The name parts down the left, the department and contact numbers down the
// right; the Tab key goes down the left column first.
std::vector<FieldRow> header()
{
    // Rows marked .column = 1 go to the right column; the others stay in column 0.
    return {
        {.label = "Title:", .control = Control::Combo, .field = "TITLE", .items = Titles, .typing = true},
        {.label = "Forename (1):", .field = "FORENAME_FIRST"},
        {.label = "Forename (2):", .field = "FORENAME_SECOND"},
        {.label = "Surname:", .field = "SURNAME"},
        {.label = "Suffix:", .field = "NAME_SUFFIX"},
        {.label = "Appointment:", .field = "APPOINTMENT"},
        {.label = "Department:", .control = Control::Combo, .field = "DEPARTMENT", .column = 1,
         .items = Departments, .typing = true},
        {.label = "Telephone No.", .field = "TEL_NBR", .column = 1},
        {.label = "Fax No.", .field = "FAX_NBR", .column = 1},
        {.label = "Mobile No.", .field = "MOBILE_NBR", .column = 1},
        {.label = "Pager No.", .field = "PAGER_NBR", .column = 1},
        {.label = "E-Mail:", .field = "EMAIL_ADDR", .column = 1},
    };
}

std::vector<FieldRow> notes()
{
    return {{.control = Control::Memo, .field = "NOTES", .name = "DBMemoNotes"}};
}

// The skill column 0 opens a lookup over DSSkill, searched by description. The chosen row's
// SKILL_ID (listKey) goes into the line's SKILL_ID (keyField).
editor::CellAction skillLookup()
{
    editor::CellAction skill;
    skill.column = 0;
    skill.kind = editor::CellAction::Lookup;
    skill.list = "DSSkill";
    skill.searchColumn = "SKILL_DESCRIPTION";
    skill.caption = "Skills Lookup";
    skill.prompt = "Select Skill for Person";
    skill.listKey = "SKILL_ID";
    skill.keyField = "SKILL_ID";
    // A description may be typed over, but only the lookup sets the skill:
    // the typed text is never stored.
    skill.typing = editor::CellAction::Typed;
    return skill;
}

// Describes the skills page: its dataset, navigator and grid names, its title, and the two shown
// columns with captions. It also holds the cell actions: the skill lookup and the typed dates.
DetailWindow::Lines skills()
{
    return {QStringLiteral("DSPersonSkill"),
            QStringLiteral("DBNavigatorSkills"),
            QStringLiteral("DBGridSkills"),
            QStringLiteral("Skills"),
            {{QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("Skill")},
             {QStringLiteral("QUALIFICATION_DATE"), QStringLiteral("Qual. Date")}},
            {skillLookup(), editor::typedDates()}};
}

} // namespace

FrmPersonnel::FrmPersonnel(data::TDModBase &module, QWidget *parent)
    : DetailWindow(module, {QStringLiteral("FrmPersonnel"), QStringLiteral("Personnel"),
                            QStringLiteral("IBDSPersonnel"), data::Group::Personnel},
                   parent)
{
    // The button opens the skills window through a factory for FrmSkills.
    addMaintenanceButton(QStringLiteral("ToolbarButtonSkills"), QStringLiteral("Skills"),
                         QStringLiteral("Maintain Skills"), editor::factoryOf<FrmSkills>());
    setMaintenanceBarTitle(QStringLiteral("Maintenance Toolbar"));

    content()->addWidget(editor::buildFields(*this, header(), m_form));
    content()->addSpacing(6);

    // The skills grid comes before the notes in the typing order.
    QWidget *skillsPage = buildLinesPage(skills());
    // The memo expands, so the notes fill their page.
    QWidget *memo = editor::buildFields(*this, notes(), m_form);
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    addPages({{QStringLiteral("Skills"), QStringLiteral("TabSheetSkills"), skillsPage},
              {QStringLiteral("Notes"), QStringLiteral("TabSheetNotes"), memo}});
    // Applied after every control exists, so the order covers the header, the skills grid and the
    // notes.
    m_form.applyTypingOrder();

    // The sheet reads the person through its own query. The skills come straight from the module's
    // dataset, already kept to the current person.
    reports::DatasetRecordSource &person = sheetSource(personnelSheetQuery(module));
    // Held as a member so it lives as long as the window whose sheet uses it.
    m_skillsSource = std::make_unique<reports::DatasetRecordSource>(*module.dataSet(QStringLiteral("IBDSPersonSkill")));
    setSheet(personnelSheet(person, *m_skillsSource));
    resize(700, 520);
}

FrmPersonnel::~FrmPersonnel() = default;

} // namespace corvadel::records
