#include "controls/DBEdit.h"

#include "controls/ErrorReporting.h"
#include "controls/FieldText.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace corvadel::controls {

void setGreyed(QWidget *control)
{
    QPalette grey = control->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    control->setPalette(grey);
}

DBEdit::DBEdit(data::DataSource *source, const QString &fieldName, QWidget *parent)
    : DBEdit(source, fieldName, Options{}, parent)
{
}

DBEdit::DBEdit(data::DataSource *source, const QString &fieldName, Options options, QWidget *parent)
    : QLineEdit(parent), m_link(new FieldLink(source, fieldName, this)), m_options(options)
{
    setObjectName(QStringLiteral("DBEdit") + fieldName);
    if (options.password)
        setEchoMode(QLineEdit::Password);
    if (options.greyed) {
        setGreyed(this);
        setFocusPolicy(Qt::ClickFocus);
    }
    connect(this, &QLineEdit::textEdited, this, &DBEdit::typed);
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
    // A new record, a post or a cancel replaces whatever was typed.
    connect(m_link, &FieldLink::recordChanged, this, &DBEdit::showValue);
    connect(m_link, &FieldLink::stateChanged, this, &DBEdit::applyFieldSettings);
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (!m_link->isDirty() && !m_link->isWriting())
            showValue();
    });
    applyFieldSettings();
    showValue();
}

void DBEdit::applyFieldSettings()
{
    data::Field *f = m_link->field();
    if (!f)
        return;
    // Setting these again would wipe the field's undo history.
    if (f->type() == data::FieldType::String && f->def().size > 0 && maxLength() != f->def().size)
        setMaxLength(f->def().size);
    const QString mask = inputMaskFor(f->def());
    if (!mask.isEmpty() && !m_options.readOnly && inputMask() != mask)
        setInputMask(mask);
    const bool readOnly = m_options.readOnly || m_options.greyed || !m_link->canModify();
    if (readOnly != isReadOnly())
        setReadOnly(readOnly);
}

void DBEdit::showValue()
{
    data::Field *f = m_link->field();
    QString text;
    if (f && m_link->hasRecord()) {
        // A field that cannot be typed into shows its display format; one
        // being typed into shows what can be typed back.
        text = isReadOnly() ? f->displayText() : editText(f->def(), f->value());
    }
    if (text != this->text()) {
        const bool blocked = blockSignals(true);
        setText(text);
        setCursorPosition(0);
        blockSignals(blocked);
    }
    setModified(false);
}

void DBEdit::typed(const QString &text)
{
    if (isReadOnly())
        return;
    if (!m_link->typed()) {
        showValue();
        return;
    }
    if (m_options.upperCase && text != text.toUpper()) {
        const int cursor = cursorPosition();
        const bool blocked = blockSignals(true);
        setText(text.toUpper());
        setCursorPosition(cursor);
        blockSignals(blocked);
    }
}

bool DBEdit::commit()
{
    if (!m_link->isDirty() || m_committing)
        return !m_link->isDirty();
    const QScopedValueRollback guard(m_committing, true);
    data::Field *f = m_link->field();
    if (!f)
        return true;
    QVariant value;
    const bool parsed = runAction(this, [&] { value = parseEditText(f->def(), text()); });
    if (!parsed) {
        setFocus();
        return false;
    }
    if (!m_link->commitTyped(value))
        return false;
    showValue();
    return true;
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    // Esc abandons what was typed into this field, as in any data-entry form.
    if (event->key() == Qt::Key_Escape && m_link->isDirty()) {
        m_link->discardTyped();
        showValue();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A pop-up (a menu, a completer) or another window taking over (a
    // message box about this very value) does not leave the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commit();
}

} // namespace corvadel::controls
