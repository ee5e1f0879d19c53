#pragma once

#include "controls/FieldLink.h"

#include <QCheckBox>

namespace corvadel::controls {

// A check box bound to a text field: ticked stores the checked text, clear
// the unchecked one ("Yes"/"No", or "Yes"/"No " where the column is fixed
// width). Any other stored value shows as clear.
class DBCheckBox : public QCheckBox, public DataControl
{
    Q_OBJECT

public:
    DBCheckBox(data::DataSource *source, const QString &fieldName, const QString &caption,
               const QString &checkedValue = QStringLiteral("Yes"),
               const QString &uncheckedValue = QStringLiteral("No"), QWidget *parent = nullptr);

    FieldLink *link() const { return m_link; }
    bool commit() override { return true; }
    // Shows the value only: clicks and keys do not change it (a flag that
    // belongs to another record, shown beside the one edited).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

private:
    void showValue();

    FieldLink *m_link;
    QString m_checked;
    QString m_unchecked;
    bool m_readOnly = false;
};

} // namespace corvadel::controls
