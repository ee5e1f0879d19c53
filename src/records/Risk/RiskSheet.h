#pragma once

#include <memory>

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::records {

// The risk's record sheet: its number, date and status, who raised and owns
// it, then its detailed description, likelihood, impact and countermeasures
// as rich text, each pushing the next one down as it grows.
std::unique_ptr<reports::Sheet> riskSheet(reports::RecordSource &risk);

} // namespace corvadel::records
