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

// IBQFrmRepQualityReview: the current review as last posted, with its
// project and the names of its product and facilitator read through joins,
// on the Project transaction. It reads again each time it is opened.
std::unique_ptr<data::Dataset> qualityReviewSheetQuery(data::TDModBase &module);

// The review's record sheet: the review from the query above and its
// reviewers as the window holds them.
std::unique_ptr<reports::Sheet> qualityReviewSheet(reports::RecordSource &review, reports::RecordSource &reviewers);

} // namespace corvadel::records
