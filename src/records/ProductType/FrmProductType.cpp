/*
 * Configures the product type window as a ListWindow from one List description. It sets the main
 * dataset, the search column, the two grid columns, the pick list for the review type column, and
 * the query and sheet functions for the printed list.
 */
#include "records/ProductType/FrmProductType.h"

#include "records/ProductType/ProductTypeSheet.h"
#include "reports/Sheet.h"

namespace corvadel::records {

namespace {

ListWindow::List productTypes()
{
    ListWindow::List list;
    list.window = {QStringLiteral("FrmProductType"), QStringLiteral("Product Type"), QStringLiteral("IBDSProductType"),
                   data::Group::RefData};
    list.searchLabel = QStringLiteral("Search:");
    list.searchColumn = QStringLiteral("PRODUCT_TYPE_DESCRIPTION");
    list.gridName = QStringLiteral("DBGridProductType");
    list.gridTitle = QStringLiteral("Product Types");
    list.columns = {{QStringLiteral("PRODUCT_TYPE_DESCRIPTION"), {}}, {QStringLiteral("REVIEW_TYPE"), {}}};
    // Column index 1 is REVIEW_TYPE, so only that column offers the three review kinds.
    list.pickListColumn = 1;
    list.pickList = {QStringLiteral("Formal"), QStringLiteral("Informal"), QStringLiteral("Cyclic")};
    // Handed over as functions; ListWindow decides when to run the query and build the sheet.
    list.sheetQuery = productTypeSheetQuery;
    list.sheet = productTypeSheet;
    list.size = {520, 420};
    return list;
}

} // namespace

FrmProductType::FrmProductType(data::TDModBase &module, QWidget *parent)
    : ListWindow(module, productTypes(), parent)
{
}

} // namespace corvadel::records
