/*
 * Builds pieces that record windows share: a page holding one rich-text field, and the column list
 * of change request grids.
 */
#include "records/PageParts.h"

#include "controls/DBRichEdit.h"

namespace corvadel::records {

QWidget *richTextPage(editor::EditorWindow &window, editor::Form &form, const char *field, const char *title)
{
    QWidget *panel = editor::buildFields(window, {{.control = editor::Control::RichText, .field = field}}, form);
    // Both the wrapper and its inner editor get the title, so either can be found by it. If the
    // form holds no such control, the naming is skipped.
    if (auto *rich = form.get<controls::DBRichEdit>(QLatin1String(field))) {
        rich->setAccessibleName(QLatin1String(title));
        rich->editor()->setAccessibleName(QLatin1String(title));
    }
    // The panel grows downward, so the text fills the tab page.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return panel;
}

QList<controls::GridColumn> changeRequestColumns()
{
    // The trailing column has no field, only filler.
    return {{QStringLiteral("CR_ID"), {}},           {QStringLiteral("CR_DESCRIPTION"), {}},
            {QStringLiteral("DATE_RAISED"), {}},     {QStringLiteral("PRIORITY"), {}},
            {QStringLiteral("CR_STATUS"), {}},       {QStringLiteral("ROLE_DESCRIPTION"), {}},
            {QStringLiteral("PERSON_NAME"), {}},     {QString(), QString()}};
}

} // namespace corvadel::records
