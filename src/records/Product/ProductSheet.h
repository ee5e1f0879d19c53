#pragma once

#include <QtGlobal>

#include <memory>

namespace corvadel::reports {
class Band;
class Pipeline;
class RecordSource;
class Sheet;
class SubSheet;
} // namespace corvadel::reports

namespace corvadel::records {

// The product's record sheet, landscape: its type, description, review type,
// owner and location, then the quality reviews of the product and the change
// requests that name it.
std::unique_ptr<reports::Sheet> productSheet(reports::RecordSource &product, reports::RecordSource &reviews,
                                             reports::RecordSource &changeRequests);

// The first two lines of a product: the record sheet starts with its type,
// the products report with its description.
enum class ProductLineOrder { TypeFirst, DescriptionFirst };

struct ProductBlock
{
    reports::SubSheet *requests;   // the lowest part, for what follows it
    qreal bottom;                  // millimetres below the band's top
};

// A product's six lines and its two lists (its quality reviews, and the
// change requests that name it, each following `product`), from the top of
// `detail` down.
ProductBlock addProductBlock(reports::Band &detail, qreal width, reports::Pipeline &product,
                             reports::Pipeline &reviews, reports::Pipeline &requests, ProductLineOrder order);

} // namespace corvadel::records
