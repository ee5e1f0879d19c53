#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>

namespace corvadel::controls {

class DataGrid;

// How an editable grid's cells are edited: a text field sized to the field,
// a fixed pick list, or an ellipsis button drawn at the right of the current
// cell that hands the column to the grid's owner.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridDelegate(DataGrid *grid);

    void setCellButton(int column, bool on)
    {
        if (on)
            m_buttons.insert(column);
        else
            m_buttons.remove(column);
    }
    bool hasCellButton(int column) const { return m_buttons.contains(column); }
    // A pick list that allows typing also takes text that is not one of its
    // items.
    void setPickList(int column, const QStringList &items, bool allowTyping = false)
    {
        m_pickLists[column] = items;
        if (allowTyping)
            m_typedPickLists.insert(column);
        else
            m_typedPickLists.remove(column);
    }
    QStringList pickList(int column) const { return m_pickLists.value(column); }
    // Where the button of a cell is drawn.
    QRect buttonRect(const QRect &cell) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    DataGrid *m_grid;
    QSet<int> m_buttons;
    QMap<int, QStringList> m_pickLists;
    QSet<int> m_typedPickLists;
};

} // namespace corvadel::controls
