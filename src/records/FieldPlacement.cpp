/*
 * Moves controls the form builder made into a caller's grid layout, finding each control's label
 * through its buddy.
 */
#include "records/FieldPlacement.h"

#include "editor/FormBuilder.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace corvadel::records {

QLabel *labelOf(QWidget *control)
{
    if (!control || !control->parentWidget())
        return nullptr;
    // Only the control's siblings are searched, and the first label whose buddy is the control is
    // returned.
    const auto labels = control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels)
        if (label->buddy() == control)
            return label;
    return nullptr;
}

void placeField(QGridLayout *grid, const editor::Form &form, const QString &field, int row, int column, int span)
{
    QWidget *control = form.control(field);
    if (!control)
        return;
    if (QLabel *label = labelOf(control))
        grid->addWidget(label, row, column);
    // With column 0 and span 2, the label takes column 0, the control columns 1 and 2, and the
    // date button column 3.
    grid->addWidget(control, row, column + 1, 1, span);
    if (QToolButton *button = form.dateButton(field))
        grid->addWidget(button, row, column + 1 + span);
}

} // namespace corvadel::records
