#pragma once

#include <memory>

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::records {

// The issue's record sheet: its number, date and status, who raised and
// owns it, the detailed description and the outcome as rich text, each
// growing with its text, and the change requests that cite it.
std::unique_ptr<reports::Sheet> issueSheet(reports::RecordSource &issue, reports::RecordSource &changeRequests);

} // namespace corvadel::records
