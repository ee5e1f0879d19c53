#pragma once

#include <memory>

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::records {

// The active project's record sheet: its identity, dates and status, and
// the capital and revenue figures with what remains to spend.
std::unique_ptr<reports::Sheet> projectSheet(reports::RecordSource &projects);

} // namespace corvadel::records
