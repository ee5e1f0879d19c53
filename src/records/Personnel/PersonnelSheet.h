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

// IBQFrmRepPersonnel: the current person as last saved, read through the
// Project transaction for the person's record sheet.
std::unique_ptr<data::Dataset> personnelSheetQuery(data::TDModBase &module);

// The person's record sheet: appointment, department and contact details
// of `person` (the sheet query), then the skills as the window holds them.
std::unique_ptr<reports::Sheet> personnelSheet(reports::RecordSource &person, reports::RecordSource &skills);

} // namespace corvadel::records
