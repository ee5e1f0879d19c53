/*
 * Adapts a dataset to the report engine's record source. Each call first checks that the dataset
 * still exists and is open; otherwise it answers as an empty source, with count 0, row -1 and no
 * value. Values are read by row and field name, and blobs are fetched through their own call.
 * followMaster holds the only state. It re-runs the dataset's select with parameters taken from a
 * master row, and keeps the user's current record before the first such re-run. After the re-run
 * for the master's current row, it finds that record again and moves back to it.
 */
#include "reports/DatasetRecordSource.h"

#include "data/Dataset.h"
#include "data/Errors.h"

namespace corvadel::reports {

// Held through a QPointer, so a dataset destroyed while the source lives reads as null, and every
// method then answers as on a closed dataset.
DatasetRecordSource::DatasetRecordSource(data::Dataset &dataSet) : m_dataSet(&dataSet) {}

void DatasetRecordSource::open()
{
    if (m_dataSet)
        m_dataSet->open();
}

void DatasetRecordSource::close()
{
    if (m_dataSet)
        m_dataSet->close();
}

bool DatasetRecordSource::isOpen() const
{
    return m_dataSet && m_dataSet->isOpen();
}

int DatasetRecordSource::count() const
{
    return isOpen() ? m_dataSet->recordCount() : 0;
}

bool DatasetRecordSource::fetchMore()
{
    // True only when a further batch actually added rows; the key search in followMaster stops on
    // false.
    return isOpen() && m_dataSet->canFetchMore() && m_dataSet->fetchMore() > 0;
}

int DatasetRecordSource::currentRow() const
{
    return isOpen() ? m_dataSet->currentRow() : -1;
}

std::optional<QVariant> DatasetRecordSource::value(int row, const QString &field) const
{
    // Out-of-range rows and unknown fields give no value at all, which the caller can tell apart
    // from a null field's empty QVariant.
    if (!isOpen() || row < 0 || row >= m_dataSet->recordCount())
        return std::nullopt;
    const data::Field *f = m_dataSet->findField(field);
    if (!f)
        return std::nullopt;
    try {
        if (f->type() == data::FieldType::Blob) {
            const QByteArray bytes = m_dataSet->blobContent(row, f);
            // A null byte array stands for a null blob and becomes an empty QVariant; an empty but
            // non-null array stays a value.
            return bytes.isNull() ? QVariant() : QVariant(bytes);
        }
        return m_dataSet->value(row, f);
    } catch (const std::exception &) {
        return std::nullopt;   // a value that cannot be read prints as such
    }
}

QString DatasetRecordSource::displayText(int row, const QString &field) const
{
    const data::Field *f = isOpen() ? m_dataSet->findField(field) : nullptr;
    // When the dataset is closed, f stays null, so recordCount is never reached without an open
    // dataset.
    if (!f || row < 0 || row >= m_dataSet->recordCount())
        return {};
    return m_dataSet->displayText(row, f);
}

void DatasetRecordSource::followMaster(const RecordSource &master, int masterRow)
{
    // Only a detail dataset, one with a master, follows; for any other the call does nothing.
    if (!isOpen() || !m_dataSet->master())
        return;
    // Following the master's current record needs nothing while the dataset
    // still holds that record's children: a re-read would post or drop the
    // user's pending edit of a child row.
    if (masterRow == master.currentRow() && !m_followingOther) {
        m_userRecord.reset();
        return;
    }
    // A requery would post or drop the pending edit, so an edit in progress stops the print with
    // an error instead.
    if (m_dataSet->isEditing())
        throw data::DataSetError(QStringLiteral(
            "%1 has a change that is not saved yet; save or cancel it before printing this sheet.")
                                     .arg(m_dataSet->objectName()));
    // The user's record is told by its whole-number fields: its key is among
    // them (one column or several), and together they are unique.
    if (!m_userRecord) {
        // Taken once, on the first move away from the user's master record, and reused for later
        // masters. With no current row the list stays empty and no record is restored.
        m_userRecord.emplace();
        if (m_dataSet->currentRow() >= 0)
            for (data::Field *f : m_dataSet->fields())
                if (f->kind() == data::FieldKind::Data && f->type() == data::FieldType::Integer)
                    m_userRecord->push_back({f, f->value()});
    }
    // The select's parameters are read by name from the master row; a value the master cannot give
    // binds as null.
    m_dataSet->requery([&](const QString &name) { return master.value(masterRow, name).value_or(QVariant()); });
    // E.g. masters at rows 0, 1, 2 while the user sits on row 1: row 0 sets the flag, row 1 clears
    // it and restores the record, and row 2 sets it again and captures anew.
    m_followingOther = masterRow != master.currentRow();
    if (m_followingOther)
        return;
    const std::vector<std::pair<data::Field *, QVariant>> wanted = *m_userRecord;
    // Cleared before the search, so the next move away captures afresh even if no row matches.
    m_userRecord.reset();
    if (wanted.empty())
        return;
    // Further batches are fetched as the end is reached, so a record past the first fetch is still
    // found; with no match the dataset stays where the requery left it.
    for (int row = 0; row < m_dataSet->recordCount() || fetchMore(); ++row) {
        bool same = true;
        for (const auto &[field, value] : wanted)
            same = same && m_dataSet->value(row, field) == value;
        if (same) {
            m_dataSet->moveTo(row);
            return;
        }
    }
}

} // namespace corvadel::reports
