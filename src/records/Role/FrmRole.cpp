#include "records/Role/FrmRole.h"

#include "controls/DataGrid.h"
#include "records/Role/RoleSheet.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// Ticked stores "Yes", cleared "No"; a flag never touched stays empty.
std::vector<FieldRow> flags()
{
    return {
        {.label = "QA Role", .control = Control::Check, .field = "QA_ROLE"},
        {.label = "Management Role", .control = Control::Check, .field = "MGT_ROLE"},
        {.label = "Business Role", .control = Control::Check, .field = "BUS_ROLE"},
        {.label = "IT Role", .control = Control::Check, .field = "IT_ROLE"},
    };
}

} // namespace

FrmRole::FrmRole(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmRole"), QStringLiteral("Roles"), QStringLiteral("IBDSRole"),
                            data::Group::RefData},
                   parent)
{
    m_search = addSearchBox(QStringLiteral("Search for:"), QStringLiteral("ROLE_DESCRIPTION"));
    m_form.addToTypingOrder(m_search);

    m_grid = new controls::DataGrid(mainSource(), this);
    m_grid->setObjectName(QStringLiteral("DBGridRole"));
    m_grid->setAccessibleName(QStringLiteral("Roles"));
    m_grid->setColumns({{QStringLiteral("ROLE_DESCRIPTION"), {}}});
    m_grid->setEditable(true);
    m_form.addToTypingOrder(m_grid);

    auto *row = new QHBoxLayout;
    row->addWidget(m_grid, 1);
    auto *checks = new QVBoxLayout;
    checks->addWidget(editor::buildFields(*this, flags(), m_form));
    checks->addStretch(1);
    row->addLayout(checks);
    content()->addLayout(row, 1);
    m_form.applyTypingOrder();

    m_sheetQuery = roleSheetQuery(module);
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    setSheet(roleSheet(*m_sheetSource));
    resize(560, 420);
}

FrmRole::~FrmRole() = default;

} // namespace corvadel::records
