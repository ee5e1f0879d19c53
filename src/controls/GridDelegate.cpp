/*
 * Edits a DataGrid's cells through the fields of its table model. Columns with a pick list get a
 * combo box; other columns get a frameless line edit. Changes are written back through
 * DataGrid::writeCell, and only when the text differs from what the cell already holds. Columns
 * with a cell button show an ellipsis on the current cell, and a left press on it goes to
 * DataGrid::pressCellButton.
 */
#include "controls/GridDelegate.h"

#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "controls/FieldText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace corvadel::controls {

// The grid is also the QObject parent, so the delegate is destroyed with it.
GridDelegate::GridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QRect GridDelegate::buttonRect(const QRect &cell) const
{
    // The button is square up to 18 pixels and flush with the cell's right edge. E.g. a cell with
    // right 99 and height 20 gives x 82 to 99.
    const int w = std::min(cell.height(), 18);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    data::Field *field = m_grid->tableModel()->fieldAt(index.column());
    // A column with no field behind it gets no editor, so the cell cannot be edited.
    if (!field)
        return nullptr;
    if (m_pickLists.contains(index.column())) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("PickList"));
        box->addItems(m_pickLists.value(index.column()));
        const bool typing = m_typedPickLists.contains(index.column());
        box->setEditable(typing);
        if (typing) {
            // NoInsert keeps typed text out of the item list. A String field's size limits the
            // typed length, as it does in the line edit.
            box->setInsertPolicy(QComboBox::NoInsert);
            if (field->type() == data::FieldType::String && field->def().size > 0)
                box->lineEdit()->setMaxLength(field->def().size);
        }
        // A choice is a finished edit.
        connect(box, &QComboBox::activated, this, [this, box] {
            // createEditor is const, so the captured this is const and must be cast before
            // emitting commitData.
            auto *self = const_cast<GridDelegate *>(this);
            emit self->commitData(box);
        });
        return box;
    }
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("CellEditor"));
    edit->setFrame(false);
    if (field->type() == data::FieldType::String && field->def().size > 0)
        edit->setMaxLength(field->def().size);
    Q_UNUSED(option);
    return edit;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    data::Field *field = m_grid->tableModel()->fieldAt(index.column());
    if (!field)
        return;
    const QVariant value = index.data(Qt::EditRole);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const QString text = value.toString();
        if (box->isEditable()) {
            // When the text is not an item the index becomes -1, and setEditText then puts the
            // text back.
            box->setCurrentIndex(box->findText(text));
            box->setEditText(text);
            return;
        }
        // A stored value missing from a fixed list is added, so the box shows it instead of an
        // empty selection.
        if (box->findText(text) < 0 && !text.isEmpty())
            box->addItem(text);
        box->setCurrentIndex(box->findText(text));
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(editText(field->def(), value));
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    data::Field *field = m_grid->tableModel()->fieldAt(index.column());
    if (!field)
        return;
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // A fixed list with nothing selected writes a null value rather than an empty string.
        const bool chosen = box->isEditable() || box->currentIndex() >= 0;
        const QString text = chosen ? box->currentText() : QString();
        // Opening the list and leaving it as it was is no edit.
        if (text == index.data(Qt::EditRole).toString())
            return;
        m_grid->writeCell(index, chosen ? QVariant(text) : QVariant());
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit || edit->text() == editText(field->def(), index.data(Qt::EditRole)))
        return;   // nothing typed: the record is not put into edit
    QVariant value;
    // Parsing runs inside runAction, and the cell is written only when runAction returns true.
    if (runAction(m_grid, [&] { value = parseEditText(field->def(), edit->text()); }))
        m_grid->writeCell(index, value);
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QRect r = option.rect;
    // The editor ends one pixel left of the button, so the button stays visible and clickable
    // while editing.
    if (m_buttons.contains(index.column()))
        r.setRight(buttonRect(r).left() - 1);
    editor->setGeometry(r);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!m_buttons.contains(index.column()) || m_grid->currentIndex() != index)
        return;
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("\u2026");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (m_buttons.contains(index.column()) && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // option.rect is the same cell rectangle that paint uses, so the hit area matches the
        // drawn button. Returning true keeps the base class from handling the press.
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            m_grid->setCurrentIndex(index);
            m_grid->pressCellButton(index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace corvadel::controls
