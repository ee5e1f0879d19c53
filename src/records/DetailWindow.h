#pragma once

#include "controls/DatasetTableModel.h"
#include "editor/CellActions.h"
#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QTabWidget;

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
} // namespace corvadel::controls

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// What the windows of a record with one grid of lines under it have in
// common (a person and the skills held, a project role and the people in
// it): the form of the record's fields, a page control whose first page is
// the lines' grid with its navigator and audit rows, and the query the
// record sheet reads. Each window lays out its own fields around these.
class DetailWindow : public editor::EditorWindow
{
    Q_OBJECT

public:
    // The lines' grid: its data source, the names of its navigator and
    // grid, the grid's accessible name, its columns and its cell buttons.
    struct Lines
    {
        QString source;
        QString navigatorName;
        QString gridName;
        QString title;
        QList<controls::GridColumn> columns;
        std::vector<editor::CellAction> actions;
    };

    // A tab page of the page control: its caption, object name and content.
    struct Page
    {
        QString title;
        QString objectName;
        QWidget *content = nullptr;
    };

    ~DetailWindow() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    controls::DataGrid *detailGrid() const { return m_grid; }
    controls::RecordNavigator *detailNavigator() const { return m_gridNavigator; }

protected:
    using EditorWindow::EditorWindow;

    // The navigator above the editable grid and the line's audit rows under
    // it. The grid joins the typing order where it is built; its dataset
    // shows in the state pane once its navigator has been used.
    QWidget *buildLinesPage(const Lines &lines);

    // The page control across the window under the fields: the given pages,
    // then the record's "Properties", with the first page showing.
    void addPages(const QList<Page> &pages);

    // Takes ownership of the sheet's query and returns the source the
    // sheet reads it through.
    reports::DatasetRecordSource &sheetSource(std::unique_ptr<data::Dataset> query);

    editor::Form m_form;

private:
    QTabWidget *m_pages = nullptr;
    controls::DataGrid *m_grid = nullptr;
    controls::RecordNavigator *m_gridNavigator = nullptr;
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
};

} // namespace corvadel::records
