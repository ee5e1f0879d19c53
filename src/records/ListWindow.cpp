/*
 * Builds a reference list window from a List description. It places the search box, then the
 * editable grid over the window's main source in its own row, then the sheet fed by a query that
 * the description creates.
 */
#include "records/ListWindow.h"

#include "controls/DataGrid.h"
#include "data/Dataset.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvadel::records {

ListWindow::ListWindow(data::TDModBase &module, const List &list, QWidget *parent)
    : EditorWindow(module, list.window, parent)
{
    m_search = addSearchBox(list.searchLabel, list.searchColumn);

    m_grid = new controls::DataGrid(mainSource(), this);
    m_grid->setObjectName(list.gridName);
    m_grid->setAccessibleName(list.gridTitle);
    m_grid->setColumns(list.columns);
    m_grid->setEditable(true);
    // The default -1 means no column offers a pick list.
    if (list.pickListColumn >= 0)
        m_grid->setPickList(list.pickListColumn, list.pickList, true);
    m_gridRow = new QHBoxLayout;
    m_gridRow->addWidget(m_grid, 1);
    content()->addLayout(m_gridRow, 1);
    setTabOrder(m_search, m_grid);

    // Order matters: the query must exist before the record source built on it, and the source
    // before the sheet.
    m_sheetQuery = list.sheetQuery(module);
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    setSheet(list.sheet(*m_sheetSource));
    resize(list.size);
}

ListWindow::~ListWindow() = default;

} // namespace corvadel::records
