#pragma once

#include "controls/DatasetTableModel.h"
#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <functional>
#include <memory>

class QTabWidget;
class QToolButton;

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
} // namespace corvadel::controls

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

class SheetQuery;

// The product window: a deliverable of the active project with its type,
// owner and location, and the quality reviews and change requests that
// concern it (read-only: those are tied to products in their own windows).
class FrmProduct : public editor::EditorWindow
{
    Q_OBJECT

public:
    // Asks the user for a file; an empty path when the user cancels.
    using LocationChooser = std::function<QString(QWidget *parent)>;

    FrmProduct(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmProduct() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    controls::DataGrid *qualityReviews() const { return m_qualityReviews; }
    controls::DataGrid *changeRequests() const { return m_changeRequests; }
    QToolButton *browseButton() const { return m_browse; }

    // The platform's file-open dialog unless a test answers instead.
    void setLocationChooser(LocationChooser chooser) { m_chooseLocation = std::move(chooser); }
    // What the browse button does: the chosen file's path into the location.
    bool browseLocation();

private:
    QWidget *header();
    QWidget *listPage(const QString &navigated, const QString &listed, const QString &gridName,
                      const QList<controls::GridColumn> &columns, controls::DataGrid *&grid);

    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    controls::DataGrid *m_qualityReviews = nullptr;
    controls::DataGrid *m_changeRequests = nullptr;
    QToolButton *m_browse = nullptr;
    LocationChooser m_chooseLocation;
    std::unique_ptr<SheetQuery> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_reviewLines;
    std::unique_ptr<reports::DatasetRecordSource> m_requestLines;
};

} // namespace corvadel::records
