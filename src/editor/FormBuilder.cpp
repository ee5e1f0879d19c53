/*
 * Turns a table of FieldRow descriptions into data-bound controls laid out in a label-and-control
 * grid, and records each control in a Form by field name and in typing order. buildFields creates
 * the controls through makeControl and places each in one of two side-by-side column groups or
 * across the full width. It can also add a date button that writes the calendar's pick into the
 * field. applyTypingOrder chains the recorded widgets into the Tab order, so it only covers
 * widgets added before it runs. addPage and addPropertiesPage wrap content into tab pages.
 */
#include "editor/FormBuilder.h"

#include "controls/AuditRows.h"
#include "controls/DBCheckBox.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBMemo.h"
#include "controls/DBRichEdit.h"
#include "controls/ErrorReporting.h"
#include "data/DataModule.h"
#include "editor/EditorWindow.h"
#include "editor/FrmCalendar.h"
#include "editor/PickedDate.h"
#include "editor/ToolbarArt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvadel::editor {

void Form::add(const QString &field, QWidget *control)
{
    m_controls.insert(field, control);
    // m_order keeps the order of addition, which applyTypingOrder turns into the Tab order.
    m_order.append(control);
}

void Form::applyTypingOrder() const
{
    QWidget *previous = nullptr;
    for (QWidget *w : m_order) {
        // Composite controls forward focus to a proxy, so the proxy is what gets linked. Widgets
        // without Tab focus are skipped, and the chain closes over them.
        QWidget *target = w->focusProxy() ? w->focusProxy() : w;
        if (!(target->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, target);
        previous = target;
    }
}

QToolButton *makeDateButton(EditorWindow &window, data::DataSource *source, const QString &field, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("DateButton") + field);
    button->setToolTip(QStringLiteral("Select Date"));
    button->setAccessibleName(QStringLiteral("Select Date"));
    button->setIcon(toolIcon(ToolGlyph::Ellipsis));
    button->setFocusPolicy(Qt::TabFocus);
    // The connection's context is the window, so the slot goes away with it. The field name is
    // copied into the lambda.
    QObject::connect(button, &QToolButton::clicked, &window, [&window, source, field] {
        if (!window.commitEdits())
            return;
        // The picker first; a picker closed without a pick leaves the field
        // as it was rather than writing a stale or zero date over it.
        if (!FrmCalendar::pick(&window))
            return;
        // The dataset is taken from the source at click time, not when the button is built.
        data::Dataset *ds = source ? source->dataSet() : nullptr;
        if (!ds)
            return;
        controls::runAction(&window, [ds, &field] {
            // A record that is not yet being edited is put into edit mode before the field is set.
            if (!ds->isEditing())
                ds->edit();
            ds->fieldByName(field)->setValue(pickedDate());
        });
    });
    return button;
}

namespace {

QWidget *makeControl(EditorWindow &window, data::DataSource *source, const FieldRow &row, QWidget *parent)
{
    // The switch below handles each Control kind; the shared naming steps follow it.
    const QString field = QLatin1String(row.field);
    QWidget *control = nullptr;
    switch (row.control) {
    case Control::Text: {
        controls::DBEdit::Options options;
        options.greyed = row.greyed;
        options.readOnly = row.readOnly;
        options.upperCase = row.upperCase;
        options.password = row.password;
        control = new controls::DBEdit(source, field, options, parent);
        break;
    }
    case Control::Combo: {
        auto *combo = new controls::DBComboBox(source, field, row.items, parent);
        combo->setTypingAllowed(row.typing);
        control = combo;
        break;
    }
    case Control::Lookup: {
        controls::DBLookupComboBox::Options options;
        options.allowEmpty = row.allowEmpty;
        options.moveListWithRecord = row.moveList;
        options.clears = row.clears;
        options.onlyWhileInserting = row.insertOnly;
        // shownField is optional and stays unset when the row has none.
        if (row.shownField)
            options.shownField = QLatin1String(row.shownField);
        // The list source is looked up by name through the window, separately from the source the
        // control edits.
        control = new controls::DBLookupComboBox(source, field, window.source(QLatin1String(row.list)),
                                                 QLatin1String(row.listKey), QLatin1String(row.listField),
                                                 options, parent);
        break;
    }
    case Control::Memo:
        control = new controls::DBMemo(source, field, parent);
        break;
    case Control::RichText:
        control = new controls::DBRichEdit(source, field, parent);
        break;
    case Control::Check: {
        auto *check = new controls::DBCheckBox(source, field, QLatin1String(row.label),
                                               QLatin1String(row.checkedText), QLatin1String(row.uncheckedText),
                                               parent);
        check->setReadOnly(row.readOnly);
        control = check;
        break;
    }
    }
    if (row.name)
        control->setObjectName(QLatin1String(row.name));
    // The label minus a trailing colon becomes the accessible name. A rich edit also passes it to
    // its inner editor.
    QString accessible = QString::fromUtf8(row.label);
    if (accessible.endsWith(QLatin1Char(':')))
        accessible.chop(1);
    control->setAccessibleName(accessible);
    if (auto *rich = qobject_cast<controls::DBRichEdit *>(control))
        rich->editor()->setAccessibleName(accessible);
    return control;
}

// Memo and rich-text controls take a full-width row instead of a label and control pair.
bool spansWidth(Control c)
{
    return c == Control::Memo || c == Control::RichText;
}

} // namespace

QWidget *buildFields(EditorWindow &window, const std::vector<FieldRow> &rows, Form &form, QWidget *parent)
{
    // Binds the rows to the window's main data source.
    return buildFields(window, window.mainSource(), rows, form, parent);
}

QWidget *buildFields(EditorWindow &window, data::DataSource *source, const std::vector<FieldRow> &rows,
                     Form &form, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    // Each side keeps its own next free grid row.
    int nextRow[2] = {0, 0};
    bool twoColumns = false;
    // Any row with a column above zero switches the whole panel to two column groups.
    for (const FieldRow &row : rows)
        twoColumns = twoColumns || row.column > 0;

    for (const FieldRow &row : rows) {
        QWidget *control = makeControl(window, source, row, panel);
        // Column values above 1 land on the right side and negative ones on the left. Grid columns
        // are: label 0, control 1, date button 2, gap 3, then 4 to 6 for the right side.
        const int side = std::clamp(row.column, 0, 1);
        const int base = side * 4;   // label, control, date button, gap
        if (spansWidth(row.control)) {
            // A full-width row starts below both sides, and both resume after it. For example,
            // with left at 3 and right at 1, a labelled memo puts its label at row 3 and its
            // control at row 4, and both sides continue at 5.
            const int r = std::max(nextRow[0], nextRow[1]);
            if (*row.label) {
                auto *label = new QLabel(QString::fromUtf8(row.label), panel);
                label->setBuddy(control);
                grid->addWidget(label, r, 0, 1, twoColumns ? 7 : 3);
                grid->addWidget(control, r + 1, 0, 1, twoColumns ? 7 : 3);
                // Row stretch gives the memo or rich edit the panel's spare height.
                grid->setRowStretch(r + 1, 1);
                nextRow[0] = nextRow[1] = r + 2;
            } else {
                grid->addWidget(control, r, 0, 1, twoColumns ? 7 : 3);
                grid->setRowStretch(r, 1);
                nextRow[0] = nextRow[1] = r + 1;
            }
            form.add(QLatin1String(row.field), control);
            continue;
        }
        // Post-increment claims row r for this field and advances only its own side.
        const int r = nextRow[side]++;
        if (row.control == Control::Check) {
            // A check box carries its own text, so it gets no QLabel and spans the control and
            // date-button columns.
            grid->addWidget(control, r, base + 1, 1, 2);
        } else {
            auto *label = new QLabel(QString::fromUtf8(row.label), panel);
            label->setBuddy(control);
            grid->addWidget(label, r, base);
            grid->addWidget(control, r, base + 1);
        }
        form.add(QLatin1String(row.field), control);
        if (row.dateButton) {
            QToolButton *button = makeDateButton(window, source, QLatin1String(row.field), panel);
            grid->addWidget(button, r, base + 2);
            form.addDateButton(QLatin1String(row.field), button);
            // The date button joins the typing order right after its field's control.
            form.addToTypingOrder(button);
        }
    }
    // Only the control columns stretch. The 18-pixel gap column separates the two sides.
    grid->setColumnStretch(1, 1);
    if (twoColumns) {
        grid->setColumnMinimumWidth(3, 18);
        grid->setColumnStretch(5, 1);
    }
    return panel;
}

QWidget *addPage(QTabWidget *tabs, const QString &title, const QString &objectName, QWidget *content)
{
    // The page is created without a parent; addTab makes the tab widget its owner.
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    if (content) {
        layout->addWidget(content);
        // Content that does not expand vertically gets a stretch below it, so it stays at the top
        // of the page. With null content, the page stays empty.
        if (content->sizePolicy().verticalPolicy() != QSizePolicy::Expanding)
            layout->addStretch(1);
    }
    tabs->addTab(page, title);
    return page;
}

QWidget *addPropertiesPage(QTabWidget *tabs, data::DataSource *source)
{
    // The Properties page shows the AuditRows control for the given source.
    return addPage(tabs, QStringLiteral("Properties"), QStringLiteral("TabSheetProperties"),
                   new controls::AuditRows(source));
}

} // namespace corvadel::editor
