#pragma once

#include "controls/FieldLink.h"

#include <QLineEdit>

namespace corvadel::controls {

// A text field bound to one field. The first keystroke puts the dataset into
// edit state; the typed value is written back when the field is left or
// Enter is pressed. Typing stops at the field's size.
class DBEdit : public QLineEdit, public DataControl
{
    Q_OBJECT

public:
    struct Options
    {
        bool upperCase = false;
        bool password = false;
        bool readOnly = false;
        bool greyed = false;     // read-only on the window's background
    };

    DBEdit(data::DataSource *source, const QString &fieldName, QWidget *parent = nullptr);
    DBEdit(data::DataSource *source, const QString &fieldName, Options options, QWidget *parent = nullptr);

    FieldLink *link() const { return m_link; }
    bool commit() override;
    bool isDirty() const { return m_link->isDirty(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    void typed(const QString &text);
    void applyFieldSettings();

    FieldLink *m_link;
    Options m_options;
    bool m_committing = false;
};

// Makes a read-only field look like one: the window's background instead of
// the white of a field that can be typed into.
void setGreyed(QWidget *control);

} // namespace corvadel::controls
