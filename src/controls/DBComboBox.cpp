#include "controls/DBComboBox.h"

namespace corvadel::controls {

DBComboBox::DBComboBox(data::DataSource *source, const QString &fieldName, const QStringList &items,
                       QWidget *parent)
    : QComboBox(parent), m_link(new FieldLink(source, fieldName, this)), m_items(items)
{
    setObjectName(QStringLiteral("DBComboBox") + fieldName);
    setEditable(false);
    addItems(items);
    connect(this, &QComboBox::activated, this, &DBComboBox::choose);
    connect(m_link, &FieldLink::recordChanged, this, &DBComboBox::showValue);
    connect(m_link, &FieldLink::valueChanged, this, &DBComboBox::showValue);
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
    int index = m_items.indexOf(value);
    if (index < 0 && !value.isEmpty()) {
        addItem(value);
        index = count() - 1;
    }
    setCurrentIndex(index);
    blockSignals(blocked);
    setEnabled(m_link->canModify() || !m_link->dataSet());
}

void DBComboBox::choose(int index)
{
    const QString text = index >= 0 ? itemText(index) : QString();
    if (m_link->value().toString() == text && m_link->dataSet() && m_link->dataSet()->isEditing())
        return;
    if (!m_link->write(text))
        showValue();
}

} // namespace corvadel::controls
