/*
 * Binds a combo box to a text field through a FieldLink. Picking an item writes its text at once.
 * When typing is allowed, the first keystroke starts an edit and marks the box dirty, and commit
 * writes the typed text on Return or on leaving the box. While the box is dirty, value changes are
 * ignored so typing is not overwritten; a record change drops the pending text.
 */
#include "controls/DBComboBox.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace corvadel::controls {

DBComboBox::DBComboBox(data::DataSource *source, const QString &fieldName, const QStringList &items,
                       QWidget *parent)
    : QComboBox(parent), m_link(new FieldLink(source, fieldName, this)), m_items(items)
{
    setObjectName(QStringLiteral("DBComboBox") + fieldName);
    setEditable(false);
    addItems(items);
    connect(this, &QComboBox::activated, this, &DBComboBox::choose);
    connect(m_link, &FieldLink::recordChanged, this, [this] {
        m_dirty = false;
        showValue();
    });
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (!m_dirty && !m_link->isWriting())
            showValue();
    });
    showValue();
}

void DBComboBox::setTypingAllowed(bool allowed)
{
    // An unchanged setting returns early, so the line edit's signals are never connected twice.
    if (allowed == isEditable())
        return;
    setEditable(allowed);
    if (!allowed)
        return;
    // What is typed is stored as typed: no completion from the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // The line edit is capped at the field's declared size when that size is above 0.
    if (data::Field *f = m_link->field(); f && f->def().size > 0)
        lineEdit()->setMaxLength(f->def().size);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::typed);
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { commit(); });
    showValue();
}

void DBComboBox::showValue()
{
    const QString value = m_link->hasRecord() ? m_link->value().toString() : QString();
    const bool blocked = blockSignals(true);
    // A stored text from outside the list (older data, another client) is
    // shown as it is rather than as an empty box.
    while (count() > m_items.size())
        removeItem(count() - 1);
    // Items "Open" and "Closed" with "Pending" stored give a third item at index 2, which is
    // removed again before the next value is shown. An empty value gives index -1, a blank box.
    int index = m_items.indexOf(value);
    if (index < 0 && !value.isEmpty()) {
        addItem(value);
        index = count() - 1;
    }
    setCurrentIndex(index);
    if (isEditable())
        setEditText(value);
    blockSignals(blocked);
    setEnabled(m_link->canModify() || !m_link->dataSet());
}

void DBComboBox::choose(int index)
{
    m_dirty = false;
    const QString text = index >= 0 ? itemText(index) : QString();
    // Re-picking the current text while the data set is already editing writes nothing.
    if (m_link->value().toString() == text && m_link->dataSet() && m_link->dataSet()->isEditing())
        return;
    if (!m_link->write(text))
        showValue();
}

void DBComboBox::typed()
{
    if (m_dirty)
        return;
    // If the record cannot be put into edit, the keystroke is undone by redrawing the stored
    // value.
    if (!m_link->startEdit()) {
        showValue();
        return;
    }
    m_dirty = true;
}

bool DBComboBox::commit()
{
    if (!m_dirty)
        return true;
    m_dirty = false;
    if (!m_link->write(currentText())) {
        // A failed write keeps the box dirty, so the typed text stays and a later commit tries
        // again.
        m_dirty = true;
        return false;
    }
    return true;
}

void DBComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // The list popping up, or a message box about this very value, does not
    // leave the box.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commit();
}

} // namespace corvadel::controls
