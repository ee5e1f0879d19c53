#pragma once

#include "editor/CellActions.h"

namespace corvadel::records {

// The grid lookups of the lines that name a project role and a person in it
// (change-request lines, quality-review reviewers): the active project's
// roles, and the people of the role the shared role list stands on.

// The role lookup: its key written to `keyField`, `clears` emptied with a
// new role (the person chosen for the old one).
inline editor::CellAction projectRoleLookup(int column, const char *keyField, QStringList clears = {})
{
    return editor::lookupAction(column, "DSLkupProjectRole2", "ROLE_DESCRIPTION", "Role Lookup", "Select Role",
                                "ROLE_ID", keyField, std::move(clears));
}

// The person-in-role lookup: the chosen person's key written to `keyField`.
inline editor::CellAction projectRolePersonLookup(int column, const char *keyField)
{
    return editor::lookupAction(column, "DSLkupProjectRolePerson2", "PERSON_NAME", "Person in Role Lookup",
                                "Select Person in Role", "PERSONNEL_ID", keyField);
}

} // namespace corvadel::records
