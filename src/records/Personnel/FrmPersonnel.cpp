#include "records/Personnel/FrmPersonnel.h"

#include "controls/AuditRows.h"
#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "data/DataModule.h"
#include "editor/CellActions.h"
#include "records/Personnel/PersonnelSheet.h"
#include "records/Skill/FrmSkills.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

const QStringList Titles = {QStringLiteral("Mr."),   QStringLiteral("Mrs."), QStringLiteral("Ms."),
                            QStringLiteral("Miss."), QStringLiteral("Dr."),  QStringLiteral("Prof.")};

const QStringList Departments = {QStringLiteral("Project Office"),  QStringLiteral("Development"),
                                 QStringLiteral("Support"),         QStringLiteral("Mangement Team"),
                                 QStringLiteral("Senior Management Team"), QStringLiteral("Project Board"),
                                 QStringLiteral("IT Executive"),    QStringLiteral("Board of Directors")};

// The name parts down the left, the department and contact numbers down the
// right; the Tab key goes down the left column first.
std::vector<FieldRow> header()
{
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

} // namespace

FrmPersonnel::FrmPersonnel(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmPersonnel"), QStringLiteral("Personnel"),
                            QStringLiteral("IBDSPersonnel"), data::Group::Personnel},
                   parent)
{
    addMaintenanceButton(QStringLiteral("ToolbarButtonSkills"), QStringLiteral("Skills"),
                         QStringLiteral("Maintain Skills"), editor::factoryOf<FrmSkills>());

    content()->addWidget(editor::buildFields(*this, header(), m_form));
    content()->addSpacing(6);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    editor::addPage(m_pages, QStringLiteral("Skills"), QStringLiteral("TabSheetSkills"), buildSkillsPage());
    QWidget *memo = editor::buildFields(*this, notes(), m_form);
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editor::addPage(m_pages, QStringLiteral("Notes"), QStringLiteral("TabSheetNotes"), memo);
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
    m_form.applyTypingOrder();

    m_sheetQuery = personnelSheetQuery(module);
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    m_skillsSource = std::make_unique<reports::DatasetRecordSource>(*module.dataSet(QStringLiteral("IBDSPersonSkill")));
    setSheet(personnelSheet(*m_sheetSource, *m_skillsSource));
    resize(700, 520);
}

FrmPersonnel::~FrmPersonnel() = default;

QWidget *FrmPersonnel::buildSkillsPage()
{
    data::DataSource *skills = source(QStringLiteral("DSPersonSkill"));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    m_skillsNavigator = new controls::RecordNavigator(page, true);
    m_skillsNavigator->setObjectName(QStringLiteral("DBNavigatorSkills"));
    m_skillsNavigator->setDataSource(skills);
    layout->addWidget(m_skillsNavigator, 0, Qt::AlignLeft);

    m_skills = new controls::DataGrid(skills, page);
    m_skills->setObjectName(QStringLiteral("DBGridSkills"));
    m_skills->setAccessibleName(QStringLiteral("Skills"));
    m_skills->setColumns({{QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("Skill")},
                          {QStringLiteral("QUALIFICATION_DATE"), QStringLiteral("Qual. Date")}});
    m_skills->setEditable(true);
    editor::attachCellActions(*this, m_skills, {skillLookup(), editor::typedDates()});
    attachDetailGrid(m_skills, m_skillsNavigator, false);
    layout->addWidget(m_skills, 1);
    m_form.addToTypingOrder(m_skills);

    layout->addWidget(new controls::AuditRows(skills, page));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}

} // namespace corvadel::records
