/*
 * The roles reference list: a ListWindow over IBDSRole in the RefData group, with one searchable
 * description column. It prints through roleSheetQuery and roleSheet. Beside the grid, a column of
 * check boxes edits the current role's four flags. The typing order runs search box, grid, then
 * the flags, and is applied once everything is built.
 */
#include "records/Role/FrmRole.h"

#include "controls/DataGrid.h"
#include "records/Role/RoleSheet.h"
#include "reports/Sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// The window's name, title, dataset and group, the searchable grid column, the print functions and
// the initial size in pixels.
ListWindow::List roles()
{
    ListWindow::List list;
    list.window = {QStringLiteral("FrmRole"), QStringLiteral("Roles"), QStringLiteral("IBDSRole"),
                   data::Group::RefData};
    list.searchLabel = QStringLiteral("Search for:");
    list.searchColumn = QStringLiteral("ROLE_DESCRIPTION");
    list.gridName = QStringLiteral("DBGridRole");
    list.gridTitle = QStringLiteral("Roles");
    list.columns = {{QStringLiteral("ROLE_DESCRIPTION"), {}}};
    list.sheetQuery = roleSheetQuery;
    list.sheet = roleSheet;
    list.size = {560, 420};
    return list;
}

// Ticked stores "Yes", cleared "No"; a flag never touched stays empty.
std::vector<FieldRow> flags()
{
    // Rows become check boxes from top to bottom in this order, which is also their typing order.
    return {
        {.label = "QA Role", .control = Control::Check, .field = "QA_ROLE"},
        {.label = "Management Role", .control = Control::Check, .field = "MGT_ROLE"},
        {.label = "Business Role", .control = Control::Check, .field = "BUS_ROLE"},
        {.label = "IT Role", .control = Control::Check, .field = "IT_ROLE"},
    };
}

} // namespace

FrmRole::FrmRole(data::TDModBase &module, QWidget *parent) : ListWindow(module, roles(), parent)
{
    // Both are registered before buildFields adds the flags, so Tab goes from the grid to the
    // first check box.
    m_form.addToTypingOrder(searchBox());
    m_form.addToTypingOrder(grid());
    auto *checks = new QVBoxLayout;
    checks->addWidget(editor::buildFields(*this, flags(), m_form));
    // The stretch keeps the boxes at the top of the column, next to the grid.
    checks->addStretch(1);
    gridRow()->addLayout(checks);
    // Applied only once the last control has been added.
    m_form.applyTypingOrder();
}

} // namespace corvadel::records
