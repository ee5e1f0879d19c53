#pragma once

#include "controls/DatasetTableModel.h"
#include "editor/FormBuilder.h"

#include <QList>

class QWidget;

namespace corvadel::records {

// A tab page's one rich-text field filling the page; the page's title names
// it for screen readers and tests.
QWidget *richTextPage(editor::EditorWindow &window, editor::Form &form, const char *field, const char *title);

// The columns of a read-only list of change requests (those citing an
// issue, those naming a product), with a last empty column that takes up
// what width is left.
QList<controls::GridColumn> changeRequestColumns();

} // namespace corvadel::records
