#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QTabWidget;

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
} // namespace corvadel::controls

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

class SheetQuery;

// The issue window: one entry of the active project's issue log with who
// raised it and who owns it, its detailed description and outcome, and the
// change requests that cite it (read-only: they are tied to issues in the
// change request's own window).
class FrmIssue : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmIssue(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmIssue() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    controls::DataGrid *changeRequests() const { return m_changeRequests; }
    controls::RecordNavigator *changeRequestNavigator() const { return m_changeRequestNavigator; }

private:
    QWidget *changeRequestPage();

    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    controls::DataGrid *m_changeRequests = nullptr;
    controls::RecordNavigator *m_changeRequestNavigator = nullptr;
    std::unique_ptr<SheetQuery> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_changeRequestLines;
};

} // namespace corvadel::records
