/*
 * Binds a rich-text editor to a field, with a formatting bar above it; the field's bytes go
 * through richtext::read and richtext::write. Text changes are reported to the FieldLink as
 * typing, and the whole document is written back when the text area is left for a control outside
 * this widget. The bar's actions change the character or block format at the cursor. followCursor
 * keeps their checked states, and the font and size lists, matching the format under the cursor.
 * m_shown holds the bytes last read, so an unchanged value is not decoded again.
 */
#include "controls/DBRichEdit.h"

#include "richtext/RichText.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace corvadel::controls {

namespace {

// The formatting bar's pictures are letters and marks drawn here, so that
// they read the same under any icon theme.
QIcon letterIcon(const QString &text, const QFont &font)
{
    // A transparent 20 by 20 picture with the text centred in black, in the font given (bold,
    // italic or underlined).
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

QIcon linesIcon(Qt::Alignment alignment, bool bullets = false)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1.5));
    // Four lines drawn 4 pixels apart at y = 4, 8, 12 and 16, alternating long and short so the
    // alignment can be seen.
    const int widths[] = {14, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        const int y = 4 + i * 4;
        int w = widths[i];
        int x = 3;
        if (bullets) {
            p.drawEllipse(QPointF(4, y), 1, 1);
            x = 8;
            // A bullet picture puts a dot of radius 1 at x = 4 and starts every line at x = 8,
            // each 10 wide.
            w = 10;
        } else if (alignment == Qt::AlignHCenter) {
            // Centred on x = 10: a width of 14 runs from 3 to 17 and a width of 10 from 5 to 15.
            x = 10 - w / 2;
        } else if (alignment == Qt::AlignRight) {
            // Right-aligned lines all end at x = 17; a width of 8 runs from 9 to 17.
            x = 17 - w;
        }
        p.drawLine(x, y, x + w, y);
    }
    return QIcon(pixmap);
}

} // namespace

void RichTextArea::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // Focus lost to a pop-up or to another window does not count as leaving, so a message or list
    // opened over the text does not write it back.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit left();
}

DBRichEdit::DBRichEdit(data::DataSource *source, const QString &fieldName, QWidget *parent)
    : QWidget(parent), m_link(new FieldLink(source, fieldName, this)), m_editor(new RichTextArea(this))
{
    setObjectName(QStringLiteral("DBRichEdit") + fieldName);
    m_editor->setObjectName(QStringLiteral("RichText") + fieldName);
    m_editor->setTabChangesFocus(true);
    m_editor->setAcceptRichText(true);
    // Focus given to the whole control goes straight to the text area.
    setFocusProxy(m_editor);
    buildFormatBar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_bar);
    // The stretch factor of 1 gives the text area all extra height; the bar keeps its own height.
    layout->addWidget(m_editor, 1);

    connect(m_editor, &QTextEdit::textChanged, this, &DBRichEdit::changed);
    connect(m_editor, &RichTextArea::left, this, [this] {
        // The formatting bar is part of the field: moving to it does not
        // leave the field.
        if (!isAncestorOf(QApplication::focusWidget()))
            commit();
    });
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &DBRichEdit::followCursor);
    // This has to come after buildFormatBar, because it sets the checked states of the bar's
    // actions.
    followCursor();
    connect(m_link, &FieldLink::recordChanged, this, &DBRichEdit::showValue);
    connect(m_link, &FieldLink::valueChanged, this, [this] {
        if (!m_link->isDirty() && !m_link->isWriting())
            showValue();
    });
    showValue();
}

QAction *DBRichEdit::addToggle(const QString &name, const QString &hint, const QKeySequence &keys,
                               const std::function<void(bool)> &apply)
{
    auto *action = new QAction(this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setText(hint);
    action->setShortcut(keys);
    // WidgetWithChildrenShortcut, together with adding the action to this widget, makes the
    // shortcut work while the focus is in the text area, a child of this widget, and not elsewhere
    // in the window.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // triggered passes the checked state, which is false for actions that cannot be checked; the
    // alignment, colour and bullet actions ignore it.
    connect(action, &QAction::triggered, this, [apply](bool on) { apply(on); });
    m_bar->addAction(action);
    addAction(action);
    return action;
}

void DBRichEdit::buildFormatBar()
{
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("FormatBar"));
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setFocusPolicy(Qt::NoFocus);

    m_font = new QFontComboBox(m_bar);
    m_font->setObjectName(QStringLiteral("FontName"));
    m_font->setAccessibleName(QStringLiteral("Font"));
    m_font->setToolTip(QStringLiteral("Font"));
    m_font->setFocusPolicy(Qt::ClickFocus);
    m_bar->addWidget(m_font);
    // Only a family the user actually picks is applied; moving the list from followCursor changes
    // nothing in the text.
    connect(m_font, &QFontComboBox::textActivated, this, [this](const QString &family) {
        QTextCharFormat f;
        f.setFontFamilies({family});
        mergeFormat(f);
    });

    m_size = new QComboBox(m_bar);
    m_size->setObjectName(QStringLiteral("FontSize"));
    m_size->setAccessibleName(QStringLiteral("Font size"));
    m_size->setToolTip(QStringLiteral("Font size"));
    m_size->setFocusPolicy(Qt::ClickFocus);
    m_size->setEditable(true);
    for (int size : QFontDatabase::standardSizes())
        m_size->addItem(QString::number(size));
    m_bar->addWidget(m_size);
    connect(m_size, &QComboBox::textActivated, this, [this](const QString &text) {
        const qreal points = text.toDouble();
        if (points <= 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(points);
        mergeFormat(f);
    });
    m_bar->addSeparator();

    QFont bold = font();
    bold.setBold(true);
    m_bold = addToggle(QStringLiteral("FormatBold"), QStringLiteral("Bold"), QKeySequence::Bold, [this](bool on) {
        QTextCharFormat f;
        // The checked state after the click decides: a checked button makes bold, an unchecked one
        // normal weight.
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(f);
    });
    m_bold->setIcon(letterIcon(QStringLiteral("B"), bold));
    m_bold->setCheckable(true);
    QFont italic = font();
    italic.setItalic(true);
    m_italic = addToggle(QStringLiteral("FormatItalic"), QStringLiteral("Italic"), QKeySequence::Italic,
                         [this](bool on) {
                             QTextCharFormat f;
                             f.setFontItalic(on);
                             mergeFormat(f);
                         });
    m_italic->setIcon(letterIcon(QStringLiteral("I"), italic));
    m_italic->setCheckable(true);
    QFont underline = font();
    underline.setUnderline(true);
    m_underline = addToggle(QStringLiteral("FormatUnderline"), QStringLiteral("Underline"),
                            QKeySequence::Underline, [this](bool on) {
                                QTextCharFormat f;
                                f.setFontUnderline(on);
                                mergeFormat(f);
                            });
    m_underline->setIcon(letterIcon(QStringLiteral("U"), underline));
    m_underline->setCheckable(true);

    QAction *colour = addToggle(QStringLiteral("FormatColour"), QStringLiteral("Text colour"), QKeySequence(),
                                [this](bool) {
                                    const QColor c = QColorDialog::getColor(m_editor->textColor(), this);
                                    // The dialog returns an invalid colour when cancelled, and
                                    // then nothing changes.
                                    if (!c.isValid())
                                        return;
                                    QTextCharFormat f;
                                    f.setForeground(c);
                                    mergeFormat(f);
                                });
    // The colour action shows a bold "A", drawn with the bold font built for the bold button.
    colour->setIcon(letterIcon(QStringLiteral("A"), bold));
    m_bar->addSeparator();

    const struct
    {
        const char *name;
        const char *hint;
        Qt::Alignment alignment;
        QKeySequence keys;
    } alignments[] = {
        {"AlignLeft", "Align left", Qt::AlignLeft, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"AlignCenter", "Centre", Qt::AlignHCenter, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"AlignRight", "Align right", Qt::AlignRight, QKeySequence(Qt::CTRL | Qt::Key_R)},
    };
    for (const auto &a : alignments) {
        QAction *action = addToggle(QLatin1String(a.name), QLatin1String(a.hint), a.keys,
                                    [this, alignment = a.alignment](bool) {
                                        m_editor->setAlignment(alignment);
                                    });
        action->setIcon(linesIcon(a.alignment));
    }
    QAction *bullets = addToggle(QStringLiteral("FormatBullets"), QStringLiteral("Bullets"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), [this](bool) {
                                     QTextCursor cursor = m_editor->textCursor();
                                     // A block already in a list leaves it. Its format is replaced
                                     // with a plain one of indent 0, so it does not stay indented
                                     // where the list was.
                                     if (QTextList *list = cursor.currentList()) {
                                         QTextBlockFormat plain;
                                         plain.setIndent(0);
                                         list->remove(cursor.block());
                                         cursor.setBlockFormat(plain);
                                     } else {
                                         // Otherwise the current block, or the blocks of the
                                         // selection, become a disc-bulleted list.
                                         cursor.createList(QTextListFormat::ListDisc);
                                     }
                                 });
    bullets->setIcon(linesIcon(Qt::AlignLeft, true));
    // Every widget the bar shows for an action, including the font and size lists, ends up with no
    // focus policy, so clicking it does not take the focus from the text. Each is named for
    // accessibility by its action's tooltip.
    for (QAction *a : m_bar->actions())
        if (QWidget *w = m_bar->widgetForAction(a)) {
            w->setFocusPolicy(Qt::NoFocus);
            w->setAccessibleName(a->toolTip());
        }
}

void DBRichEdit::mergeFormat(const QTextCharFormat &format)
{
    // While the field cannot be changed, the bar does nothing, even through a shortcut.
    if (!m_link->canModify())
        return;
    // A selection takes the format; without one only what is typed next
    // does, so that turning bold off at the end of a word leaves the word
    // as it was.
    m_editor->mergeCurrentCharFormat(format);
    // The focus returns to the text after a click on the bar or a colour dialog, so typing goes on
    // where it was.
    m_editor->setFocus();
}

void DBRichEdit::followCursor()
{
    const QTextCharFormat f = m_editor->currentCharFormat();
    // Any weight from bold upward counts as bold, so heavier text also shows the button checked.
    m_bold->setChecked(f.fontWeight() >= QFont::Bold);
    m_italic->setChecked(f.fontItalic());
    m_underline->setChecked(f.fontUnderline());
    // Text without a font or size of its own is in the editor's font: the
    // bar shows that, not whatever its lists happen to start with.
    const QStringList families = f.fontFamilies().toStringList();
    m_font->setCurrentFont(QFont(families.isEmpty() ? m_editor->document()->defaultFont().family() : families.first()));
    // A size given in pixels, or none at all, reads as 0 or less here; the size list then keeps
    // its last text.
    const qreal points = f.fontPointSize() > 0 ? f.fontPointSize() : m_editor->document()->defaultFont().pointSizeF();
    if (points > 0)
        m_size->setEditText(QString::number(points));
}

void DBRichEdit::showValue()
{
    data::Field *f = m_link->field();
    // m_loading is raised before both reading and clearing, so the textChanged these cause is not
    // taken as typing.
    m_loading = true;
    if (f && m_link->hasRecord()) {
        // The same stored text shown again untouched (another field of the
        // record was saved, say) is left as it is: decoding and laying it
        // out anew costs more than the save, and the reader keeps his place.
        const QByteArray stored = f->asBytes();
        // The value is read again when nothing is shown yet, when the bytes differ, or when the
        // document has unsaved changes, so that edits that were not stored are replaced by the
        // stored value.
        if (!m_shown || *m_shown != stored || m_editor->document()->isModified()) {
            richtext::read(stored, *m_editor->document());
            m_shown = stored;
        }
    } else {
        m_editor->clear();
        m_shown.reset();
    }
    m_loading = false;
    const bool editable = m_link->canModify();
    m_editor->setReadOnly(!editable);
    // The bar follows the editor's read-only state, so formatting cannot be changed where text
    // cannot.
    m_bar->setEnabled(editable);
}

void DBRichEdit::changed()
{
    // If the link refuses the keystroke, the stored text is shown again.
    if (!m_loading && !m_link->typed())
        showValue();
}

bool DBRichEdit::commit()
{
    if (!m_link->isDirty())
        return true;
    // An empty document, or one that writes to no bytes, stores null.
    const QByteArray stored =
        m_editor->document()->isEmpty() ? QByteArray() : richtext::write(*m_editor->document());
    return m_link->commitTyped(stored.isEmpty() ? QVariant() : QVariant(stored));
}

} // namespace corvadel::controls
