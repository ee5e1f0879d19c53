#pragma once

#include "controls/FieldLink.h"

#include <QPlainTextEdit>

namespace corvadel::controls {

// Several lines of plain text bound to a text or blob field; written back
// when the memo is left.
class DBMemo : public QPlainTextEdit, public DataControl
{
    Q_OBJECT

public:
    DBMemo(data::DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    FieldLink *link() const { return m_link; }
    bool commit() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    void changed();

    FieldLink *m_link;
    bool m_loading = false;
};

} // namespace corvadel::controls
