/*
 * Presents a dataset as a flat table model through a data source, counting only the rows the
 * dataset has already read. The source's signals keep it in step: resets, a swapped dataset and
 * layout changes rebuild the columns and row count, while appended, inserted, removed and changed
 * rows reach views one by one. The current row appears as a marker in the vertical header and
 * moves with each current-row change. Views pull further blocks through canFetchMore and
 * fetchMore; the new rows come back through the append signal, not from fetchMore itself.
 */
#include "controls/DatasetTableModel.h"

#include "data/DataSource.h"

namespace corvadel::controls {

using data::Alignment;

DatasetTableModel::DatasetTableModel(data::DataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    // A grid may be built before the dataset it names exists; it then stays
    // empty instead of failing.
    if (!source) {
        rebuild();
        return;
    }
    connect(source, &data::DataSource::rowsReset, this, &DatasetTableModel::rebuild);
    connect(source, &data::DataSource::dataSetChanged, this, &DatasetTableModel::rebuild);
    connect(source, &data::DataSource::layoutChanged, this, &DatasetTableModel::rebuild);
    // Only the count is used, since appended rows always follow the m_rows already reported: with
    // 50 rows shown and a count of 25, rows 50 to 74 are announced and m_rows becomes 75.
    connect(source, &data::DataSource::rowsAppended, this, [this](int, int count) {
        if (count <= 0)
            return;
        beginInsertRows({}, m_rows, m_rows + count - 1);
        m_rows += count;
        endInsertRows();
    });
    connect(source, &data::DataSource::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++m_rows;
        endInsertRows();
    });
    connect(source, &data::DataSource::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --m_rows;
        endRemoveRows();
    });
    // Every column from 0 to the last is repainted, so calculated columns follow the change too;
    // rows not yet read and a grid without columns are skipped.
    connect(source, &data::DataSource::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    connect(source, &data::DataSource::currentRowChanged, this, &DatasetTableModel::moveIndicator);
    // A field change carries no row, so it is taken to belong to the dataset's current row, which
    // is repainted across all columns.
    connect(source, &data::DataSource::fieldChanged, this, [this](data::Field *) {
        if (data::Dataset *ds = dataSet(); ds && ds->currentRow() >= 0 && ds->currentRow() < m_rows
            && !m_columns.isEmpty())
            emit dataChanged(index(ds->currentRow(), 0), index(ds->currentRow(), int(m_columns.size()) - 1));
    });
    rebuild();
}

data::Dataset *DatasetTableModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DatasetTableModel::setColumns(const QList<GridColumn> &columns)
{
    m_explicit = columns;
    rebuild();
}

void DatasetTableModel::rebuild()
{
    beginResetModel();
    // Explicit columns win; the visible fields fill in only when none were given, and each rebuild
    // recomputes them so a new dataset brings its own fields.
    m_columns = m_explicit;
    data::Dataset *ds = dataSet();
    if (m_columns.isEmpty() && ds) {
        for (data::Field *f : ds->fields())
            if (f->isVisible())
                m_columns.append({f->name(), {}});
    }
    // A closed or missing dataset shows no rows and no indicator, so the later bounds checks
    // against m_rows turn every row away.
    m_rows = ds && ds->isOpen() ? ds->recordCount() : 0;
    m_indicatorRow = ds && ds->isOpen() ? ds->currentRow() : -1;
    endResetModel();
}

void DatasetTableModel::moveIndicator()
{
    data::Dataset *ds = dataSet();
    const int row = ds && ds->isOpen() ? ds->currentRow() : -1;
    if (row == m_indicatorRow)
        return;
    const int previous = m_indicatorRow;
    m_indicatorRow = row;
    // The old and new marker rows are both repainted, skipping -1 and rows beyond m_rows: moving
    // from -1 to 3 repaints only row 3.
    for (int r : {previous, row})
        if (r >= 0 && r < m_rows)
            emit headerDataChanged(Qt::Vertical, r, r);
}

data::Field *DatasetTableModel::fieldAt(int column) const
{
    data::Dataset *ds = dataSet();
    // A filler column or a field name the dataset lacks yields null, which data() and flags()
    // treat as an empty, non-editable cell.
    if (!ds || column < 0 || column >= m_columns.size() || m_columns[column].field.isEmpty())
        return nullptr;
    return ds->findField(m_columns[column].field);
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    data::Field *field = fieldAt(index.column());
    data::Dataset *ds = dataSet();
    if (!field || !ds || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Display gives the formatted text, while the edit role hands the raw value to the cell
        // editor.
        return ds->displayText(index.row(), field);
    case Qt::EditRole:
        return ds->value(index.row(), field);
    case Qt::TextAlignmentRole:
        switch (field->def().alignment) {
        case Alignment::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Alignment::Center: return int(Qt::AlignCenter);
        case Alignment::Left: return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row indicator: a marker on the current row, nothing elsewhere
        // (no row numbers, which would only repeat the order).
        if (role == Qt::DisplayRole)
            return section == m_indicatorRow ? QStringLiteral("\u25B8") : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    // Only horizontal display text is supplied here; every other role goes to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (!m_columns[section].title.isEmpty())
        return m_columns[section].title;
    data::Field *field = fieldAt(section);
    return field ? field->displayLabel() : QString();
}

void DatasetTableModel::setColumnReadOnly(int column, bool readOnly)
{
    if (readOnly)
        m_readOnlyColumns.insert(column);
    else
        m_readOnlyColumns.remove(column);
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    data::Field *field = fieldAt(index.column());
    data::Dataset *ds = dataSet();
    // A cell is editable only when the grid allows editing, dataset and field are both writable
    // and the column is not kept read-only.
    if (m_editable && field && ds && !ds->isReadOnly() && !field->isReadOnly()
        && !m_readOnlyColumns.contains(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetTableModel::canFetchMore(const QModelIndex &parent) const
{
    data::Dataset *ds = dataSet();
    return !parent.isValid() && ds && ds->isOpen() && ds->canFetchMore();
}

void DatasetTableModel::fetchMore(const QModelIndex &parent)
{
    if (data::Dataset *ds = dataSet(); ds && !parent.isValid())
        ds->fetchMore();   // the appended rows arrive through rowsAppended
}

} // namespace corvadel::controls
