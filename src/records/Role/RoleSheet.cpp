/*
 * Print pieces for the roles list: a query reading every role with its four flag columns, and a
 * list sheet showing each flag as a check box.
 */
#include "records/Role/RoleSheet.h"

#include "data/Dataset.h"
#include "records/ReferenceList.h"
#include "reports/Sheet.h"

namespace corvadel::records {

using namespace corvadel::data;

std::unique_ptr<Dataset> roleSheetQuery(TDModBase &module)
{
    // The flags are three-character strings, room enough for "Yes" or "No". The select has no
    // order by clause.
    return listQuery(module, QStringLiteral("IBQFrmRepProjectRole"),
                     QStringLiteral("select ROLE_DESCRIPTION, QA_ROLE, MGT_ROLE, BUS_ROLE, IT_ROLE from ROLES"),
                     {stringField(QStringLiteral("ROLE_DESCRIPTION"), 80, QStringLiteral("Role")),
                      stringField(QStringLiteral("QA_ROLE"), 3, QStringLiteral("QA Role")),
                      stringField(QStringLiteral("MGT_ROLE"), 3, QStringLiteral("Management Role")),
                      stringField(QStringLiteral("BUS_ROLE"), 3, QStringLiteral("Business Role")),
                      stringField(QStringLiteral("IT_ROLE"), 3, QStringLiteral("IT Role"))});
}

std::unique_ptr<reports::Sheet> roleSheet(reports::RecordSource &roles)
{
    // Positions are in millimetres. The role takes 0–110, then comes a 5 mm gap, then four 20 mm
    // check-box columns at 115, 135, 155 and 175, the last ending at 195.
    return listSheet(QStringLiteral("Roles"), roles,
                     {{.heading = "Role", .field = "ROLE_DESCRIPTION", .xMm = 0, .widthMm = 110},
                      {.heading = "QA", .field = "QA_ROLE", .xMm = 115, .widthMm = 20, .checkBox = true},
                      {.heading = "Mgt.", .field = "MGT_ROLE", .xMm = 135, .widthMm = 20, .checkBox = true},
                      {.heading = "Bus.", .field = "BUS_ROLE", .xMm = 155, .widthMm = 20, .checkBox = true},
                      {.heading = "IT", .field = "IT_ROLE", .xMm = 175, .widthMm = 20, .checkBox = true}});
}

} // namespace corvadel::records
