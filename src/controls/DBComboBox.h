#pragma once

#include "controls/FieldLink.h"

#include <QComboBox>

namespace corvadel::controls {

// A drop-down list of fixed texts bound to one field; the chosen text is
// stored as it stands. No free typing.
class DBComboBox : public QComboBox, public DataControl
{
    Q_OBJECT

public:
    DBComboBox(data::DataSource *source, const QString &fieldName, const QStringList &items,
               QWidget *parent = nullptr);

    FieldLink *link() const { return m_link; }
    bool commit() override { return true; }   // a choice is written at once

private:
    void showValue();
    void choose(int index);

    FieldLink *m_link;
    QStringList m_items;
};

} // namespace corvadel::controls
