/*
 * Holds the rows of one query in packed form and lets a cursor move over them, edit one row at a
 * time in a buffer and write it back through separate insert, modify, delete and refresh
 * statements. Rows are fetched in blocks from an open select cursor and decoded only when read,
 * through a small cache keyed by the packed row. Editing starts with edit or insert and ends with
 * post or cancel. Moving off a row first settles the pending edits of open details, then posts or
 * cancels this dataset's own edit. Server errors raised inside guarded operations pass through a
 * connection-loss callback before being rethrown. Datasets that follow a master data source run
 * their select again when the master's row or parameter fields change.
 */
#include "data/Dataset.h"

#include "data/DataSource.h"
#include "data/DisplayFormat.h"
#include "data/Errors.h"
#include "data/fb/Attachment.h"
#include "data/fb/Blob.h"
#include "data/fb/Error.h"
#include "data/fb/NamedParameters.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDate>

#include <algorithm>

namespace corvadel::data {

namespace {

// Most decoded rows kept in m_cache; once it holds this many, the whole cache is emptied rather
// than single entries being evicted.
constexpr std::size_t CacheLimit = 512;

// Null, invalid and empty-string values all count as empty. This decides both what a stored empty
// looks like and whether a required field has a value.
bool isEmptyValue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// Converts what a control or rule assigns into the field's own type, so that
// every stored value of a field has one representation.
QVariant coerce(const FieldDef &def, const QVariant &v)
{
    // Any empty input is stored as an invalid QVariant whatever the field type, so an empty string
    // given to an integer field clears it instead of failing.
    if (isEmptyValue(v))
        return {};
    switch (def.type) {
    case FieldType::Integer: {
        bool ok = false;
        // With the ok flag, "12" gives 12, while "12.5" or "abc" fail and raise DataSetError
        // quoting the text.
        const int i = v.toInt(&ok);
        if (!ok)
            throw DataSetError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return i;
    }
    case FieldType::Float:
    // Currency is held as a double here, the same as Float.
    case FieldType::Currency: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw DataSetError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    case FieldType::Date:
        // A date-time keeps only its date, so a date field never carries a time part.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        return v.toDate();
    case FieldType::Time:
        return v.toTime();
    case FieldType::Blob:
        // Text given to a blob field is stored as its UTF-8 bytes; any other value, such as a
        // QByteArray, is kept unchanged.
        if (v.typeId() == QMetaType::QString)
            return v.toString().toUtf8();
        return v;
    case FieldType::String:
        return v.toString();
    }
    // Reached only for a type value the switch does not list; the input is returned unconverted.
    return v;
}

} // namespace

// Readable names for the states; a value outside the enumeration gives an empty string.
QString stateName(DataSetState state)
{
    switch (state) {
    case DataSetState::Inactive: return QStringLiteral("Inactive");
    case DataSetState::Browse: return QStringLiteral("Browse");
    case DataSetState::Edit: return QStringLiteral("Edit");
    case DataSetState::Insert: return QStringLiteral("Insert");
    case DataSetState::Calculate: return QStringLiteral("Calculate");
    }
    return {};
}

// Runs an operation. When a server error reports a lost connection and a callback is installed,
// the callback is called before the error is rethrown. If the callback throws, its exception
// replaces the original error. Every other error passes through untouched.
template <class Operation>
void Dataset::guarded(Operation &&operation)
{
    try {
        operation();
    } catch (const fb::Error &error) {
        if (!m_connectionLoss || !error.isConnectionLoss())
            throw;
        m_connectionLoss(error);
        throw;
    }
}

// The attachment and transaction are kept by pointer, so both must outlive the dataset. The object
// name serves as the dataset's name in error messages and in findChild lookups for lookup fields.
Dataset::Dataset(const QString &name, fb::Attachment &attachment, fb::Transaction &transaction,
                 QObject *parent)
    : QObject(parent), m_attachment(&attachment), m_transaction(&transaction)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

// --- definition -------------------------------------------------------------

void Dataset::setFields(const std::vector<FieldDef> &defs)
{
    // Every field is replaced, and Field objects from an earlier call are destroyed. The display
    // order m_order starts in declared order. m_columnOfField is reset to -1 (no column) until
    // prepareSelect maps the fields.
    m_fields.clear();
    m_order.clear();
    for (const FieldDef &def : defs) {
        m_fields.push_back(std::make_unique<Field>(this, def));
        m_order.push_back(m_fields.back().get());
    }
    m_columnOfField.assign(m_fields.size(), -1);
}

void Dataset::setStatements(const Statements &statements)
{
    // Dropping the prepared statements makes each one be prepared again from the new SQL the next
    // time it is used.
    m_sql = statements;
    m_select.reset();
    m_refreshStmt.reset();
    m_insertStmt.reset();
    m_modifyStmt.reset();
    m_deleteStmt.reset();
}

void Dataset::setMaster(DataSource *master)
{
    // Detaches from the old master. Its signals to this dataset are dropped, and this dataset
    // leaves the old master dataset's detail list, so that master no longer settles this dataset's
    // edits.
    if (m_master) {
        disconnect(m_master, nullptr, this, nullptr);
        if (Dataset *old = m_master->dataSet())
            std::erase_if(old->m_details, [this](const QPointer<Dataset> &d) { return d == this; });
    }
    m_master = master;
    if (!m_master)
        return;
    // Registers as a detail, so the master settles this dataset's pending edits before it moves,
    // inserts, cancels a new row or deletes.
    if (Dataset *masterSet = m_master->dataSet())
        masterSet->addDetail(this);
    // Any change of the master's current row runs this select again.
    connect(m_master, &DataSource::currentRowChanged, this, &Dataset::masterChanged);
    connect(m_master, &DataSource::fieldChanged, this, [this](Field *field) {
        // A new master row announces itself as a whole once its initial
        // values are set; re-reading for each of them too would send the
        // same query again on every new record.
        const Dataset *master = m_master->dataSet();
        if (master && master->isStartingNewRecord())
            return;
        // Only a change to a field this select takes as a parameter reloads the rows; edits to
        // other master fields leave them alone.
        if (field && m_selectParameters.contains(field->name()))
            masterChanged();
    });
}

void Dataset::addDetail(Dataset *detail)
{
    // Held as a QPointer, so a detail that has been destroyed is skipped by settleDetails.
    m_details.emplace_back(detail);
}

QStringList Dataset::keyFieldNames() const
{
    QStringList names;
    // The key comes from the refresh statement's parameters. Each parameter that names a field,
    // after removing an OLD_ prefix, counts once, in parameter order. For example, OLD_ID and ID
    // together give just ID.
    if (!m_sql.refresh.isEmpty()) {
        QStringList byPosition;
        // Called here only for the list of parameter names by position; the rewritten SQL is not
        // used.
        fb::rewriteNamedParameters(m_sql.refresh, &byPosition);
        for (QString name : std::as_const(byPosition)) {
            if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
                name = name.mid(4);
            if (findField(name) && !names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    }
    // Without refresh SQL or any matching name, the first declared field is the key. With no
    // fields at all, the list is empty.
    if (names.isEmpty() && !m_fields.empty())
        names << m_fields.front()->name();
    return names;
}

Field *Dataset::findField(const QString &name) const
{
    // Names match without regard to case, and the first match in declared order wins.
    for (const auto &f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field *Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return f;
    throw DataSetError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

int Dataset::fieldIndex(const Field *field) const
{
    // The index in declared order, which m_buffer, m_columnOfField and decoded rows all use. A
    // field of another dataset gives -1.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].get() == field)
            return int(i);
    return -1;
}

void Dataset::moveField(Field *field, int index)
{
    // Only the display order changes; storage indexes stay the declared ones. A field that does
    // not belong here is ignored.
    auto it = std::find(m_order.begin(), m_order.end(), field);
    if (it == m_order.end())
        return;
    m_order.erase(it);
    // The index is clamped after removal. For example, 99 in a five-field list gives 4, which
    // places the field last.
    index = std::clamp(index, 0, int(m_order.size()));
    m_order.insert(m_order.begin() + index, field);
    emit layoutChanged();
}

// --- opening and fetching ---------------------------------------------------

fb::Statement &Dataset::statementFor(std::unique_ptr<fb::Statement> &slot, const QString &sql)
{
    // Each statement is prepared lazily on first use and kept in its slot. Empty SQL means the
    // operation is unsupported, and that is reported only when the operation is first tried.
    if (!slot) {
        if (sql.isEmpty())
            throw DataSetError(QStringLiteral("%1: the operation is not supported").arg(objectName()));
        slot = std::make_unique<fb::Statement>(*m_attachment, *m_transaction, sql);
    }
    return *slot;
}

void Dataset::prepareSelect()
{
    // The work below runs once per prepared select. It reads the parameter names and the column
    // layout, then maps each data field to a column.
    if (m_select)
        return;
    statementFor(m_select, m_sql.select);
    m_selectParameters = m_select->parameterNames();

    // Map fields to select columns by name; a column name that repeats is
    // addressed with the suffix 1.
    std::vector<ColumnLayout> layout;
    QStringList names;
    for (int i = 0; i < m_select->columnCount(); ++i) {
        const fb::Column &column = m_select->column(i);
        QString name = column.name;
        // A column whose name was already seen is known by that name plus '1'. For example, two ID
        // columns become ID and ID1.
        if (names.contains(name))
            name += QLatin1Char('1');
        names << name;
        layout.push_back(layoutOf(column));
    }
    m_store.setLayout(std::move(layout));
    // Matching here uses QStringList::indexOf, which is case-sensitive, unlike findField. Fields
    // that are not data fields get -1.
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        m_columnOfField[f] = m_fields[f]->kind() == FieldKind::Data
                                 ? int(names.indexOf(m_fields[f]->name()))
                                 : -1;
}

void Dataset::open()
{
    // Opening an open dataset does nothing. The afterOpen handlers run only after the first block
    // has been fetched.
    if (isOpen())
        return;
    guarded([this] {
        prepareSelect();
        runSelect();
        run(afterOpen);
    });
}

void Dataset::runSelect(const std::function<QVariant(const QString &)> &parameter)
{
    // Starts from scratch: the old rows, the packed store and the decode cache are dropped before
    // the cursor is opened again.
    if (m_select->isCursorOpen())
        m_select->closeCursor();
    m_rows.clear();
    m_store.clear();
    invalidateCache();
    m_cursorOpen = false;

    // With a parameter callback, each parameter takes the callback's value. Without one, master
    // fields come first, then this dataset's own fields.
    if (parameter) {
        m_select->clearParameters();
        m_selectValues.clear();
        for (const QString &name : m_select->parameterNames()) {
            m_selectValues << parameter(name);
            m_select->setValue(name, m_selectValues.back());
        }
    } else {
        fillParameters(*m_select, true);
        // Recorded so that masterChanged can tell whether the master still selects the same rows.
        m_selectValues = masterParameterValues();
    }
    m_select->openCursor(*m_transaction);
    m_cursorOpen = true;
    m_state = DataSetState::Browse;
    // Only the first block is fetched now; later blocks come with movement, fetchMore or fetchAll.
    fetchRows(m_blockSize, false);   // announced by rowsReset below
    // The cursor rests on the first row, or on -1 when the result is empty. Only in that empty
    // case is eof set.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit stateChanged(m_state);
    emit rowsReset();
    emit currentRowChanged();
}

int Dataset::fetchRows(int count, bool notify)
{
    // Appends up to count rows and returns how many arrived. When the cursor runs dry it is
    // closed, so a result below count means no rows are left. For example, a block of 50 with 20
    // rows left returns 20, and the next call returns 0.
    if (!m_cursorOpen)
        return 0;
    const int first = int(m_rows.size());
    int fetched = 0;
    while (fetched < count) {
        if (!m_select->fetch()) {
            m_select->closeCursor();
            m_cursorOpen = false;
            break;
        }
        // Each row is packed from the cursor's raw row buffer and decoded only when it is read.
        m_rows.push_back({m_store.packMessage(m_select->rowBuffer())});
        ++fetched;
    }
    if (fetched > 0 && notify)
        emit rowsAppended(first, fetched);
    return fetched;
}

int Dataset::fetchMore()
{
    int fetched = 0;
    guarded([&] { fetched = fetchRows(m_blockSize); });
    return fetched;
}

void Dataset::fetchAll()
{
    if (!isOpen())
        return;
    // Ends because fetchRows closes the cursor at the end of the data.
    while (m_cursorOpen)
        fetchRows(m_blockSize);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // A pending edit is cancelled, never posted, when the dataset closes.
    if (isEditing())
        cancel();
    if (m_select && m_select->isCursorOpen())
        m_select->closeCursor();
    m_cursorOpen = false;
    m_rows.clear();
    m_store.clear();
    invalidateCache();
    m_current = -1;
    m_bof = m_eof = true;
    setState(DataSetState::Inactive);
    emit rowsReset();
    emit currentRowChanged();
}

void Dataset::masterChanged()
{
    // Ignored while the dataset is closed, before its select is prepared, or while following the
    // master is switched off.
    if (!isOpen() || !m_select || !m_followMaster)
        return;
    if (isEditing()) {
        // A master posted, cancelled or re-read on the same record leaves a
        // pending edit here alone (a line its group's save does not post, say).
        // A master that leaves its record has dealt with it beforehand.
        if (masterParameterValues() == m_selectValues)
            return;
        // The master now selects other rows, so this dataset's pending edit is posted or cancelled
        // before its rows are replaced.
        checkBrowseMode();
    }
    runSelect();
    run(afterOpen);
}

QVariantList Dataset::masterParameterValues()
{
    QVariantList values;
    // Master fields are tried first, matching how runSelect fills the select without a callback.
    for (const QString &name : std::as_const(m_selectParameters))
        values << parameterValue(name, true);
    return values;
}

void Dataset::settleDetails()
{
    // Works depth first: each detail's own details are settled before the detail itself, so the
    // deepest pending lines are posted first. Closed or destroyed details are skipped.
    for (const QPointer<Dataset> &detail : m_details) {
        if (!detail || !detail->isOpen())
            continue;
        detail->settleDetails();
        if (!detail->isEditing())
            continue;
        // A new row is posted even when nothing was typed into it: dropping
        // it without a word would lose a line the user started.
        if (detail->isModified() || detail->state() == DataSetState::Insert)
            detail->post();
        else
            detail->cancel();
    }
}

void Dataset::dropStatements()
{
    // Forgets every prepared statement and every cached blob without closing any cursor; the rows
    // stay in place. The next prepareSelect prepares the select again.
    m_select.reset();
    m_refreshStmt.reset();
    m_insertStmt.reset();
    m_modifyStmt.reset();
    m_deleteStmt.reset();
    m_cursorOpen = false;
    m_blobs.clear();
    m_blobRow = nullptr;
}

void Dataset::reread()
{
    if (!isOpen())
        return;
    // Runs the select again while keeping the user's place. The current row's key values, as last
    // read, are noted. The edit buffer and the modified flag are set aside. After the new select,
    // the rows are searched for the same key.
    const DataSetState was = m_state;
    QList<Field *> keys;
    QVariantList keyValues;
    // A row being inserted has no key as read, so its place is kept by position instead.
    if (was != DataSetState::Insert && m_current >= 0) {
        for (const QString &name : keyFieldNames()) {
            keys << fieldByName(name);
            keyValues << oldValue(keys.back());
        }
    }
    // The buffer is moved out so that runSelect and the afterOpen handlers see a dataset in browse
    // state.
    std::vector<QVariant> typed = std::move(m_buffer);
    const bool modified = m_modified;
    const int place = m_current;
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    m_blobs.clear();
    m_blobRow = nullptr;
    prepareSelect();
    runSelect();
    run(afterOpen);

    int found = -1;
    if (!keys.isEmpty()) {
        // Compares the rows one by one, fetching further blocks as needed. The loop ends at the
        // first match or when no more rows can be fetched.
        for (int row = 0; found < 0; ++row) {
            if (row >= int(m_rows.size()) && fetchRows(m_blockSize) == 0)
                break;
            bool same = true;
            for (int k = 0; k < keys.size() && same; ++k)
                same = value(row, keys[k]) == keyValues[k];
            if (same)
                found = row;
        }
    }
    // When the row is not found, the cursor stays where runSelect put it, on the first row.
    if (found >= 0) {
        m_bof = found == 0;
        m_eof = false;
        setCurrent(found);
    }
    // An edit is put back only onto its own row; if that row is gone, the typed values are
    // dropped.
    if (was == DataSetState::Edit && found >= 0) {
        m_buffer = std::move(typed);
        m_modified = modified;
        setState(DataSetState::Edit);
        emit rowChanged(m_current);
    } else if (was == DataSetState::Insert) {
        // The new row returns to its old position, clamped to the new row count. For example,
        // place 7 with 5 rows gives position 5, the end. It comes back as a blank entry holding
        // what was typed.
        const int row = std::clamp(place, 0, int(m_rows.size()));
        m_rows.insert(m_rows.begin() + row, RowEntry{});
        m_current = row;
        m_buffer = std::move(typed);
        m_modified = modified;
        m_bof = m_eof = false;
        m_state = DataSetState::Insert;
        emit rowInserted(row);
        emit stateChanged(m_state);
        emit currentRowChanged();
    }
}

void Dataset::requery(const std::function<QVariant(const QString &)> &parameter)
{
    if (!isOpen() || !m_select)
        return;
    // Pending edits are posted or cancelled first. Unlike reread, the place is not kept: the
    // cursor goes back to the first row.
    checkBrowseMode();
    runSelect(parameter);
    run(afterOpen);
}

void Dataset::requireOneRowChanged(const fb::Statement &statement)
{
    // The key no longer finds the row (another client deleted it or changed
    // its key): nothing was written, and the user must not be told otherwise.
    if (statement.affectedRows() != 1)
        throw RecordChangedError();
}

QVariant Dataset::parameterValue(const QString &name, bool masterFirst, bool asRead)
{
    // Resolves one parameter name. OLD_x gives field x as last read. Otherwise, with masterFirst,
    // a master field of that name wins. Next comes this dataset's field: its value as read when
    // asRead is set, and for a blob either the assigned bytes or the stored id. When masterFirst
    // is off, a master field is the fallback. An unknown name gives an empty QVariant.
    if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
        if (Field *f = findField(name.mid(4)))
            return oldValue(f);
    }
    Dataset *master = m_master ? m_master->dataSet() : nullptr;
    if (masterFirst && master) {
        if (Field *f = master->findField(name))
            return f->value();
    }
    if (Field *f = findField(name)) {
        if (asRead && f->kind() == FieldKind::Data)
            return oldValue(f);
        if (f->type() == FieldType::Blob) {
            // An unchanged blob is sent back by its id: its content is never
            // read just to be written again.
            const int i = fieldIndex(f);
            // An invalid buffer entry means the blob was never loaded or set. An empty byte array
            // is a blob the user cleared, and it is sent as a null value.
            if (isEditing() && m_buffer[std::size_t(i)].isValid()) {
                const QByteArray assigned = m_buffer[std::size_t(i)].toByteArray();
                return assigned.isEmpty() ? QVariant() : QVariant(assigned);
            }
            return oldValue(f);
        }
        return f->value();
    }
    if (!masterFirst && master) {
        if (Field *f = master->findField(name))
            return f->value();
    }
    return {};
}

void Dataset::fillParameters(fb::Statement &statement, bool masterFirst, bool asRead)
{
    // Earlier values are cleared first, so a name that resolves to nothing is not left holding the
    // value of a previous run.
    statement.clearParameters();
    for (const QString &name : statement.parameterNames())
        statement.setValue(name, parameterValue(name, masterFirst, asRead));
}

// --- moving -----------------------------------------------------------------

void Dataset::setCurrent(int row)
{
    // afterScroll runs, and currentRowChanged is emitted, only when the index actually changes.
    // Callers set bof and eof beforehand.
    const int previous = m_current;
    m_current = row;
    if (previous != row) {
        emit currentRowChanged();
        run(afterScroll);
    }
}

void Dataset::first()
{
    guarded([&] {
        if (!isOpen())
            return;
        // Every move settles the details first, then posts or cancels this dataset's own edit. A
        // failing post therefore stops the move before the cursor changes.
        settleDetails();
        checkBrowseMode();
        m_bof = true;
        m_eof = m_rows.empty();
        setCurrent(m_rows.empty() ? -1 : 0);
    });
}

void Dataset::last()
{
    guarded([&] {
        if (!isOpen())
            return;
        settleDetails();
        checkBrowseMode();
        // The last row is known only after every remaining block has been fetched.
        fetchAll();
        m_eof = true;
        m_bof = m_rows.empty();
        setCurrent(int(m_rows.size()) - 1);
    });
}

void Dataset::next()
{
    guarded([&] {
        if (!isOpen())
            return;
        settleDetails();
        checkBrowseMode();
        // At the last loaded row, one more block is fetched. Only when that brings nothing does
        // eof become true; the cursor stays where it is.
        if (m_current + 1 >= int(m_rows.size()))
            fetchRows(m_blockSize);
        if (m_current + 1 < int(m_rows.size())) {
            m_bof = false;
            m_eof = false;
            setCurrent(m_current + 1);
        } else {
            m_eof = true;
        }
    });
}

void Dataset::prior()
{
    guarded([&] {
        if (!isOpen())
            return;
        settleDetails();
        checkBrowseMode();
        // At the first row the cursor stays put and only bof is set.
        if (m_current > 0) {
            m_bof = false;
            m_eof = false;
            setCurrent(m_current - 1);
        } else {
            m_bof = true;
        }
    });
}

void Dataset::moveTo(int row)
{
    guarded([&] {
        // Moving to the current row does nothing, not even settling edits.
        if (!isOpen() || row == m_current)
            return;
        settleDetails();
        checkBrowseMode();
        // Rows beyond those loaded are fetched block by block. A row still out of range afterwards
        // leaves the cursor where it was, although the edits have already been settled.
        while (row >= int(m_rows.size()) && m_cursorOpen)
            fetchRows(m_blockSize);
        if (row < 0 || row >= int(m_rows.size()))
            return;
        m_bof = row == 0;
        m_eof = false;
        setCurrent(row);
    });
}

bool Dataset::locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    if (!isOpen())
        return false;
    // An unknown field name throws here, before any edit is settled.
    Field *field = fieldByName(fieldName);
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString wanted = value.toString();
    // A textual comparison is used for string fields, or whenever a partial or case-insensitive
    // search is requested. Otherwise the value is coerced to the field's type and compared as a
    // value. For example, with partialKey, "Sm" matches "Smith".
    const bool textual = field->type() == FieldType::String || options.partialKey || options.caseInsensitive;
    auto matches = [&](int row) {
        const QVariant v = this->value(row, field);
        if (!textual)
            return v == coerce(field->def(), value);
        const QString text = v.toString();
        return options.partialKey ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
    };
    bool found = false;
    guarded([&] {
        settleDetails();
        checkBrowseMode();
        // Searches forward from options.fromRow (at least 0), fetching blocks as needed, and moves
        // to the first match. When nothing matches, it returns false with the cursor unmoved.
        for (int row = std::max(0, options.fromRow);; ++row) {
            if (row >= int(m_rows.size()) && fetchRows(m_blockSize) == 0)
                return;
            if (matches(row)) {
                m_bof = row == 0;
                m_eof = false;
                setCurrent(row);
                found = true;
                return;
            }
        }
    });
    return found;
}

// --- editing ----------------------------------------------------------------

void Dataset::setState(DataSetState state)
{
    // stateChanged is emitted only for a real change of state.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void Dataset::loadBuffer()
{
    // The buffer starts as a copy of the decoded row, calculated fields included.
    const std::vector<QVariant> &values = rowValues(m_current);
    m_buffer.assign(values.begin(), values.end());
    // Blobs stay unloaded (invalid) until something reads or sets them.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i]->type() == FieldType::Blob)
            m_buffer[i] = QVariant();
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    // An edit with changes is posted and one without changes is dropped. Here an untouched new row
    // is cancelled, whereas settleDetails posts it.
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::edit()
{
    if (!isOpen())
        throw DataSetError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
    if (isEditing())
        return;
    // Editing an empty dataset starts a new row instead. beforeEdit handlers can throw to refuse
    // the edit before any state changes.
    if (m_rows.empty()) {
        insert();
        return;
    }
    run(beforeEdit);
    loadBuffer();
    m_modified = false;
    setState(DataSetState::Edit);
}

void Dataset::insert()
{
    guarded([&] {
        if (!isOpen())
            throw DataSetError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
        // The details follow the new row: their pending edits go first.
        settleDetails();
        checkBrowseMode();
        run(beforeInsert);
        // The new row goes in at the current position, or at 0 when there is none. It is a blank
        // entry with no packed data, and its buffer starts with every value empty.
        const int row = std::max(m_current, 0);
        m_rows.insert(m_rows.begin() + row, RowEntry{});
        m_current = row;
        m_buffer.assign(m_fields.size(), QVariant());
        m_modified = false;
        m_state = DataSetState::Insert;
        emit rowInserted(row);
        try {
            // While m_inNewRecord is set, values assigned by handlers do not mark the row
            // modified, so an untouched new row still counts as unmodified. Master listeners also
            // skip reloading during this time.
            m_inNewRecord = true;
            std::vector<QVariant> &buffer = m_buffer;
            computeCalculated(buffer);
            run(onNewRecord);
            m_inNewRecord = false;
        } catch (...) {
            // No new row is started when its initial values cannot be set.
            m_inNewRecord = false;
            m_rows.erase(m_rows.begin() + row);
            // The cursor lands on the same index or on the last row. For example, dropping row 3
            // when 3 rows remain puts it on row 2.
            m_current = m_rows.empty() ? -1 : std::min(row, int(m_rows.size()) - 1);
            m_state = DataSetState::Browse;
            emit rowRemoved(row);
            emit currentRowChanged();
            throw;
        }
        m_bof = m_eof = false;
        emit stateChanged(m_state);
        emit currentRowChanged();
    });
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    // Dropping a new row removes its blank entry. Dropping an edit only discards the buffer and
    // leaves the row as read.
    const bool inserting = m_state == DataSetState::Insert;
    // A dropped new row takes the details to another record.
    if (inserting)
        settleDetails();
    run(beforeCancel);
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    if (inserting) {
        const int row = m_current;
        m_rows.erase(m_rows.begin() + row);
        m_current = m_rows.empty() ? -1 : std::min(row, int(m_rows.size()) - 1);
        emit rowRemoved(row);
    } else {
        emit rowChanged(m_current);
    }
    emit stateChanged(m_state);
    emit currentRowChanged();
}

std::vector<QVariant> Dataset::columnValuesFromBuffer() const
{
    // Builds a full row in select-column order from the edit buffer. Columns that no field maps to
    // stay empty, and blob columns are left for doPost to fill.
    std::vector<QVariant> columns(std::size_t(m_store.columnCount()));
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        const int c = m_columnOfField[f];
        if (c < 0)
            continue;
        if (m_fields[f]->type() == FieldType::Blob)
            continue; // filled in by the caller: blob ids, not contents
        columns[std::size_t(c)] = m_buffer[f];
    }
    return columns;
}

void Dataset::post()
{
    guarded([&] {
        if (!isEditing())
            return;
        // beforePost handlers can throw to stop the post. If the write fails, the dataset stays in
        // edit or insert with its buffer intact.
        run(beforePost);
        try {
            doPost();
        } catch (const Abort &) {
            throw;
        } catch (const std::exception &error) {
            // A write error goes to the onPostError handlers. If any of them asks to abort, Abort
            // replaces the original error.
            if (wantsAbort(onPostError, error))
                throw Abort();
            throw;
        }
        run(afterPost);
    });
}

void Dataset::doPost()
{
    for (Field *field : m_order) {
        if (field->kind() != FieldKind::Data || !field->isRequired() || field->isReadOnly())
            continue;
        // focusRequested is emitted before throwing, so a form can move the input focus to the
        // missing field.
        if (isEmptyValue(m_buffer[std::size_t(fieldIndex(field))])) {
            emit focusRequested(field);
            throw FieldRequiredError(
                QStringLiteral("Field '%1' must have a value").arg(field->displayLabel()), field);
        }
    }
    // Required fields are checked in field order (the declared one), not in
    // whatever order a grid moved them to.
    const bool inserting = m_state == DataSetState::Insert;
    // Parameters take this dataset's own values before the master's.
    fb::Statement &statement = inserting ? statementFor(m_insertStmt, m_sql.insert)
                                         : statementFor(m_modifyStmt, m_sql.modify);
    fillParameters(statement, false);
    statement.execute(*m_transaction);
    // Inserts are not checked for affected rows; a modify must hit exactly one row.
    if (!inserting)
        requireOneRowChanged(statement);

    // The row as posted becomes the row as last read. Blobs written by the
    // statement are not known by id here; the re-read brings their ids.
    std::vector<QVariant> columns = columnValuesFromBuffer();
    // Blob columns keep the ids of the row as last read. A new row has no packed data, so its blob
    // columns stay empty.
    const RowStore::Row before = m_rows[std::size_t(m_current)].packed;
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        if (m_fields[f]->type() == FieldType::Blob && m_columnOfField[f] >= 0 && before)
            columns[std::size_t(m_columnOfField[f])] = m_store.value(before, m_columnOfField[f]);
    // The blob bytes just written are cached against the new packed row, so reading them back does
    // not go to the server.
    std::unordered_map<int, QByteArray> written;
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        if (m_fields[f]->type() == FieldType::Blob && m_buffer[f].isValid())
            written[int(f)] = m_buffer[f].toByteArray();
    m_rows[std::size_t(m_current)].packed = m_store.packValues(columns);

    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    invalidateCache();
    m_blobRow = m_rows[std::size_t(m_current)].packed;
    m_blobs = std::move(written);
    // With refresh-after-post on and refresh SQL present, the row is read again from the server,
    // bringing values set there and the new blob ids.
    if (m_refreshAfterPost && !m_sql.refresh.isEmpty())
        rereadCurrent();
    emit rowChanged(m_current);
    emit stateChanged(m_state);
    emit currentRowChanged();
}

void Dataset::rereadCurrent()
{
    // Parameters come from the values just posted. If the refresh returns no row, the row keeps
    // the values as posted.
    fb::Statement &statement = statementFor(m_refreshStmt, m_sql.refresh);
    fillParameters(statement, false);
    statement.openCursor(*m_transaction);
    const bool found = statement.fetch();
    if (found) {
        const RowStore::Row before = m_rows[std::size_t(m_current)].packed;
        std::vector<QVariant> columns;
        m_store.decode(before, columns);
        // The refresh may name fewer columns than the select; what it does
        // not name keeps the value the row had.
        QStringList seen;
        for (int i = 0; i < statement.columnCount(); ++i) {
            QString name = statement.column(i).name;
            // Duplicate column names get the '1' suffix, as in prepareSelect, so they map to the
            // same fields. Matching is case-sensitive.
            if (seen.contains(name))
                name += QLatin1Char('1');
            seen << name;
            for (std::size_t f = 0; f < m_fields.size(); ++f) {
                if (m_columnOfField[f] >= 0 && m_fields[f]->name() == name) {
                    columns[std::size_t(m_columnOfField[f])] = statement.value(i);
                    break;
                }
            }
        }
        m_rows[std::size_t(m_current)].packed = m_store.packValues(columns);
        // Blob contents cached for the row stay valid: the refresh brings
        // the ids of the very blobs that were just written.
        if (m_blobRow == before)
            m_blobRow = m_rows[std::size_t(m_current)].packed;
    }
    statement.closeCursor();
    invalidateCache();
}

void Dataset::refresh()
{
    guarded([&] {
        // Nothing happens without a current row. Pending edits are posted or cancelled first.
        if (!isOpen() || m_current < 0)
            return;
        checkBrowseMode();
        // A row with no packed data, such as a blank new row, is not refreshed.
        if (!m_rows[std::size_t(m_current)].packed)
            return;
        // Cached blob contents are dropped so that they are read again with the refreshed ids.
        m_blobs.clear();
        m_blobRow = nullptr;
        rereadCurrent();
        emit rowChanged(m_current);
        emit currentRowChanged();
    });
}

void Dataset::deleteRecord()
{
    guarded([&] {
        if (!isOpen())
            return;
        // A row still being inserted is simply cancelled; nothing reaches the server.
        if (m_state == DataSetState::Insert) {
            cancel();
            return;
        }
        if (m_rows.empty() || m_current < 0)
            return;
        settleDetails();
        // beforeDelete handlers can throw to keep the row. If the delete fails, the row and its
        // state stay as they were.
        run(beforeDelete);
        try {
            fb::Statement &statement = statementFor(m_deleteStmt, m_sql.remove);
            // A row in edit is found by the key it was read with, not the one typed.
            fillParameters(statement, false, true);
            statement.execute(*m_transaction);
            requireOneRowChanged(statement);
        } catch (const Abort &) {
            throw;
        } catch (const std::exception &error) {
            if (wantsAbort(onDeleteError, error))
                throw Abort();
            throw;
        }
        const int row = m_current;
        m_buffer.clear();
        m_modified = false;
        m_rows.erase(m_rows.begin() + row);
        // When the deleted row was the last one loaded, one more block is fetched so the cursor
        // can move onto a following row if the server has one.
        if (row >= int(m_rows.size()) && m_cursorOpen)
            fetchRows(m_blockSize);
        // For example, deleting row 4 of 5 loaded rows with the cursor closed leaves 4 rows and
        // puts the cursor on row 3.
        m_current = m_rows.empty() ? -1 : std::min(row, int(m_rows.size()) - 1);
        m_eof = m_rows.empty();
        invalidateCache();
        setState(DataSetState::Browse);
        emit rowRemoved(row);
        emit currentRowChanged();
        run(afterDelete);
    });
}

// --- values -----------------------------------------------------------------

void Dataset::invalidateCache()
{
    m_cache.clear();
}

void Dataset::computeCalculated(std::vector<QVariant> &values)
{
    // Runs onCalcFields with the state switched to Calculate and writes redirected to the given
    // values. setFieldValue and currentValue inside the handlers then act on that copy, not on the
    // edit buffer.
    if (onCalcFields.empty())
        return;
    const DataSetState saved = m_state;
    std::vector<QVariant> *savedTarget = m_calcTarget;
    m_calcTarget = &values;
    m_state = DataSetState::Calculate;
    try {
        run(onCalcFields);
    } catch (...) {
        // The previous state and target are restored on failure as on success, so calculations can
        // nest.
        m_state = saved;
        m_calcTarget = savedTarget;
        throw;
    }
    m_state = saved;
    m_calcTarget = savedTarget;
}

const std::vector<QVariant> &Dataset::rowValues(int row)
{
    // Rows out of range, and blank new rows, give a row of empty values. The returned reference
    // stays usable only until the next call that may clear the cache or replace m_emptyRow.
    if (row < 0 || row >= int(m_rows.size()))
        return m_emptyRow = std::vector<QVariant>(m_fields.size());
    const RowStore::Row packed = m_rows[std::size_t(row)].packed;
    if (!packed)
        return m_emptyRow = std::vector<QVariant>(m_fields.size());
    // Cached by packed-row pointer, so calculated fields are computed once per decode, not once
    // per read.
    if (auto it = m_cache.find(packed); it != m_cache.end())
        return it->second;
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    std::vector<QVariant> columns;
    m_store.decode(packed, columns);
    std::vector<QVariant> values(m_fields.size());
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        if (m_columnOfField[f] >= 0)
            values[f] = columns[std::size_t(m_columnOfField[f])];
    computeCalculated(values);
    return m_cache.emplace(packed, std::move(values)).first->second;
}

QVariant Dataset::value(int row, const Field *field)
{
    const int i = fieldIndex(field);
    if (i < 0)
        return {};
    // A lookup field holds nothing of its own, also while its row is edited:
    // it follows the key fields, edited values included.
    if (field->kind() == FieldKind::Lookup) {
        // Finds a sibling dataset under the same parent by object name and searches it for this
        // row's key values. Without a parent, or without that sibling, the result is empty.
        const FieldDef &d = field->def();
        QVariantList keys;
        for (const QString &k : d.keyFields)
            keys << value(row, fieldByName(k));
        Dataset *other = parent() ? parent()->findChild<Dataset *>(d.lookupDataSet) : nullptr;
        return other ? other->lookup(d.lookupKeyFields, keys, d.lookupResultField) : QVariant();
    }
    // The current row in edit reads from the buffer, so typed values show before they are posted.
    if (row == m_current && isEditing())
        return m_buffer[std::size_t(i)];
    return rowValues(row)[std::size_t(i)];
}

QString Dataset::displayText(int row, const Field *field)
{
    return data::displayText(field->def(), value(row, field));
}

QVariant Dataset::lookup(const QStringList &keyFields, const QVariantList &keyValues,
                         const QString &resultField)
{
    // A closed dataset, or key lists of different sizes, give an empty value.
    if (!isOpen() || keyFields.size() != keyValues.size())
        return {};
    std::vector<Field *> keys;
    for (const QString &k : keyFields)
        keys.push_back(fieldByName(k));
    Field *result = fieldByName(resultField);
    // A linear search after fetching every row; the first row whose key fields all equal the given
    // values wins.
    fetchAll();
    for (int row = 0; row < int(m_rows.size()); ++row) {
        bool all = true;
        for (std::size_t k = 0; k < keys.size() && all; ++k)
            all = value(row, keys[k]) == keyValues[int(k)];
        if (all)
            return value(row, result);
    }
    return {};
}

QVariant Dataset::currentValue(const Field *field)
{
    const int i = fieldIndex(field);
    // Inside a calculation, reads the row being computed.
    if (m_state == DataSetState::Calculate && m_calcTarget)
        return (*m_calcTarget)[std::size_t(i)];
    // For blobs this returns the content, not the id: the assigned bytes while editing, otherwise
    // the content read on demand. An empty or null id gives an empty value.
    if (field->type() == FieldType::Blob) {
        if (isEditing() && m_buffer[std::size_t(i)].isValid()) {
            const QByteArray assigned = m_buffer[std::size_t(i)].toByteArray();
            return assigned.isEmpty() ? QVariant() : QVariant(assigned);
        }
        if (isEmptyValue(oldValue(field)))
            return {};
        return blobContent(field);
    }
    return value(m_current, field);
}

QVariant Dataset::oldValue(const Field *field)
{
    // The value as last read or posted, taken straight from the packed row, ignoring the edit
    // buffer. Calculated and lookup fields have no column and give an empty value.
    const int i = fieldIndex(field);
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return {};
    const RowStore::Row packed = m_rows[std::size_t(m_current)].packed;
    if (!packed || m_columnOfField[std::size_t(i)] < 0)
        return {};
    return m_store.value(packed, m_columnOfField[std::size_t(i)]);
}

QByteArray Dataset::blobContent(const Field *field)
{
    const int i = fieldIndex(field);
    if (isEditing() && m_buffer[std::size_t(i)].isValid())
        return m_buffer[std::size_t(i)].toByteArray();
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return {};
    const RowStore::Row packed = m_rows[std::size_t(m_current)].packed;
    if (!packed)
        return {};
    // Contents are cached per field for one packed row; reaching another row empties the cache
    // first.
    if (m_blobRow != packed) {
        m_blobRow = packed;
        m_blobs.clear();
    }
    if (auto it = m_blobs.find(i); it != m_blobs.end())
        return it->second;
    const QVariant id = oldValue(field);
    QByteArray content;
    if (id.isValid() && !id.isNull())
        content = fb::readBlob(*m_attachment, *m_transaction, id.value<fb::BlobId>().id);
    m_blobs.emplace(i, content);
    return content;
}

QByteArray Dataset::blobContent(int row, const Field *field)
{
    if (row == m_current)
        return blobContent(field);
    // Rows other than the current one are read from the server every time, without caching.
    const int i = fieldIndex(field);
    if (i < 0 || row < 0 || row >= int(m_rows.size()) || !m_rows[std::size_t(row)].packed
        || m_columnOfField[std::size_t(i)] < 0)
        return {};
    const QVariant id = m_store.value(m_rows[std::size_t(row)].packed, m_columnOfField[std::size_t(i)]);
    if (!id.isValid() || id.isNull())
        return {};
    return fb::readBlob(*m_attachment, *m_transaction, id.value<fb::BlobId>().id);
}

void Dataset::setFieldValue(Field *field, const QVariant &value)
{
    const int i = fieldIndex(field);
    // During a calculation, writes into the row being computed, without state checks or signals.
    if (m_state == DataSetState::Calculate && m_calcTarget) {
        (*m_calcTarget)[std::size_t(i)] = coerce(field->def(), value);
        return;
    }
    if (!isEditing())
        throw DataSetError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // Coercion may throw, and then the buffer is left untouched.
    QVariant v = coerce(field->def(), value);
    if (field->type() == FieldType::Blob && v.isNull())
        v = QByteArray(); // a cleared blob is written as NULL, not left unchanged
    m_buffer[std::size_t(i)] = v;
    if (!m_inNewRecord)
        m_modified = true;
    // Setting a data field recalculates the buffer's calculated fields. Setting a calculated field
    // does not, so calculation handlers do not recurse.
    if (field->kind() == FieldKind::Data)
        computeCalculated(m_buffer);
    emit fieldChanged(field);
    emit rowChanged(m_current);
}

// --- events -----------------------------------------------------------------

void Dataset::run(const std::vector<Handler> &handlers)
{
    // Handlers run in the order they were added; one that throws stops the rest.
    for (const Handler &h : handlers)
        h(*this);
}

bool Dataset::wantsAbort(const std::vector<ErrorHandler> &handlers, const std::exception &error)
{
    // Asks each error handler in turn; once one answers Abort, the later handlers are not asked.
    for (const ErrorHandler &h : handlers)
        if (h(*this, error) == ErrorAction::Abort)
            return true;
    return false;
}

} // namespace corvadel::data
