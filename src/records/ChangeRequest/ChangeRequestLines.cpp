/*
 * Builds the three line pages of the change request window: related issues, impacted products and
 * resource requirements. Each page starts from linePage, which puts a navigator above an editable
 * grid bound to the line's data source and registers both with the window. The page then marks
 * columns read-only, attaches the cell lookups that choose an issue, product, role or person, and
 * adds audit rows and any editor below the grid. totalCostText formats the resource lines' total,
 * which is held in ten-thousandths.
 */
#include "records/ChangeRequest/ChangeRequestLines.h"

#include "records/RoleLookups.h"

#include "controls/AuditRows.h"
#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "editor/CellActions.h"
#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::CellAction;
using editor::lookupAction;

namespace {

// The completing person's key and name, passed to the completing-role lookup on the product and
// resource pages.
const QStringList CompletingPerson = {QStringLiteral("COMPLETED_BY_PERSONNEL_ID"), QStringLiteral("PERSON_NAME")};

// What linePage returns, so the caller can adjust the grid and add widgets under it.
struct LinePage
{
    QWidget *page;
    QVBoxLayout *layout;
    controls::DataGrid *grid;
    controls::RecordNavigator *navigator;
};

// Navigator above the grid; the caller adds what goes below.
LinePage linePage(editor::EditorWindow &window, const char *dataSource, const char *gridName,
                  const char *navigatorName, const QList<controls::GridColumn> &columns, bool confirmDelete)
{
    data::DataSource *source = window.source(QLatin1String(dataSource));
    auto *page = new QWidget;
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *navigator = new controls::RecordNavigator(page, true);
    navigator->setObjectName(QLatin1String(navigatorName));
    navigator->setDataSource(source);
    navigator->setConfirmDelete(confirmDelete);

    auto *grid = new controls::DataGrid(source, page);
    grid->setObjectName(QLatin1String(gridName));
    grid->setColumns(columns);
    grid->setEditable(true);
    // Every page ends its column list with an empty entry. A column with no field has nothing to
    // edit, so it is made read-only.
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field.isEmpty())
            grid->tableModel()->setColumnReadOnly(c);
    window.attachDetailGrid(grid, navigator);

    auto *bar = new QHBoxLayout;
    bar->addWidget(navigator);
    bar->addStretch(1);
    layout->addLayout(bar);
    // Stretch factor 1 gives the grid the page's spare height.
    layout->addWidget(grid, 1);
    return {page, layout, grid, navigator};
}

} // namespace

QWidget *relatedIssuesPage(editor::EditorWindow &window)
{
    LinePage p = linePage(window, "DSChangeRequestIssue", "DBGridIssues", "DBNavigatorIssues",
                          {{QStringLiteral("ISSUE_DESCRIPTION"), QStringLiteral("Issue Description")},
                           {QStringLiteral("ISSUE_NBR"), QStringLiteral("Issue No.")},
                           {}},
                          false);
    // Column 1, the issue number, comes from the join and is never written, so only the
    // description's lookup changes a line.
    p.grid->tableModel()->setColumnReadOnly(1);
    // An issue's description is the line's reason: show most of it.
    p.grid->setColumnWidth(0, p.grid->fontMetrics().averageCharWidth() * 60);
    // Choosing in column 0 picks an issue from DSIssue and copies its ISSUE_ID into the line's
    // ISSUE_ID; for a stored line, the update then saves this as the new key.
    editor::attachCellActions(window, p.grid,
                              {lookupAction(0, "DSIssue", "ISSUE_DESCRIPTION", "Issue Lookup",
                                      "Select Issue for Change Request", "ISSUE_ID", "ISSUE_ID")});

    // The selection rests on the issue number after a click, except in the
    // description column, whose ellipsis is how an issue is chosen.
    controls::DataGrid *grid = p.grid;
    // A negative row, such as the one an invalid index reports, leaves the selection where it is.
    auto toNumber = [grid](int row) {
        if (row >= 0)
            grid->setCurrentIndex(grid->model()->index(row, 1));
    };
    QObject::connect(grid, &QAbstractItemView::clicked, grid, [toNumber](const QModelIndex &index) {
        if (index.column() != 0)
            toNumber(index.row());
    });
    // After any navigator button, the selection moves to the number column of the current row, or
    // of row 0 when no index is current.
    QObject::connect(p.navigator, &controls::RecordNavigator::buttonClicked, grid,
                     [grid, toNumber] { toNumber(grid->currentIndex().isValid() ? grid->currentIndex().row() : 0); });

    p.layout->addWidget(new controls::AuditRows(window.source(QStringLiteral("DSChangeRequestIssue"))));
    return p.page;
}

QWidget *impactedProductsPage(editor::EditorWindow &window, editor::Form &form)
{
    LinePage p = linePage(window, "DSChangeRequestProduct", "DBGridProducts", "DBNavigatorProducts",
                          {{QStringLiteral("PRODUCT_DESCRIPTION"), QStringLiteral("Product")},
                           {QStringLiteral("PRODUCT_TYPE_DESCRIPTION"), QStringLiteral("Product Type")},
                           {QStringLiteral("ROLE_DESCRIPTION"), QStringLiteral("Completed by (Role)")},
                           {QStringLiteral("PERSON_NAME"), QStringLiteral("Completed by")},
                           {}},
                          true);
    // Column 1, the product type, is joined through the product and not written.
    p.grid->tableModel()->setColumnReadOnly(1);
    // The person lookup in column 3 is pointed at the shared role list DSLkupProjectRole2, whose
    // ROLE_ID is matched with the line's COMPLETED_BY_ROLE_ID.
    CellAction person = projectRolePersonLookup(3, "COMPLETED_BY_PERSONNEL_ID");
    person.roleList = "DSLkupProjectRole2";
    person.roleKey = "ROLE_ID";
    person.roleField = "COMPLETED_BY_ROLE_ID";
    // Column 0 picks a product from DSProduct, column 2 the completing role and column 3 the
    // completing person.
    editor::attachCellActions(window, p.grid,
                              {lookupAction(0, "DSProduct", "PRODUCT_DESCRIPTION", "Product Lookup",
                                      "Select Product for Change Request", "PRODUCT_ID", "PRODUCT_ID"),
                               projectRoleLookup(2, "COMPLETED_BY_ROLE_ID", CompletingPerson), person});
    // Every click moves the shared role list to the line's completing role,
    // so the person dialog offers the people of that role.
    controls::DataGrid *grid = p.grid;
    // The handler holds the window by reference and its own copy of the person action, so the
    // window has to outlive the grid.
    QObject::connect(grid, &QAbstractItemView::clicked, grid,
                     [&window, grid, person] { editor::moveRoleListToRow(window, grid, person); });

    data::DataSource *lines = window.source(QStringLiteral("DSChangeRequestProduct"));
    QWidget *impact = editor::buildFields(
        window, lines, {{.label = "Impact:", .control = editor::Control::RichText, .field = "IMPACT"}}, form);
    // The grid keeps the larger share of the page.
    impact->setMaximumHeight(180);
    // IMPACT is edited here rather than in the grid, which has no column for it.
    p.layout->addWidget(impact);
    p.layout->addWidget(new controls::AuditRows(lines));
    return p.page;
}

QWidget *resourcesPage(editor::EditorWindow &window, QLineEdit *totalCost)
{
    LinePage p = linePage(window, "DSChangeRequestResource", "DBGridResource", "DBNavigatorResource",
                          {{QStringLiteral("ROLE_DESCRIPTION"), QStringLiteral("Role")},
                           {QStringLiteral("RESOURCE_DAYS"), QStringLiteral("Days Work")},
                           {QStringLiteral("DAILY_RATE"), QStringLiteral("Daily Rate")},
                           {QStringLiteral("CalcCost"), QStringLiteral("Cost")},
                           {QStringLiteral("ROLE_DESCRIPTION1"), QStringLiteral("Completed by (Role)")},
                           {QStringLiteral("PERSON_NAME"), QStringLiteral("Completed by")},
                           {}},
                          true);
    // Columns 2 and 3, the rate and the cost, are read-only, as their fields are.
    p.grid->tableModel()->setColumnReadOnly(2);
    p.grid->tableModel()->setColumnReadOnly(3);
    // The person dialog offers the people of whichever role the shared list
    // stands on: this grid does not move it to the line's role.
    editor::attachCellActions(window, p.grid,
                              {projectRoleLookup(0, "ROLE_ID"), projectRoleLookup(4, "COMPLETED_BY_ROLE_ID", CompletingPerson),
                               projectRolePersonLookup(5, "COMPLETED_BY_PERSONNEL_ID")});

    // The caller owns the line edit that shows the total; this page only places and labels it
    // beside the audit rows.
    auto *below = new QHBoxLayout;
    below->addWidget(new controls::AuditRows(window.source(QStringLiteral("DSChangeRequestResource"))), 1);
    auto *label = new QLabel(QStringLiteral("Total Cost:"));
    // Ties the label to the caller's field, which also gets an accessible name.
    label->setBuddy(totalCost);
    totalCost->setAccessibleName(QStringLiteral("Total Cost"));
    below->addSpacing(12);
    below->addWidget(label, 0, Qt::AlignTop);
    below->addWidget(totalCost, 0, Qt::AlignTop);
    p.layout->addLayout(below);
    return p.page;
}

QString totalCostText(qint64 tenThousandths)
{
    // 13515000 ten-thousandths becomes 1351.5, shown in the current locale's currency form with
    // two decimals.
    return QLocale().toCurrencyString(double(tenThousandths) / 10000.0, QString(), 2);
}

} // namespace corvadel::records
