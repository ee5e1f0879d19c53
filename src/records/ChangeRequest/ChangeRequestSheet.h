#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::records {

struct ChangeRequestSheetSources
{
    reports::RecordSource &request;     // the change request with its project's name and status
    reports::RecordSource &issues;      // the lines as the window holds them
    reports::RecordSource &products;
    reports::RecordSource &resources;
};

// The change request's record sheet: the request, its related issues,
// impacted products and costed resources (under the total cost as the
// window shows it), its plan impact and the change-management meeting.
std::unique_ptr<reports::Sheet> changeRequestSheet(const ChangeRequestSheetSources &sources,
                                                   std::function<QString()> totalCostText);

} // namespace corvadel::records
