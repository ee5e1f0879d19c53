#pragma once

#include "editor/EditorWindow.h"

#include <memory>

class QLineEdit;

namespace corvadel::controls {
class DataGrid;
}

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// The product types: a search box over an in-place editable grid of every
// product type with the kind of review its products receive. A posted type
// is committed at once.
class FrmProductType : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmProductType(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmProductType() override;

    controls::DataGrid *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }

private:
    controls::DataGrid *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
};

} // namespace corvadel::records
