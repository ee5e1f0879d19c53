/*
 * Supplies the product type list's printed query and sheet, built with the shared listQuery and
 * listSheet helpers.
 */
#include "records/ProductType/ProductTypeSheet.h"

#include "data/Dataset.h"
#include "records/ReferenceList.h"
#include "reports/Sheet.h"

namespace corvadel::records {

using namespace corvadel::data;

std::unique_ptr<Dataset> productTypeSheetQuery(TDModBase &module)
{
    // The select has no order by, so the rows print in whatever order the database returns. Each
    // field is declared with its size and display label.
    return listQuery(module, QStringLiteral("IBQFrmRepProductType"),
                     QStringLiteral("select PRODUCT_TYPE_DESCRIPTION, REVIEW_TYPE from PRODUCT_TYPE"),
                     {stringField(QStringLiteral("PRODUCT_TYPE_DESCRIPTION"), 80, QStringLiteral("Product Type")),
                      stringField(QStringLiteral("REVIEW_TYPE"), 20, QStringLiteral("Review Type"))});
}

std::unique_ptr<reports::Sheet> productTypeSheet(reports::RecordSource &types)
{
    // Two columns: the description from 0 to 120 mm and the review type from 125 to 200 mm,
    // leaving a 5 mm gap between them.
    return listSheet(QStringLiteral("Product Types"), types,
                     {{.heading = "Product Type", .field = "PRODUCT_TYPE_DESCRIPTION", .xMm = 0, .widthMm = 120},
                      {.heading = "Review Type", .field = "REVIEW_TYPE", .xMm = 125, .widthMm = 75}});
}

} // namespace corvadel::records
