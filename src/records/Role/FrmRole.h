#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QLineEdit;

namespace corvadel::controls {
class DataGrid;
}

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// The roles list: a search box over an in-place editable grid of every role
// and, beside it, the current role's four classification flags as check
// boxes. Role changes stay pending until the RefData group is saved.
class FrmRole : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmRole(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmRole() override;

    controls::DataGrid *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }
    const editor::Form &form() const { return m_form; }

private:
    controls::DataGrid *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    editor::Form m_form;
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
};

} // namespace corvadel::records
