#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QTabWidget;

namespace corvadel::records {

class SheetQuery;

// What the windows of the project's logs (issues, risks) have in common:
// the form of their fields, their page control and the query their sheet
// reads. Each window builds these itself, in its own typing order.
class LogWindow : public editor::EditorWindow
{
    Q_OBJECT

public:
    ~LogWindow() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }

protected:
    using EditorWindow::EditorWindow;

    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    std::unique_ptr<SheetQuery> m_sheetQuery;
};

} // namespace corvadel::records
