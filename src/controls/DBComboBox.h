#pragma once

#include "controls/FieldLink.h"

#include <QComboBox>

namespace corvadel::controls {

// A drop-down list of fixed texts bound to one field; the chosen text is
// stored as it stands. With typing allowed, a text outside the list may be
// typed too: the first keystroke puts the dataset into edit state and the
// typed text is written when the box is left or Enter is pressed.
class DBComboBox : public QComboBox, public DataControl
{
    Q_OBJECT

public:
    DBComboBox(data::DataSource *source, const QString &fieldName, const QStringList &items,
               QWidget *parent = nullptr);

    FieldLink *link() const { return m_link; }
    void setTypingAllowed(bool allowed);
    bool commit() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    void choose(int index);
    void typed();

    FieldLink *m_link;
    QStringList m_items;
    bool m_dirty = false;
};

} // namespace corvadel::controls
