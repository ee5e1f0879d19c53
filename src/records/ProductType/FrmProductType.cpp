#include "records/ProductType/FrmProductType.h"

#include "controls/DataGrid.h"
#include "records/ProductType/ProductTypeSheet.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace corvadel::records {

namespace {

const QStringList ReviewTypes = {QStringLiteral("Formal"), QStringLiteral("Informal"), QStringLiteral("Cyclic")};

} // namespace

FrmProductType::FrmProductType(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmProductType"), QStringLiteral("Product Type"),
                            QStringLiteral("IBDSProductType"), data::Group::RefData},
                   parent)
{
    m_search = addSearchBox(QStringLiteral("Search:"), QStringLiteral("PRODUCT_TYPE_DESCRIPTION"));

    m_grid = new controls::DataGrid(mainSource(), this);
    m_grid->setObjectName(QStringLiteral("DBGridProductType"));
    m_grid->setAccessibleName(QStringLiteral("Product Types"));
    m_grid->setColumns({{QStringLiteral("PRODUCT_TYPE_DESCRIPTION"), {}}, {QStringLiteral("REVIEW_TYPE"), {}}});
    m_grid->setEditable(true);
    m_grid->setPickList(1, ReviewTypes, true);
    content()->addWidget(m_grid, 1);
    setTabOrder(m_search, m_grid);

    m_sheetQuery = productTypeSheetQuery(module);
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    setSheet(productTypeSheet(*m_sheetSource));
    resize(520, 420);
}

FrmProductType::~FrmProductType() = default;

} // namespace corvadel::records
