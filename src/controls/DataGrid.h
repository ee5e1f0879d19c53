#pragma once

#include "controls/DatasetTableModel.h"
#include "controls/FieldLink.h"
#include "controls/GridDelegate.h"

#include <QTableView>

namespace corvadel::controls {

// The selected row or node of the view stays highlighted as brightly when the
// view loses the focus.
void keepSelectionVisibleWithoutFocus(QAbstractItemView *view);

// A column's width in average characters: the field's display width, or
// one that suits its type and length when none is declared.
int defaultWidthInCharacters(const data::FieldDef &def);

// A grid over a dataset. The dataset's current row and the view's current
// row follow each other both ways; the grid never reads rows the view does
// not need (no sizing to contents over all rows).
class DataGrid : public QTableView, public DataControl
{
    Q_OBJECT

public:
    explicit DataGrid(data::DataSource *source, QWidget *parent = nullptr);

    DatasetTableModel *tableModel() const { return m_model; }
    void setColumns(const QList<GridColumn> &columns);
    // Column widths from the fields' display widths, in characters.
    void applyDisplayWidths();
    // Read-only grids ignore the delete-row keystroke; an editable one asks
    // "Delete record?" and deletes the current row through the dataset.
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    void setWholeRowSelection(bool on);

    // --- in-place editing (detail grids) ----------------------------------
    // Cells of writable fields are typed into; the value is written through
    // the dataset, which enters edit state on the first change.
    void setEditable(bool editable);
    bool isEditable() const { return m_model->isEditable(); }
    // An ellipsis button in the column's current cell; pressing it (or
    // Ctrl+Enter in the cell) puts the dataset into edit state and reports
    // the column's index. A column without typing is read-only text.
    void setCellButton(int column, bool allowTyping = false);
    // A fixed list to choose the cell's text from; with `allowTyping`, other
    // text may be typed into the cell too.
    void setPickList(int column, const QStringList &items, bool allowTyping = false);
    GridDelegate *delegate() const { return m_delegate; }

    // Writes the text of an open cell editor into the dataset.
    bool commit() override;

    // Used by the delegate: writes a cell's new value into the dataset.
    bool writeCell(const QModelIndex &index, const QVariant &value);
    void pressCellButton(int column);
    // Posts the dataset if it is being edited; what leaving the grid does.
    bool postPending();

signals:
    void recordDoubleClicked();
    // The cell button of the column was pressed (the dataset is in edit).
    void cellButtonClicked(int column);
    // The focus came into the grid from outside, or left it.
    void entered();
    void left();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void followDataSet();
    void focusLeaving(Qt::FocusReason reason);
    data::Dataset *dataSet() const;

    DatasetTableModel *m_model;
    QList<GridColumn> m_widthsFor;   // the columns the widths were set for
    GridDelegate *m_delegate = nullptr;
    bool m_allowDelete = false;
    bool m_inside = false;     // whether the focus is in the grid or its cell editor
    bool m_syncing = false;
};

} // namespace corvadel::controls
