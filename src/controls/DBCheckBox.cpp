/*
 * Keeps a check box in step with one text field through a FieldLink. Clicks write the checked or
 * unchecked text, and record or value changes redraw the box from what is stored.
 */
#include "controls/DBCheckBox.h"

namespace corvadel::controls {

DBCheckBox::DBCheckBox(data::DataSource *source, const QString &fieldName, const QString &caption,
                       const QString &checkedValue, const QString &uncheckedValue, QWidget *parent)
    : QCheckBox(caption, parent), m_link(new FieldLink(source, fieldName, this)), m_checked(checkedValue),
      m_unchecked(uncheckedValue)
{
    setObjectName(QStringLiteral("DBCheckBox") + fieldName);
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        // A refused write, or any click while read-only, puts the box back to the stored value.
        if (m_readOnly || !m_link->write(on ? m_checked : m_unchecked))
            showValue();
    });
    connect(m_link, &FieldLink::recordChanged, this, &DBCheckBox::showValue);
    connect(m_link, &FieldLink::valueChanged, this, &DBCheckBox::showValue);
    showValue();
}

void DBCheckBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Mouse events pass through and the box takes no focus, so neither clicks nor keys reach it.
    setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void DBCheckBox::showValue()
{
    // Signals are held while the state is set, so toggled listeners do not take a redraw for a
    // user change. With no current record, the box shows clear.
    const bool blocked = blockSignals(true);
    setChecked(m_link->hasRecord() && m_link->value().toString() == m_checked);
    blockSignals(blocked);
}

} // namespace corvadel::controls
