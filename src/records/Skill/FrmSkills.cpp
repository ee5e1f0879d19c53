#include "records/Skill/FrmSkills.h"

#include "controls/DataGrid.h"
#include "records/Skill/SkillSheet.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace corvadel::records {

namespace {

// The last, empty entry lets a category be cleared from the list.
const QStringList Categories = {QStringLiteral("O/S"),         QStringLiteral("Programming"),
                                QStringLiteral("RDBMS"),       QStringLiteral("Analysis and Design"),
                                QStringLiteral("Networking"),  QStringLiteral("IT Support"),
                                QString()};

} // namespace

FrmSkills::FrmSkills(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmSkills"), QStringLiteral("Skills"), QStringLiteral("IBDSSkill"),
                            data::Group::RefData},
                   parent)
{
    m_search = addSearchBox(QStringLiteral("Search for:"), QStringLiteral("SKILL_DESCRIPTION"));

    m_grid = new controls::DataGrid(mainSource(), this);
    m_grid->setObjectName(QStringLiteral("DBGridSkills"));
    m_grid->setAccessibleName(QStringLiteral("Skills"));
    m_grid->setColumns({{QStringLiteral("SKILL_DESCRIPTION"), {}}, {QStringLiteral("SKILL_CATEGORY"), {}}});
    m_grid->setEditable(true);
    m_grid->setPickList(1, Categories, true);
    content()->addWidget(m_grid, 1);
    setTabOrder(m_search, m_grid);

    m_sheetQuery = skillSheetQuery(module);
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    setSheet(skillSheet(*m_sheetSource));
    resize(520, 420);
}

FrmSkills::~FrmSkills() = default;

} // namespace corvadel::records
