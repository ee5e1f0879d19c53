#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QTabWidget;

namespace corvadel::records {

class SheetQuery;

// The risk window: one entry of the active project's risk log with who
// raised it and who owns it, and its detailed description, impact,
// likelihood and countermeasures as rich text.
class FrmRisk : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmRisk(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmRisk() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }

private:
    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    std::unique_ptr<SheetQuery> m_sheetQuery;
};

} // namespace corvadel::records
