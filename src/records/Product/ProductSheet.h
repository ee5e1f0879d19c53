#pragma once

#include <memory>

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::records {

// The product's record sheet, landscape: its type, description, review type,
// owner and location, then the quality reviews of the product and the change
// requests that name it.
std::unique_ptr<reports::Sheet> productSheet(reports::RecordSource &product, reports::RecordSource &reviews,
                                             reports::RecordSource &changeRequests);

} // namespace corvadel::records
