#pragma once

#include "data/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

namespace corvadel::controls {

// The tie between one control and one field of a data source: it tells the
// control when to show the field again, and writes the control's value back
// into the dataset, putting it into edit state on the first change.
class FieldLink : public QObject
{
    Q_OBJECT

public:
    FieldLink(data::DataSource *source, const QString &fieldName, QWidget *control);

    data::DataSource *dataSource() const { return m_source; }
    data::Dataset *dataSet() const;
    data::Field *field() const;
    const QString &fieldName() const { return m_fieldName; }

    // Whether the dataset stands on a record whose value can be shown.
    bool hasRecord() const;
    // Whether the user may change the value: an open, updatable dataset and
    // a stored field that is not read-only.
    bool canModify() const;
    // Puts the dataset into edit state when it is browsing. A refusal (a
    // record rule, a server error) is shown to the user; returns false then.
    bool startEdit();
    // Writes the value into the field, entering edit state first when
    // needed. Errors are shown; returns whether the value was written.
    bool write(const QVariant &value);
    QVariant value() const;
    QString displayText() const;

    // True while this link itself is writing: the control need not show
    // the value it has just written.
    bool isWriting() const { return m_writing; }

    // What the user types into a control is held there until the control
    // is left. The first change puts the dataset into edit; false when that
    // is refused (the control then shows the stored value again).
    bool typed();
    // Whether the control holds typing not yet written to the field. A new
    // record, a post or a cancel drops it.
    bool isDirty() const { return m_dirty; }
    // Writes the typed value; the typing stays pending when it is refused.
    bool commitTyped(const QVariant &value);
    void discardTyped() { m_dirty = false; }

signals:
    // The record changed as a whole (moved, posted, cancelled, re-read).
    void recordChanged();
    // The field's value changed while editing (also from elsewhere).
    void valueChanged();
    void stateChanged();

private:
    QPointer<data::DataSource> m_source;
    QString m_fieldName;
    QWidget *m_control;
    bool m_writing = false;
    bool m_starting = false;
    bool m_dirty = false;
};

// What the editor frame asks of every data-aware control: write a value the
// user has typed but not yet confirmed (the control still has the focus when
// a toolbar button or the close box is used).
class DataControl
{
public:
    virtual ~DataControl() = default;
    // Returns false when the typed value could not be written.
    virtual bool commit() = 0;
};

// Commits the data-aware control that has the focus inside `window`, if any.
bool commitFocusedControl(QWidget *window);

} // namespace corvadel::controls
