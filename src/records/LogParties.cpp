#include "records/LogParties.h"

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

std::vector<FieldRow> logParties()
{
    // Another role empties the person: the person list then offers only the
    // new role's people, and a person kept from the old role would be saved
    // while the drop-down shows nobody.
    return {
        {.label = "Raised by Role:", .control = Control::Lookup, .field = "RAISED_BY_ROLE_ID",
         .list = "DSLkupProjectRole1", .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .moveList = true,
         .clears = {QStringLiteral("RAISED_BY_PERSONNEL_ID")}},
        {.label = "Raised by", .control = Control::Lookup, .field = "RAISED_BY_PERSONNEL_ID",
         .list = "DSLkupProjectRolePerson1", .listKey = "PERSONNEL_ID", .listField = "PERSON_NAME"},
        {.label = "Owner Role", .control = Control::Lookup, .field = "OWNER_ROLE_ID", .list = "DSLkupProjectRole2",
         .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .allowEmpty = true, .moveList = true,
         .clears = {QStringLiteral("OWNER_PERSONNEL_ID")}},
        {.label = "Owner", .control = Control::Lookup, .field = "OWNER_PERSONNEL_ID",
         .list = "DSLkupProjectRolePerson2", .listKey = "PERSONNEL_ID", .listField = "PERSON_NAME",
         .allowEmpty = true},
    };
}

QStringList logPartyFields()
{
    return {QStringLiteral("RAISED_BY_ROLE_ID"), QStringLiteral("RAISED_BY_PERSONNEL_ID"),
            QStringLiteral("OWNER_ROLE_ID"), QStringLiteral("OWNER_PERSONNEL_ID")};
}

} // namespace corvadel::records
