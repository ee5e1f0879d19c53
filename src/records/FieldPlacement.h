#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace corvadel::editor {
class Form;
}

namespace corvadel::records {

// The header of a record window laid out cell by cell where the form
// builder's two plain columns do not match the window (a status on the line
// of a date, a number above fields it follows in the typing order). The
// builder still makes and binds the controls; these move them.

// The label the builder gave a control (its buddy), or nullptr.
QLabel *labelOf(QWidget *control);

// Moves a built field into `grid`: its label at (row, column), the control
// beside it across `span` columns, and its date button, if any, after that.
void placeField(QGridLayout *grid, const editor::Form &form, const QString &field, int row, int column,
                int span = 1);

} // namespace corvadel::records
