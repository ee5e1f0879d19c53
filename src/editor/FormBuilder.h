#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <vector>

class QTabWidget;
class QToolButton;

namespace corvadel::data {
class DataSource;
}

namespace corvadel::editor {

class EditorWindow;

enum class Control {
    Text,       // a text field
    Combo,      // a drop-down of fixed texts, no free typing
    Lookup,     // a drop-down over a list dataset, storing its key
    Memo,       // plain text over several lines
    RichText,   // formatted text stored as RTF
    Check,      // a check box storing its checked or unchecked text
};

// One row of a window's table of fields: the label, the kind of control,
// the field of the main dataset it edits, and the options that apply. The
// tables name only what a row needs, so every member has its default here.
struct FieldRow
{
    const char *label = "";
    Control control = Control::Text;
    const char *field = "";
    const char *name = nullptr;        // object name, where the window names the control
    int column = 0;                    // side by side: 0 left, 1 right

    // Text fields (and check boxes, for readOnly).
    bool greyed = false;               // display only, on the window's background
    bool readOnly = false;             // not typed into (a date set by its button)
    bool upperCase = false;
    bool password = false;
    bool dateButton = false;           // a "Select Date" button beside it

    // Drop-downs of fixed texts.
    QStringList items = {};
    bool typing = false;               // a text outside the list may be typed

    // Lookup drop-downs: the list's data source, its key and shown columns.
    const char *list = nullptr;
    const char *listKey = nullptr;
    const char *listField = nullptr;
    bool allowEmpty = false;
    bool moveList = false;             // the list follows the record (a role list whose people follow it)
    QStringList clears = {};           // fields emptied when another item is chosen
    const char *shownField = nullptr;  // names a key the list no longer holds
    bool insertOnly = false;           // chosen only while the record is being inserted

    // Check boxes.
    const char *checkedText = "Yes";
    const char *uncheckedText = "No";
};

// The controls a window's table made, by field name, in typing order.
class Form
{
public:
    QWidget *control(const QString &field) const { return m_controls.value(field); }
    template<typename W>
    W *get(const QString &field) const
    {
        return qobject_cast<W *>(control(field));
    }
    QToolButton *dateButton(const QString &field) const { return m_dateButtons.value(field); }
    const QList<QWidget *> &typingOrder() const { return m_order; }

    void add(const QString &field, QWidget *control);
    void addDateButton(const QString &field, QToolButton *button) { m_dateButtons.insert(field, button); }
    // Appends a control made by hand (a grid) to the typing order.
    void addToTypingOrder(QWidget *control) { m_order.append(control); }
    // Chains the Tab key through the controls in the order they were added.
    void applyTypingOrder() const;

private:
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QToolButton *> m_dateButtons;
    QList<QWidget *> m_order;
};

// Lays the rows out as labelled controls bound to the window's main dataset
// (columns side by side; memo and rich-text rows across the whole width)
// and adds them to the form. Every control gets its label as accessible
// name and buddy.
QWidget *buildFields(EditorWindow &window, const std::vector<FieldRow> &rows, Form &form,
                     QWidget *parent = nullptr);

// The same, over another data source than the main dataset.
QWidget *buildFields(EditorWindow &window, data::DataSource *source, const std::vector<FieldRow> &rows,
                     Form &form, QWidget *parent = nullptr);

// A tab page holding the given widget (or an empty page when none).
QWidget *addPage(QTabWidget *tabs, const QString &title, const QString &objectName, QWidget *content = nullptr);

// A record window's "Properties" page: the audit columns of the source.
QWidget *addPropertiesPage(QTabWidget *tabs, data::DataSource *source);

// The "Select Date" button beside a date field: the date picker, then the
// dataset into edit state if it was browsing, then the picked date written
// into the field. A picker closed without a pick changes nothing.
QToolButton *makeDateButton(EditorWindow &window, data::DataSource *source, const QString &field,
                            QWidget *parent);

} // namespace corvadel::editor
