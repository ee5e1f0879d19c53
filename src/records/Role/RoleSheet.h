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

// IBQFrmRepProjectRole: every role with its four flags, for the printed list.
std::unique_ptr<data::Dataset> roleSheetQuery(data::TDModBase &module);

// The printed list of roles (ppReportRole), each flag as a check box.
std::unique_ptr<reports::Sheet> roleSheet(reports::RecordSource &roles);

} // namespace corvadel::records
