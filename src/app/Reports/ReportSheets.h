#pragma once

#include <QtGlobal>

#include <map>
#include <memory>

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::app {

// The layouts of the reports window, each in the frame of the record sheets.
// The project-scoped ones take the active project as their main record (so
// a project with nothing to list still prints its frame) and list its
// records in sub-sheets that follow it.

// Every project with its dates, status and figures, and a total line.
std::unique_ptr<reports::Sheet> allProjectsReport(reports::RecordSource &projects);

// Landscape: each product with its quality reviews and change requests.
std::unique_ptr<reports::Sheet> productsReport(reports::RecordSource &project, reports::RecordSource &products,
                                               reports::RecordSource &reviews, reports::RecordSource &requests);

// Every risk of the project, one after another, with its long texts.
std::unique_ptr<reports::Sheet> risksReport(reports::RecordSource &project, reports::RecordSource &risks);

// The issue log, newest first.
std::unique_ptr<reports::Sheet> issuesReport(reports::RecordSource &project, reports::RecordSource &issues);

// The change-request log with each request's costed total and the grand
// total; `costs` holds the totals in ten-thousandths by CR_ID.
std::unique_ptr<reports::Sheet> changeRequestsReport(reports::RecordSource &project, reports::RecordSource &requests,
                                                     const std::map<int, qint64> &costs);

// The review schedule.
std::unique_ptr<reports::Sheet> qualityReviewsReport(reports::RecordSource &project, reports::RecordSource &reviews);

// Landscape: each role of the project with its flags, rate and people.
std::unique_ptr<reports::Sheet> projectRolesReport(reports::RecordSource &project, reports::RecordSource &roles,
                                                   reports::RecordSource &people);

} // namespace corvadel::app
