#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QTabWidget;

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// The project window: the project's identity, dates and status, its budget
// figures with the remaining spends, and the audit columns. Moving through
// the projects here changes the active project behind the window.
class FrmProject : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmProject(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmProject() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }

private:
    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
};

} // namespace corvadel::records
