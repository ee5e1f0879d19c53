/*
 * Keeps a drop-down and a key field of the main dataset in step, with the items read from a list
 * dataset. Each item holds the list's key under KeyRole and its list row under RowRole. rebuild
 * refills the items whenever the list dataset signals a change, showValue selects the item whose
 * key equals the field's value, and choose writes the picked key back after moving the list to
 * that item's row. On each record change moveListToRecord runs before showValue, so a list that
 * follows this one is already positioned when the value is shown.
 */
#include "controls/DBLookupComboBox.h"

#include "controls/ErrorReporting.h"

#include <QScopedValueRollback>

namespace corvadel::controls {

namespace {
// addItem stores its user data under Qt::UserRole, so the key passed to addItem in rebuild is what
// KeyRole reads back.
constexpr int KeyRole = Qt::UserRole;
// The list row an item came from. The blank item has none and the item showValue appends for an
// unlisted key holds -1, so listRowOf gives -1 for both.
constexpr int RowRole = Qt::UserRole + 1;
} // namespace

DBLookupComboBox::DBLookupComboBox(data::DataSource *source, const QString &keyField, data::DataSource *list,
                                   const QString &listKeyField, const QString &listField, Options options,
                                   QWidget *parent)
    : QComboBox(parent), m_link(new FieldLink(source, keyField, this)), m_list(list), m_listKey(listKeyField),
      m_listField(listField), m_options(std::move(options))
{
    setObjectName(QStringLiteral("DBLookupComboBox") + keyField);
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
    connect(m_link, &FieldLink::recordChanged, this, [this] {
        moveListToRecord();
        showValue();
    });
    connect(m_link, &FieldLink::valueChanged, this, &DBLookupComboBox::showValue);
    // Enablement depends on the dataset state here, so showValue must run again on every state
    // change to re-evaluate it.
    if (m_options.onlyWhileInserting)
        connect(m_link, &FieldLink::stateChanged, this, &DBLookupComboBox::showValue);
    if (m_list) {
        connect(m_list, &data::DataSource::rowsReset, this, &DBLookupComboBox::rebuild);
        connect(m_list, &data::DataSource::rowsAppended, this, &DBLookupComboBox::rebuild);
        connect(m_list, &data::DataSource::rowChanged, this, &DBLookupComboBox::rebuild);
        connect(m_list, &data::DataSource::rowRemoved, this, &DBLookupComboBox::rebuild);
        connect(m_list, &data::DataSource::dataSetChanged, this, &DBLookupComboBox::rebuild);
    }
    // The record shown when the window opens counts too: a person list that
    // follows this one must offer the people of the record's role from the
    // start, not those of wherever the list last stood.
    moveListToRecord();
    rebuild();
}

void DBLookupComboBox::moveListToRecord()
{
    if (!m_options.moveListWithRecord || !m_link->hasRecord())
        return;
    data::Dataset *ds = m_list ? m_list->dataSet() : nullptr;
    if (!ds || !ds->isOpen())
        return;
    const QVariant key = m_link->value();
    // A null key has nothing to find, so the list stays where it is.
    if (!key.isNull())
        runAction(this, [&] { ds->locate(m_listKey, key); });
}

void DBLookupComboBox::rebuild()
{
    // A call that arrives while a refill runs, from a signal raised during it, is ignored.
    if (m_rebuilding)
        return;
    const QScopedValueRollback guard(m_rebuilding, true);
    // Signals are blocked so that clearing and refilling report no selection changes; showValue
    // picks the current item afterwards.
    const bool blocked = blockSignals(true);
    clear();
    if (m_options.allowEmpty)
        addItem(QString(), QVariant());
    data::Dataset *ds = m_list ? m_list->dataSet() : nullptr;
    data::Field *key = ds ? ds->findField(m_listKey) : nullptr;
    data::Field *text = ds ? ds->findField(m_listField) : nullptr;
    // Without an open list or either named column, only the blank item remains, and only when
    // allowEmpty is set.
    if (ds && ds->isOpen() && key && text) {
        // The pick lists are short and read whole when they open.
        for (int row = 0; row < ds->recordCount(); ++row) {
            addItem(ds->displayText(row, text), ds->value(row, key));
            setItemData(count() - 1, row, RowRole);
        }
    }
    blockSignals(blocked);
    showValue();
}

void DBLookupComboBox::showValue()
{
    const bool blocked = blockSignals(true);
    // Drop a stand-in item added for a value the list does not hold.
    for (int i = count() - 1; i >= 0 && itemData(i, RowRole).toInt() < 0; --i)
        removeItem(i);
    const QVariant value = m_link->hasRecord() ? m_link->value() : QVariant();
    int index = -1;
    if (value.isNull()) {
        // A null value selects the blank item when there is one, and nothing (index -1) otherwise.
        index = m_options.allowEmpty ? 0 : -1;
    } else {
        for (int i = 0; i < count(); ++i)
            if (!itemData(i, KeyRole).isNull() && itemData(i, KeyRole) == value) {
                index = i;
                break;
            }
        // A key the list does not hold is shown with the text of shownField from the main dataset,
        // appended with row -1. Without that field, nothing is selected.
        if (index < 0 && !m_options.shownField.isEmpty()) {
            if (data::Dataset *main = m_link->dataSet())
                if (data::Field *shown = main->findField(m_options.shownField)) {
                    addItem(shown->displayText(), value);
                    setItemData(count() - 1, -1, RowRole);
                    index = count() - 1;
                }
        }
    }
    setCurrentIndex(index);
    blockSignals(blocked);
    const data::Dataset *ds = m_link->dataSet();
    // With onlyWhileInserting set, a record in edit state leaves the box disabled, and one in
    // insert state enables it if the link allows changes.
    setEnabled(m_link->canModify()
               && (!m_options.onlyWhileInserting || (ds && ds->state() == data::DataSetState::Insert)));
}

int DBLookupComboBox::listRowOf(int index) const
{
    const QVariant row = itemData(index, RowRole);
    return row.isValid() ? row.toInt() : -1;
}

void DBLookupComboBox::choose(int index)
{
    const QVariant key = index >= 0 ? itemData(index, KeyRole) : QVariant();
    const QVariant before = m_link->value();
    // Choosing the current non-null key again changes nothing and starts no edit.
    if (key == before && !key.isNull()) {
        return;
    }
    data::Dataset *list = m_list ? m_list->dataSet() : nullptr;
    const int row = listRowOf(index);
    // Each step runs only if the one before succeeded: edit state, then moving the list to the
    // item's row (skipped for the blank or appended item), then writing the key.
    bool ok = m_link->startEdit();
    if (ok && list && row >= 0)
        ok = runAction(this, [&] { list->moveTo(row); });
    if (ok)
        ok = m_link->write(key);
    if (ok && key != before) {
        data::Dataset *main = m_link->dataSet();
        for (const QString &name : m_options.clears)
            if (data::Field *f = main ? main->findField(name) : nullptr)
                ok = runAction(this, [f] { f->clear(); }) && ok;
    }
    if (!ok)
        showValue();
}

} // namespace corvadel::controls
