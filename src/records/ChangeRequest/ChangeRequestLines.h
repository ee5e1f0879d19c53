#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;
class QLineEdit;

namespace corvadel::editor {
class EditorWindow;
class Form;
} // namespace corvadel::editor

namespace corvadel::records {

// The pages of the change request's lines, each with its navigator, its
// editable grid and the audit rows of the current line.
QWidget *relatedIssuesPage(editor::EditorWindow &window);
QWidget *impactedProductsPage(editor::EditorWindow &window, editor::Form &form);
// `totalCost` is placed beside the audit rows; the window keeps it current.
QWidget *resourcesPage(editor::EditorWindow &window, QLineEdit *totalCost);

// A total in ten-thousandths as an amount in the platform's currency.
QString totalCostText(qint64 tenThousandths);

} // namespace corvadel::records
