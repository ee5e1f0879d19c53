#include "controls/FieldLink.h"

#include "controls/ErrorReporting.h"

#include <QApplication>
#include <QWidget>

namespace corvadel::controls {

FieldLink::FieldLink(data::DataSource *source, const QString &fieldName, QWidget *control)
    : QObject(control), m_source(source), m_fieldName(fieldName), m_control(control)
{
    if (!source)
        return;
    // The control that puts the dataset into edit keeps what its user has
    // just typed: the record it starts editing is the one it shows.
    auto record = [this] {
        if (m_starting)
            return;
        m_dirty = false;
        emit recordChanged();
    };
    connect(source, &data::DataSource::currentRowChanged, this, record);
    connect(source, &data::DataSource::rowsReset, this, record);
    connect(source, &data::DataSource::dataSetChanged, this, record);
    connect(source, &data::DataSource::stateChanged, this, &FieldLink::stateChanged);
    connect(source, &data::DataSource::fieldChanged, this, [this](data::Field *changed) {
        // A calculated field follows every stored field of its record.
        data::Field *mine = field();
        if (mine && (changed == mine || mine->kind() != data::FieldKind::Data))
            emit valueChanged();
    });
    connect(source, &data::DataSource::focusRequested, this, [this](data::Field *wanted) {
        if (wanted && wanted == field() && m_control->isEnabled()) {
            m_control->window()->activateWindow();
            m_control->setFocus(Qt::OtherFocusReason);
        }
    });
}

data::Dataset *FieldLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

data::Field *FieldLink::field() const
{
    data::Dataset *ds = dataSet();
    return ds ? ds->findField(m_fieldName) : nullptr;
}

bool FieldLink::hasRecord() const
{
    data::Dataset *ds = dataSet();
    return ds && ds->isOpen() && ds->currentRow() >= 0;
}

bool FieldLink::canModify() const
{
    data::Dataset *ds = dataSet();
    data::Field *f = field();
    return ds && f && ds->isOpen() && !ds->isReadOnly() && !f->isReadOnly();
}

bool FieldLink::startEdit()
{
    data::Dataset *ds = dataSet();
    if (!ds || !canModify())
        return false;
    if (ds->isEditing())
        return true;
    m_starting = true;
    const bool ok = runAction(m_control, [ds] { ds->edit(); });
    m_starting = false;
    return ok;
}

bool FieldLink::write(const QVariant &value)
{
    data::Field *f = field();
    if (!f || !startEdit())
        return false;
    m_writing = true;
    const bool ok = runAction(m_control, [f, &value] { f->setValue(value); });
    m_writing = false;
    return ok;
}

bool FieldLink::typed()
{
    if (m_dirty)
        return true;
    if (!startEdit())
        return false;
    m_dirty = true;
    return true;
}

bool FieldLink::commitTyped(const QVariant &value)
{
    if (!m_dirty)
        return true;
    m_dirty = false;
    if (write(value))
        return true;
    m_dirty = true;
    return false;
}

QVariant FieldLink::value() const
{
    data::Field *f = field();
    return f && hasRecord() ? f->value() : QVariant();
}

QString FieldLink::displayText() const
{
    data::Field *f = field();
    return f && hasRecord() ? f->displayText() : QString();
}

bool commitFocusedControl(QWidget *window)
{
    // The window's own focus child, also while the window is not the active
    // one: a message box that has just closed need not hand activation back
    // before the next button is pressed, and the text typed there must not
    // be passed over.
    for (QWidget *w = window->focusWidget(); w; w = w->parentWidget()) {
        if (auto *control = dynamic_cast<DataControl *>(w))
            return control->commit();
        if (w == window)
            break;
    }
    return true;
}

} // namespace corvadel::controls
