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

// IBQFrmRepProductType: every product type with its review type, for the
// printed list.
std::unique_ptr<data::Dataset> productTypeSheetQuery(data::TDModBase &module);

// The printed list of product types (ppReportProductType).
std::unique_ptr<reports::Sheet> productTypeSheet(reports::RecordSource &types);

} // namespace corvadel::records
