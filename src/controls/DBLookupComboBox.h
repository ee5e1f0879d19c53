#pragma once

#include "controls/FieldLink.h"

#include <QComboBox>
#include <QPointer>

namespace corvadel::controls {

// A drop-down bound to a key field of the main dataset whose items are the
// description column of a list dataset and whose stored value is that list's
// key column (a role drop-down shows ROLE_DESCRIPTION and stores ROLE_ID).
// Choosing an item moves the list dataset to it, so a list that follows it
// (the people in the chosen role) follows too.
class DBLookupComboBox : public QComboBox, public DataControl
{
    Q_OBJECT

public:
    struct Options
    {
        bool allowEmpty = false;     // a blank first item clears the value
        // The list dataset is moved to the record's value whenever the record
        // changes, so that a list following it matches the record.
        bool moveListWithRecord = false;
        // Fields of the main dataset emptied when the user chooses another
        // item (the person of a role-then-person pair).
        QStringList clears;
        // A field of the main dataset that names the stored key when the list
        // does not hold it (a person no longer in the role).
        QString shownField;
        // Enabled only while the record is being inserted: a value chosen
        // once, when the record is created (the role of a project role).
        bool onlyWhileInserting = false;
    };

    DBLookupComboBox(data::DataSource *source, const QString &keyField, data::DataSource *list,
                     const QString &listKeyField, const QString &listField, Options options,
                     QWidget *parent = nullptr);

    FieldLink *link() const { return m_link; }
    data::DataSource *listSource() const { return m_list; }
    bool commit() override { return true; }

private:
    void moveListToRecord();
    void rebuild();
    void showValue();
    void choose(int index);
    int listRowOf(int index) const;

    FieldLink *m_link;
    QPointer<data::DataSource> m_list;
    QString m_listKey;
    QString m_listField;
    Options m_options;
    bool m_rebuilding = false;
};

} // namespace corvadel::controls
