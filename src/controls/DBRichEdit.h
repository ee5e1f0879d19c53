#pragma once

#include "controls/FieldLink.h"

#include <QTextEdit>
#include <QWidget>

#include <optional>

class QFontComboBox;
class QComboBox;
class QToolBar;
class QAction;

namespace corvadel::controls {

// The text area of a rich-text field. Written back when it is left.
class RichTextArea : public QTextEdit
{
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

// A rich-text field bound to a blob column, with a small formatting bar:
// bold, italic, underline, font, size, colour, alignment and bullets, and the
// shortcuts users expect (Ctrl+B, Ctrl+I, Ctrl+U, Ctrl+L, Ctrl+E, Ctrl+R).
// The text is stored as RTF, which every client sharing the database reads.
class DBRichEdit : public QWidget, public DataControl
{
    Q_OBJECT

public:
    DBRichEdit(data::DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    FieldLink *link() const { return m_link; }
    RichTextArea *editor() const { return m_editor; }
    QToolBar *formatBar() const { return m_bar; }
    bool commit() override;

private:
    void showValue();
    void changed();
    void buildFormatBar();
    void mergeFormat(const QTextCharFormat &format);
    void followCursor();
    QAction *addToggle(const QString &name, const QString &hint, const QKeySequence &keys,
                       const std::function<void(bool)> &apply);

    FieldLink *m_link;
    RichTextArea *m_editor;
    QToolBar *m_bar = nullptr;
    QFontComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
    bool m_loading = false;
    // The stored text the editor shows, as read; none while it shows no record.
    std::optional<QByteArray> m_shown;
};

} // namespace corvadel::controls
