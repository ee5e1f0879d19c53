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

// IBQFrmRepSkills: every skill with its category, for the printed list.
std::unique_ptr<data::Dataset> skillSheetQuery(data::TDModBase &module);

// The printed list of skills (ppReportSkill).
std::unique_ptr<reports::Sheet> skillSheet(reports::RecordSource &skills);

} // namespace corvadel::records
