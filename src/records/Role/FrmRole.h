#pragma once

#include "editor/FormBuilder.h"
#include "records/ListWindow.h"

namespace corvadel::records {

// The roles list: every role and, beside the grid, the current role's four
// classification flags as check boxes. Role changes stay pending until the
// RefData group is saved.
class FrmRole : public ListWindow
{
    Q_OBJECT

public:
    FrmRole(data::TDModBase &module, QWidget *parent = nullptr);

    const editor::Form &form() const { return m_form; }

private:
    editor::Form m_form;
};

} // namespace corvadel::records
