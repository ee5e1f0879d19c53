/*
 * Shows a DataSource's dataset in a table and keeps the table's current row and the dataset's
 * current row in step, in both directions. m_syncing stops the two directions from feeding each
 * other. The model supplies rows and columns; the delegate draws pick lists and cell buttons.
 * Focus is tracked through m_inside: the first focus inside emits entered, and leaving the grid
 * and its cell editors posts any pending row, then emits left. Cell editors get this grid as an
 * event filter when opened, so Enter and leaving write the typed text before anything else
 * happens.
 */
#include "controls/DataGrid.h"

#include "controls/ErrorReporting.h"
#include "data/DataSource.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QFocusEvent>

#include <algorithm>

namespace corvadel::controls {

DataGrid::DataGrid(data::DataSource *source, QWidget *parent)
    : QTableView(parent), m_model(new DatasetTableModel(source, this)), m_delegate(new GridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // The grid starts read-only; setEditable turns on edit triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setWholeRowSelection(true);
    // Rows have a fixed height of the font's line height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 14 pixels leaves room only for the row marker, no row numbers.
    verticalHeader()->setFixedWidth(14);   // the row indicator
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(true);
    // Titles stay as they are whatever row is selected: a bold title would
    // no longer fit the width worked out for it.
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    keepSelectionVisibleWithoutFocus(this);
    if (source)
        connect(source, &data::DataSource::currentRowChanged, this, &DataGrid::followDataSet);
    // A column change resets widths; a reset for a new master record with the same columns keeps
    // the widths already set.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A detail grid is reset at every move of its master: widths set by
        // the window that shows the grid must survive that, so only a change
        // of the columns themselves sets them anew.
        if (m_model->columns() != m_widthsFor)
            applyDisplayWidths();
        followDataSet();
    });
    applyDisplayWidths();
    followDataSet();
}

void keepSelectionVisibleWithoutFocus(QAbstractItemView *view)
{
    QPalette palette = view->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    view->setPalette(palette);
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
}

void DataGrid::setWholeRowSelection(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Both modes allow one selection at a time; only its shape changes.
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int defaultWidthInCharacters(const data::FieldDef &def)
{
    if (def.displayWidth > 0)
        return def.displayWidth;
    // Without a declared width a column is as wide as its values usually
    // are: a text as its maximum length, up to a point.
    switch (def.type) {
    // A text column is as wide as its declared size, kept between 4 and 30 characters: a size of
    // 50 gives 30, and sizes of 2 or 0 give 4.
    case data::FieldType::String: return std::clamp(def.size, 4, 30);
    case data::FieldType::Integer: return 8;
    case data::FieldType::Date: return 12;
    case data::FieldType::Time: return 9;
    case data::FieldType::Float:
    case data::FieldType::Currency: return 12;
    case data::FieldType::Blob: return 14;
    }
    // The width for any type not listed above.
    return 14;
}

void DataGrid::applyDisplayWidths()
{
    // Remembered so that the modelReset handler can tell whether the columns have changed.
    m_widthsFor = m_model->columns();
    const int charWidth = fontMetrics().averageCharWidth();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const data::Field *f = m_model->fieldAt(c);
        const int chars = f ? defaultWidthInCharacters(f->def()) : 14;
        const QString title = m_model->headerData(c, Qt::Horizontal).toString();
        // The larger of the data width and the title plus 12, plus 8 pixels. With an average
        // character width of 7, an Integer column needs 56; a title 50 wide needs 62, so the
        // column is 62 + 8 = 70.
        setColumnWidth(c, std::max(chars * charWidth, fontMetrics().horizontalAdvance(title) + 12) + 8);
    }
}

void DataGrid::followDataSet()
{
    data::Dataset *ds = m_model->dataSource() ? m_model->dataSource()->dataSet() : nullptr;
    // m_syncing set means this move came from the grid itself, and the dataset already stands on
    // the grid's row.
    if (!ds || m_syncing)
        return;
    const int row = ds->currentRow();
    m_syncing = true;
    if (row < 0 || row >= m_model->rowCount()) {
        // No current dataset row, or one the model does not have, leaves no row selected.
        selectionModel()->clearSelection();
    } else {
        const int column = std::max(currentIndex().column(), 0);
        // The current column is kept and clamped to the columns there are: -1 becomes 0, a column
        // past the end becomes the last, and no columns give 0.
        const QModelIndex target = m_model->index(row, std::min(column, std::max(m_model->columnCount() - 1, 0)));
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                       | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                                                            : QItemSelectionModel::NoUpdate));
        scrollTo(target);
    }
    m_syncing = false;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    data::Dataset *ds = m_model->dataSource() ? m_model->dataSource()->dataSet() : nullptr;
    if (!ds || ds->currentRow() == current.row())
        return;
    m_syncing = true;
    // A click or key that moves the grid moves the dataset too. If that fails, followDataSet puts
    // the grid back on the dataset's row.
    const bool moved = runAction(this, [&] { ds->moveTo(current.row()); });
    m_syncing = false;
    if (!moved)
        followDataSet();
}

data::Dataset *DataGrid::dataSet() const
{
    return m_model->dataSource() ? m_model->dataSource()->dataSet() : nullptr;
}

void DataGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
    // An editable grid selects single cells so that one can be edited; a read-only grid selects
    // whole rows.
    setWholeRowSelection(!editable);
    // Once deletion is allowed it stays allowed, even if the grid is made read-only again.
    m_allowDelete = m_allowDelete || editable;
}

void DataGrid::setCellButton(int column, bool allowTyping)
{
    m_delegate->setCellButton(column, true);
    // Without typing, the column can only be changed through its button's action.
    m_model->setColumnReadOnly(column, !allowTyping);
}

void DataGrid::setPickList(int column, const QStringList &items, bool allowTyping)
{
    m_delegate->setPickList(column, items, allowTyping);
}

bool DataGrid::writeCell(const QModelIndex &index, const QVariant &value)
{
    data::Dataset *ds = dataSet();
    data::Field *field = m_model->fieldAt(index.column());
    if (!ds || !field)
        return false;
    // Moving, entering edit state and setting the value run as one action, so a failure at any
    // step stops the rest.
    return runAction(this, [&] {
        if (ds->currentRow() != index.row())
            ds->moveTo(index.row());
        if (!ds->isEditing())
            ds->edit();
        field->setValue(value);
    });
}

void DataGrid::pressCellButton(int column)
{
    data::Dataset *ds = dataSet();
    if (!ds || !ds->isOpen() || ds->isReadOnly() || !m_delegate->hasCellButton(column))
        return;
    // Edit state first, then the column's action.
    if (!runAction(this, [ds] {
            if (!ds->isEditing())
                ds->edit();
        }))
        return;
    emit cellButtonClicked(column);
    // The row is repainted to show what the action wrote.
    viewport()->update();
}

bool DataGrid::commit()
{
    if (state() != QAbstractItemView::EditingState)
        return true;
    QWidget *editor = QApplication::focusWidget();
    // Only an editor inside the grid, the focused one, is written. The call gives true even when
    // there is nothing to write.
    if (editor && editor != this && isAncestorOf(editor))
        commitData(editor);
    return true;
}

bool DataGrid::postPending()
{
    data::Dataset *ds = dataSet();
    // Nothing pending counts as success.
    if (!ds || !ds->isEditing())
        return true;
    return runAction(this, [ds] { ds->post(); });
}

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened)
        if (QWidget *editor = indexWidget(index) ? indexWidget(index) : QApplication::focusWidget();
            editor && editor != this && isAncestorOf(editor))
            editor->installEventFilter(this);
    return opened;
}

void DataGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // entered fires once per stay: focus moving between the grid and its editors does not emit it
    // again until left has fired.
    if (!m_inside) {
        m_inside = true;
        emit entered();
    }
}

void DataGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    focusLeaving(event->reason());
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the cell editor after the delegate's filter, so this one
    // sees the editor's events first. The delegate would write the text on
    // a later turn of the event loop for Enter, and only after this filter
    // when the focus leaves: here the text is written and the editor closed
    // first, so Enter leaves the typed value in the row and leaving the grid
    // posts the row with it, never without it.
    auto *editor = qobject_cast<QWidget *>(watched);
    if (!editor || editor == this || !isAncestorOf(editor))
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the keypad is taken too; any other modifier, Ctrl for the cell button for
        // instance, passes on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & ~Qt::KeypadModifier)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        // The focus moving to a part of the editor itself, such as its pop-up list, keeps the
        // editor open.
        const bool staysInEditor = next && (next == editor || editor->isAncestorOf(next));
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !staysInEditor) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        // The focus may go from the editor straight out of the grid, so the leaving check runs
        // here as well as in focusOutEvent.
        focusLeaving(reason);
        // Returning false lets the editor handle its own focus-out too.
        return false;
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::focusLeaving(Qt::FocusReason reason)
{
    // Another window on top (a lookup opened from a cell button, a message)
    // or a pop-up list does not leave the grid.
    if (!m_inside || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    QWidget *next = QApplication::focusWidget();
    // Focus moving to the grid itself or to one of its editors does not leave the grid.
    if (next && (next == this || isAncestorOf(next)))
        return;
    // Leaving posts the detail row before the next control has the focus.
    m_inside = false;
    postPending();
    emit left();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if (isEditable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() & Qt::ControlModifier && m_delegate->hasCellButton(currentIndex().column())) {
        event->accept();
        pressCellButton(currentIndex().column());
        return;
    }
    // Insert, with no modifiers, inserts a record; the dataset decides where.
    if (isEditable() && event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (data::Dataset *ds = dataSet())
            runAction(this, [ds] { ds->insert(); });
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        event->accept();
        if (!m_allowDelete)
            return;
        data::Dataset *ds = m_model->dataSource() ? m_model->dataSource()->dataSet() : nullptr;
        // An empty dataset has no record to delete, so no question is asked.
        if (!ds || ds->isEmpty())
            return;
        QMessageBox box(QMessageBox::Question, applicationTitle(), tr("Delete record?"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("DeleteRecordQuestion"));
        // The record is deleted only after the user confirms with Ok.
        if (box.exec() == QMessageBox::Ok)
            runAction(this, [ds] { ds->deleteRecord(); });
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Emitted after the base handler, which in an editable grid may already have opened a cell
    // editor.
    emit recordDoubleClicked();
}

} // namespace corvadel::controls
