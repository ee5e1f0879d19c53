/*
 * Print pieces for the skills list: a query over every skill with its category, and a two-column
 * list sheet.
 */
#include "records/Skill/SkillSheet.h"

#include "data/Dataset.h"
#include "records/ReferenceList.h"
#include "reports/Sheet.h"

namespace corvadel::records {

using namespace corvadel::data;

std::unique_ptr<Dataset> skillSheetQuery(TDModBase &module)
{
    // Every row of SKILL with no where or order by clause, the category up to 40 characters wide.
    return listQuery(module, QStringLiteral("IBQFrmRepSkills"),
                     QStringLiteral("select SKILL_DESCRIPTION, SKILL_CATEGORY from SKILL"),
                     {stringField(QStringLiteral("SKILL_DESCRIPTION"), 80, QStringLiteral("Skill")),
                      stringField(QStringLiteral("SKILL_CATEGORY"), 40, QStringLiteral("Skill Category"))});
}

std::unique_ptr<reports::Sheet> skillSheet(reports::RecordSource &skills)
{
    // Millimetres: the skill takes 0–120, then comes a 5 mm gap and the category from 125 to 200.
    return listSheet(QStringLiteral("Skills"), skills,
                     {{.heading = "Skill", .field = "SKILL_DESCRIPTION", .xMm = 0, .widthMm = 120},
                      {.heading = "Category", .field = "SKILL_CATEGORY", .xMm = 125, .widthMm = 75}});
}

} // namespace corvadel::records
