/*
 * The skills reference list: a ListWindow over IBDSSkill in the RefData group. Its grid shows
 * description and category, is searched by description and prints through skillSheetQuery and
 * skillSheet. The category column takes its values from a fixed pick list.
 */
#include "records/Skill/FrmSkills.h"

#include "records/Skill/SkillSheet.h"
#include "reports/Sheet.h"

namespace corvadel::records {

namespace {

ListWindow::List skills()
{
    ListWindow::List list;
    list.window = {QStringLiteral("FrmSkills"), QStringLiteral("Skills"), QStringLiteral("IBDSSkill"),
                   data::Group::RefData};
    list.searchLabel = QStringLiteral("Search for:");
    list.searchColumn = QStringLiteral("SKILL_DESCRIPTION");
    list.gridName = QStringLiteral("DBGridSkills");
    list.gridTitle = QStringLiteral("Skills");
    list.columns = {{QStringLiteral("SKILL_DESCRIPTION"), {}}, {QStringLiteral("SKILL_CATEGORY"), {}}};
    // The last, empty entry lets a category be cleared from the list.
    list.pickListColumn = 1;
    // The printed query gives the category 40 characters, enough for the longest of these entries.
    list.pickList = {QStringLiteral("O/S"),        QStringLiteral("Programming"), QStringLiteral("RDBMS"),
                     QStringLiteral("Analysis and Design"), QStringLiteral("Networking"),
                     QStringLiteral("IT Support"), QString()};
    list.sheetQuery = skillSheetQuery;
    list.sheet = skillSheet;
    // Initial size in pixels.
    list.size = {520, 420};
    return list;
}

} // namespace

FrmSkills::FrmSkills(data::TDModBase &module, QWidget *parent) : ListWindow(module, skills(), parent) {}

} // namespace corvadel::records
