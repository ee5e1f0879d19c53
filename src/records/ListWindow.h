#pragma once

#include "controls/DatasetTableModel.h"
#include "editor/EditorWindow.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLineEdit;

namespace corvadel::controls {
class DataGrid;
}

namespace corvadel::reports {
class DatasetRecordSource;
class RecordSource;
} // namespace corvadel::reports

namespace corvadel::records {

// A reference list's window: a search box over an in-place editable grid
// of every row of the list, and the printed list of the whole table. The
// lists differ only in what this table says.
class ListWindow : public editor::EditorWindow
{
    Q_OBJECT

public:
    struct List
    {
        Setup window;
        QString searchLabel;
        QString searchColumn;
        QString gridName;
        QString gridTitle;   // the grid's accessible name
        QList<controls::GridColumn> columns;
        // A column whose cell offers a fixed list; other text may be typed.
        int pickListColumn = -1;
        QStringList pickList;
        std::function<std::unique_ptr<data::Dataset>(data::TDModBase &)> sheetQuery;
        std::function<std::unique_ptr<reports::Sheet>(reports::RecordSource &)> sheet;
        QSize size;
    };

    ListWindow(data::TDModBase &module, const List &list, QWidget *parent = nullptr);
    ~ListWindow() override;

    controls::DataGrid *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }

protected:
    // The row the grid stands in, for controls to its right.
    QHBoxLayout *gridRow() const { return m_gridRow; }

private:
    controls::DataGrid *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    QHBoxLayout *m_gridRow = nullptr;
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
};

} // namespace corvadel::records
