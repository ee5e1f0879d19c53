/*
 * Shows a text or blob field in a plain-text editor and writes edits back through the FieldLink.
 * Blob bytes are read and written as UTF-8, each text change is reported to the link as typing,
 * and commit runs when the focus moves to another control.
 */
#include "controls/DBMemo.h"

#include <QFocusEvent>

namespace corvadel::controls {

DBMemo::DBMemo(data::DataSource *source, const QString &fieldName, QWidget *parent)
    : QPlainTextEdit(parent), m_link(new FieldLink(source, fieldName, this))
{
    setObjectName(QStringLiteral("DBMemo") + fieldName);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::changed);
    connect(m_link, &FieldLink::recordChanged, this, &DBMemo::showValue);
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (!m_link->isDirty() && !m_link->isWriting())
            showValue();
    });
    showValue();
}

void DBMemo::showValue()
{
    data::Field *f = m_link->field();
    QString text;
    if (f && m_link->hasRecord())
        text = f->type() == data::FieldType::Blob ? QString::fromUtf8(f->asBytes()) : f->asString();
    // Read-only state is applied again on every refresh, before the early return for unchanged
    // text.
    setReadOnly(!m_link->canModify());
    if (text == toPlainText())
        return;
    // m_loading stops changed from treating this text, set by the program, as typing.
    m_loading = true;
    setPlainText(text);
    m_loading = false;
}

void DBMemo::changed()
{
    // If the link refuses the keystroke, the stored value is put back.
    if (!m_loading && !m_link->typed())
        showValue();
}

bool DBMemo::commit()
{
    if (!m_link->isDirty())
        return true;
    data::Field *f = m_link->field();
    const QString text = toPlainText();
    // An empty memo stores null rather than an empty string or empty bytes.
    const QVariant value = text.isEmpty() ? QVariant()
                           : f && f->type() == data::FieldType::Blob ? QVariant(text.toUtf8())
                                                                     : QVariant(text);
    return m_link->commitTyped(value);
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commit();
}

} // namespace corvadel::controls
