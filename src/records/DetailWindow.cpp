/*
 * Gives windows with one grid of lines the shared parts they call while they build. These are a
 * lines page (a navigator, an editable grid and audit rows over one data source) and a page
 * control that ends in the properties page. The window also owns the sheet's query and the record
 * source that reads it.
 */
#include "records/DetailWindow.h"

#include "controls/AuditRows.h"
#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "data/Dataset.h"
#include "reports/DatasetRecordSource.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

DetailWindow::~DetailWindow() = default;

QWidget *DetailWindow::buildLinesPage(const Lines &lines)
{
    data::DataSource *rows = source(lines.source);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    // The navigator and grid are kept in members for the accessors, which return those of the
    // latest page built.
    m_gridNavigator = new controls::RecordNavigator(page, true);
    m_gridNavigator->setObjectName(lines.navigatorName);
    m_gridNavigator->setDataSource(rows);
    layout->addWidget(m_gridNavigator, 0, Qt::AlignLeft);

    m_grid = new controls::DataGrid(rows, page);
    m_grid->setObjectName(lines.gridName);
    m_grid->setAccessibleName(lines.title);
    m_grid->setColumns(lines.columns);
    m_grid->setEditable(true);
    editor::attachCellActions(*this, m_grid, lines.actions);
    attachDetailGrid(m_grid, m_gridNavigator, false);
    layout->addWidget(m_grid, 1);
    m_form.addToTypingOrder(m_grid);

    // The audit rows follow the same source as the grid.
    layout->addWidget(new controls::AuditRows(rows, page));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}

void DetailWindow::addPages(const QList<Page> &pages)
{
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    for (const Page &page : pages)
        editor::addPage(m_pages, page.title, page.objectName, page.content);
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
}

reports::DatasetRecordSource &DetailWindow::sheetSource(std::unique_ptr<data::Dataset> query)
{
    m_sheetQuery = std::move(query);
    // The source reads the query just moved in, and both live as long as the window.
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    return *m_sheetSource;
}

} // namespace corvadel::records
