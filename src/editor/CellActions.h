#pragma once

#include <QStringList>

#include <vector>

namespace corvadel::controls {
class DataGrid;
}

namespace corvadel::editor {

class EditorWindow;

// What a detail grid's cell button does, by the index of the column it is
// pressed in. Column -1 stands for every column without an action of its own
// that the action suits: a date picker only ever serves a date field.
struct CellAction
{
    enum Kind { Lookup, Date };
    // Whether the cell takes typed text beside its button: never (only the
    // button sets it, as for a description that stands for a key), always
    // (a date typed or picked), or only while the row is being inserted.
    enum Typing { NotTyped, Typed, TypedOnInsert };

    int column = -1;
    Kind kind = Date;
    Typing typing = NotTyped;

    // Lookups: the list shown in the lookup dialog and what is written back.
    const char *list = nullptr;           // data source of the list
    const char *searchColumn = nullptr;   // also the description written into the cell
    const char *caption = nullptr;
    const char *prompt = nullptr;
    const char *listKey = nullptr;        // the chosen record's key column
    const char *keyField = nullptr;       // the detail row's key column it goes to
    QStringList clears;                   // emptied with a new choice (the person of a role)
    // A person-in-role lookup first moves the role list to the row's role,
    // so that it lists the people of that role.
    const char *roleList = nullptr;
    const char *roleKey = nullptr;        // key column of the role list
    const char *roleField = nullptr;      // the row's role key
};

// The date picker on the given column, or with -1 on every date column
// without an action of its own; the date may be typed as well.
inline CellAction typedDates(int column = -1)
{
    CellAction dates;
    dates.column = column;
    dates.kind = CellAction::Date;
    dates.typing = CellAction::Typed;
    return dates;
}

// A lookup dialog on the given column: `list` searched by `searchColumn`
// (whose text is also written into the cell), its `listKey` written to the
// row's `keyField`, the fields in `clears` emptied with a new choice.
inline CellAction lookupAction(int column, const char *list, const char *searchColumn, const char *caption,
                               const char *prompt, const char *listKey, const char *keyField,
                               QStringList clears = {})
{
    CellAction a;
    a.column = column;
    a.kind = CellAction::Lookup;
    a.list = list;
    a.searchColumn = searchColumn;
    a.caption = caption;
    a.prompt = prompt;
    a.listKey = listKey;
    a.keyField = keyField;
    a.clears = std::move(clears);
    return a;
}

// Connects the grid's cell buttons to their actions. The dataset is in
// edit state when an action runs; a lookup ended with Cancel, or a date
// picker closed without a pick, writes nothing.
void attachCellActions(EditorWindow &window, controls::DataGrid *grid, std::vector<CellAction> actions);

// Moves a role list to the role of the grid's current row (the grids of
// change-request products and quality-review reviewers do it on every click).
void moveRoleListToRow(EditorWindow &window, controls::DataGrid *grid, const CellAction &personAction);

} // namespace corvadel::editor
