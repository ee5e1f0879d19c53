/*
 * Provides one set of Cut, Copy, Paste and Undo actions per module that act on whichever line,
 * rich or plain text editor has the focus. of() finds the instance among the module's direct
 * children or creates it as one. The constructor connects each action to the matching call on
 * m_target, and application focus changes to follow(), which moves the signal connections to the
 * new control. update() recomputes which actions are enabled from the target's read-only state,
 * selection and undo state and the clipboard's text; every trigger, clipboard change and target
 * signal calls it.
 */
#include "editor/EditActions.h"

#include "editor/ToolbarArt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace corvadel::editor {

namespace {

QAction *makeAction(QObject *owner, const char *name, const char *text, const QString &hint,
                    const QKeySequence &keys, ToolGlyph glyph)
{
    auto *action = new QAction(toolIcon(glyph), QLatin1String(text), owner);
    action->setObjectName(QLatin1String(name));
    // Without a hint the tooltip is the text without mnemonics: "&Undo" gives "Undo".
    action->setToolTip(hint.isEmpty() ? QString::fromLatin1(text).remove(QLatin1Char('&')) : hint);
    action->setStatusTip(hint);
    action->setShortcut(keys);
    // Shortcuts work anywhere in the window holding the action, not only when a toolbar button has
    // focus.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty("category", QStringLiteral("Edit"));
    return action;
}

bool readOnly(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->isReadOnly();
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return text->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->isReadOnly();
    // Any other widget counts as read-only, so Cut, Paste and Undo stay off for it.
    return true;
}

bool hasSelection(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return text->textCursor().hasSelection();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->textCursor().hasSelection();
    return false;
}

bool canUndo(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->isUndoAvailable();
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return text->document()->isUndoAvailable();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->document()->isUndoAvailable();
    return false;
}

bool isTextControl(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
}

// Calls the generic lambda with the concrete widget type; a null or non-text widget gets no call.
template<typename F>
void apply(QWidget *w, F &&call)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        call(line);
    else if (auto *text = qobject_cast<QTextEdit *>(w))
        call(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        call(plain);
}

} // namespace

EditActions &EditActions::of(QObject *module)
{
    // The constructor sets this object name, and only direct children are searched, so a module
    // gets at most one instance through here; the module owns it as its QObject parent.
    if (auto *existing = module->findChild<EditActions *>(QStringLiteral("EditActions"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new EditActions(module);
}

EditActions::EditActions(QObject *module)
    : QObject(module),
      m_cut(makeAction(this, "EditCut1", "Cu&t", QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X),
                       ToolGlyph::Scissors)),
      m_copy(makeAction(this, "EditCopy1", "&Copy", QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                        ToolGlyph::TwoPages)),
      m_paste(makeAction(this, "EditPaste1", "&Paste", QStringLiteral("Paste"),
                         QKeySequence(Qt::CTRL | Qt::Key_V), ToolGlyph::Clipboard)),
      m_undo(makeAction(this, "EditUndo1", "&Undo", QString(), QKeySequence(Qt::ALT | Qt::Key_Backspace),
                        ToolGlyph::Undo))
{
    setObjectName(QStringLiteral("EditActions"));
    // Undo has no hint of its own; its button still needs a name that a
    // screen reader can say.
    m_undo->setToolTip(QString());
    connect(m_cut, &QAction::triggered, this, [this] {
        apply(m_target.data(), [](auto *w) { w->cut(); });
        // Refreshes at once, e.g. Cut removes the selection and Paste may fill the clipboard.
        update();
    });
    connect(m_copy, &QAction::triggered, this, [this] {
        apply(m_target.data(), [](auto *w) { w->copy(); });
        update();
    });
    connect(m_paste, &QAction::triggered, this, [this] {
        apply(m_target.data(), [](auto *w) { w->paste(); });
        update();
    });
    connect(m_undo, &QAction::triggered, this, [this] {
        apply(m_target.data(), [](auto *w) { w->undo(); });
        update();
    });
    // now may be null when focus leaves the application; follow then clears the target.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &EditActions::update);
    follow(QApplication::focusWidget());
}

void EditActions::follow(QWidget *focused)
{
    // The toolbar buttons take no focus, so the focused control is the one
    // the user means.
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    // Focus on a non-text widget clears the target, which disables all four actions.
    m_target = isTextControl(focused) ? focused : nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(m_target.data())) {
        connect(line, &QLineEdit::selectionChanged, this, &EditActions::update);
        connect(line, &QLineEdit::textChanged, this, &EditActions::update);
    } else if (auto *text = qobject_cast<QTextEdit *>(m_target.data())) {
        // copyAvailable reports selection changes, standing in for the line edit's
        // selectionChanged.
        connect(text, &QTextEdit::copyAvailable, this, &EditActions::update);
        connect(text, &QTextEdit::undoAvailable, this, &EditActions::update);
        connect(text, &QTextEdit::textChanged, this, &EditActions::update);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_target.data())) {
        connect(plain, &QPlainTextEdit::copyAvailable, this, &EditActions::update);
        connect(plain, &QPlainTextEdit::undoAvailable, this, &EditActions::update);
        connect(plain, &QPlainTextEdit::textChanged, this, &EditActions::update);
    }
    update();
}

void EditActions::update()
{
    QWidget *w = m_target.data();
    // A disabled control counts as not writable even when not read-only.
    const bool writable = w && w->isEnabled() && !readOnly(w);
    const bool selected = w && hasSelection(w);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    m_cut->setEnabled(writable && selected);
    // Copy needs only a selection, so it works in read-only controls too.
    m_copy->setEnabled(selected);
    // A clipboard with empty text leaves Paste off.
    m_paste->setEnabled(writable && clip && clip->hasText() && !clip->text().isEmpty());
    m_undo->setEnabled(writable && canUndo(w));
}

} // namespace corvadel::editor
