/*
 * Wires a detail grid's cell buttons to lookup dialogs and a date picker. attachCellActions
 * resolves each column's action with actionFor, sets which buttoned cells also take typing
 * (following the dataset's state when some depend on insert), and on a click runs the lookup or
 * the calendar. Every write runs inside controls::runAction with the dataset put in edit state
 * first. moveRoleListToRow positions a role list before a person lookup so the dialog lists that
 * role's people.
 */
#include "editor/CellActions.h"

#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "data/DataSource.h"
#include "editor/EditorWindow.h"
#include "editor/FrmCalendar.h"
#include "editor/LookupDialog.h"
#include "editor/PickedDate.h"

#include <algorithm>

namespace corvadel::editor {

namespace {

// The column's own action, else the catch-all one if it suits the column's
// field: a date picker on a text column (a pick list, a note) would write a
// date where the user expects a word.
const CellAction *actionFor(const std::vector<CellAction> &actions, const controls::DataGrid *grid, int column)
{
    // An exact column match returns at once; of several -1 entries the last one wins. With
    // {typedDates(), a lookup on column 2}, column 2 gets the lookup, a date column the picker, a
    // text column nothing.
    const CellAction *fallback = nullptr;
    for (const CellAction &a : actions) {
        if (a.column == column)
            return &a;
        if (a.column < 0)
            fallback = &a;
    }
    if (!fallback)
        return nullptr;
    const data::Field *field = grid->tableModel()->fieldAt(column);
    // Only a date fallback is filtered; a catch-all lookup serves any column.
    if (fallback->kind == CellAction::Date && (!field || field->type() != data::FieldType::Date))
        return nullptr;
    return fallback;
}

void runLookup(EditorWindow &window, controls::DataGrid *grid, data::Dataset &detail, data::Field *cellField,
               const CellAction &action)
{
    if (action.roleList)
        moveRoleListToRow(window, grid, action);
    data::DataSource *list = window.source(QLatin1String(action.list));
    if (!list || !list->dataSet())
        return;
    // Cancel returns false and nothing is written.
    if (!LookupDialog::choose(list, QLatin1String(action.searchColumn), QLatin1String(action.caption),
                              QLatin1String(action.prompt), &window))
        return;
    data::Dataset *chosen = list->dataSet();
    // The dialog may leave the list closed or without a current row, so no record was chosen.
    if (!chosen->isOpen() || chosen->currentRow() < 0)
        return;
    // Read before runAction, so the lambda writes these copies.
    const QVariant description = chosen->fieldByName(QLatin1String(action.searchColumn))->value();
    const QVariant key = chosen->fieldByName(QLatin1String(action.listKey))->value();
    controls::runAction(&window, [&] {
        if (!detail.isEditing())
            detail.edit();
        data::Field *keyField = detail.fieldByName(QLatin1String(action.keyField));
        // Compared before the key is set; picking the same record again keeps the fields in
        // clears.
        const bool changed = keyField->value() != key;
        // The description first, so the new text shows at once.
        cellField->setValue(description);
        keyField->setValue(key);
        if (changed)
            for (const QString &name : action.clears)
                detail.fieldByName(name)->clear();
    });
}

} // namespace

void moveRoleListToRow(EditorWindow &window, controls::DataGrid *grid, const CellAction &personAction)
{
    data::DataSource *roles = window.source(QLatin1String(personAction.roleList));
    data::Dataset *detail = grid->tableModel()->dataSource() ? grid->tableModel()->dataSource()->dataSet() : nullptr;
    if (!roles || !roles->dataSet() || !detail || detail->currentRow() < 0)
        return;
    const QVariant role = detail->fieldByName(QLatin1String(personAction.roleField))->value();
    // A row with no role leaves the list where it is.
    if (role.isNull())
        return;
    controls::runAction(&window, [&] { roles->dataSet()->locate(QLatin1String(personAction.roleKey), role); });
}

void attachCellActions(EditorWindow &window, controls::DataGrid *grid, std::vector<CellAction> actions)
{
    // Built once here: only columns present now get buttons and typing rules.
    QList<QPair<int, CellAction::Typing>> typing;
    for (int c = 0; c < grid->tableModel()->columnCount(); ++c) {
        if (const CellAction *a = actionFor(actions, grid, c))
            typing.append({c, a->typing});
    }
    // Every column gets its button; a column typed only into a new row
    // follows the state of the grid's dataset.
    data::DataSource *source = grid->tableModel()->dataSource();
    // typing is captured by value, so the lambda stays valid after this function returns when it
    // is connected below.
    auto applyTyping = [grid, typing](data::DataSetState state) {
        for (const auto &[column, how] : typing) {
            const bool typed = how == CellAction::Typed
                               || (how == CellAction::TypedOnInsert && state == data::DataSetState::Insert);
            // Every column with an action gets its button; the flag says whether its text can be
            // typed too.
            grid->setCellButton(column, typed);
        }
    };
    // Without a dataset the state counts as Inactive, so insert-only columns start untyped.
    applyTyping(source && source->dataSet() ? source->dataSet()->state() : data::DataSetState::Inactive);
    // Following state changes only matters when a column's typing depends on Insert.
    if (source && std::any_of(typing.begin(), typing.end(),
                              [](const auto &t) { return t.second == CellAction::TypedOnInsert; }))
        QObject::connect(source, &data::DataSource::stateChanged, grid, applyTyping);
    QObject::connect(grid, &controls::DataGrid::cellButtonClicked, &window,
                     [&window, grid, actions = std::move(actions)](int column) {
                         // Resolved again on each click against the grid's current field.
                         const CellAction *action = actionFor(actions, grid, column);
                         data::DataSource *source = grid->tableModel()->dataSource();
                         data::Dataset *detail = source ? source->dataSet() : nullptr;
                         data::Field *cellField = grid->tableModel()->fieldAt(column);
                         if (!action || !detail || !cellField)
                             return;
                         if (action->kind == CellAction::Lookup) {
                             runLookup(window, grid, *detail, cellField, *action);
                             return;
                         }
                         // Closing without a pick writes nothing; pickedDate() then gives the date
                         // chosen.
                         if (!FrmCalendar::pick(&window))
                             return;
                         controls::runAction(&window, [&] {
                             if (!detail->isEditing())
                                 detail->edit();
                             cellField->setValue(pickedDate());
                         });
                     });
}

} // namespace corvadel::editor
