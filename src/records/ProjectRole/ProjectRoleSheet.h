#pragma once

#include <memory>

namespace corvadel::data {
class Dataset;
class TDModBase;
} // namespace corvadel::data

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::records {

// IBQFrmRepProjectRolePerson: the people of the current project role with
// the project, the role's flags and its daily rate on every row.
std::unique_ptr<data::Dataset> projectRoleSheetQuery(data::TDModBase &module);

// The project role's record sheet, one line per person in the role.
std::unique_ptr<reports::Sheet> projectRoleSheet(reports::RecordSource &rolePeople);

} // namespace corvadel::records
