#include "data/DataModule.h"

#include "data/Errors.h"
#include "data/fb/Error.h"
#include "data/fb/Statement.h"

#include <QDate>

#include <exception>

namespace corvadel::data {

TDModBase::TDModBase(const ConnectionSettings &settings, Prompt &prompt, QObject *parent)
    : QObject(parent),
      m_settings(settings),
      m_prompt(prompt),
      m_project(m_db, fb::TransactionOptions::readCommittedNoWait()),
      m_personnel(m_db, fb::TransactionOptions::serverDefault()),
      m_refData(m_db, fb::TransactionOptions::serverDefault())
{
    setObjectName(QStringLiteral("DModBase"));
    serviceUserName = settings.adminUser;
    m_connectionParameters << QStringLiteral("user_name=") + settings.adminUser
                           << QStringLiteral("password=") + settings.adminPassword;
}

TDModBase::~TDModBase()
{
    // A connection the server no longer answers on would hold the program
    // at its end for ever; without an answer in time there is nothing to
    // commit, and the cut connection lets everything go at once.
    bool answering = m_db.isConnected();
    if (answering) {
        try {
            ensureAttachmentAlive();
        } catch (const std::exception &) {
            answering = false;
        }
    }
    // Whatever each group still holds is committed when the program ends.
    for (fb::Transaction *t : {&m_project, &m_personnel, &m_refData}) {
        if (!answering || !t->isActive())
            continue;
        try {
            t->commitRetaining();
        } catch (const std::exception &) {
            // Nothing left to tell the user at this point.
        }
    }
    // Statements belong to the attachment: free them before it goes.
    m_fetchUniqueId.reset();
    for (auto &[name, ds] : m_dataSets)
        delete ds;
    m_dataSets.clear();
    try {
        for (fb::Transaction *t : {&m_project, &m_personnel, &m_refData})
            if (answering && t->isActive())
                t->commit();
        if (m_db.isConnected())
            m_db.detach();
    } catch (const std::exception &) {
    }
}

// --- datasets ---------------------------------------------------------------

Dataset &TDModBase::addDataSet(const DatasetDef &def)
{
    m_defs.push_back(def);
    auto *ds = new Dataset(def.name, m_db, transaction(def.group), this);
    ds->setFields(def.fields);
    ds->setStatements(def.sql);
    ds->setBlockSize(def.blockSize);
    ds->setRefreshAfterPost(def.refreshAfterPost);
    if (!def.master.isEmpty()) {
        DataSource *master = dataSource(def.master);
        if (!master)
            throw DataSetError(QStringLiteral("%1: master %2 is not defined").arg(def.name, def.master));
        ds->setMaster(master);
    }
    ds->setConnectionLossHandler([this](const fb::Error &error) { connectionFailed(error); });
    m_dataSets[def.name] = ds;
    m_dataSources[def.dataSource] = new DataSource(def.dataSource, ds, this);
    if (def.install)
        def.install(*this, *ds);
    if (!def.isQuery())
        installRecordRules(*ds, def);
    if (def.installAfterRules)
        def.installAfterRules(*this, *ds);
    return *ds;
}

Dataset *TDModBase::dataSet(const QString &name) const
{
    const auto it = m_dataSets.find(name);
    return it == m_dataSets.end() ? nullptr : it->second;
}

DataSource *TDModBase::dataSource(const QString &name) const
{
    const auto it = m_dataSources.find(name);
    return it == m_dataSources.end() ? nullptr : it->second;
}

const DatasetDef *TDModBase::definition(const QString &name) const
{
    for (const DatasetDef &def : m_defs)
        if (def.name == name)
            return &def;
    return nullptr;
}

Group TDModBase::groupOf(const Dataset &dataSet) const
{
    const DatasetDef *def = definition(dataSet.objectName());
    return def ? def->group : Group::Project;
}

fb::Transaction &TDModBase::transaction(Group group)
{
    switch (group) {
    case Group::Project: return m_project;
    case Group::Personnel: return m_personnel;
    case Group::RefData: return m_refData;
    }
    return m_project;
}

void TDModBase::setTotalCost(qint64 tenThousandths)
{
    m_totalCost = tenThousandths;
    emit totalCostChanged(tenThousandths);
}

// --- connection -------------------------------------------------------------

void TDModBase::appendConnectionParameter(const QString &line)
{
    m_connectionParameters << line;
}

QString TDModBase::connectionParameter(const QString &name) const
{
    const QString prefix = name + QLatin1Char('=');
    for (auto it = m_connectionParameters.crbegin(); it != m_connectionParameters.crend(); ++it)
        if (it->startsWith(prefix, Qt::CaseInsensitive))
            return it->mid(prefix.size());
    return {};
}

void TDModBase::connectDatabase()
{
    if (m_db.isConnected())
        return;
    m_db = fb::Attachment::attach(m_settings.database, connectionParameter(QStringLiteral("user_name")),
                                  connectionParameter(QStringLiteral("password")));
}

bool TDModBase::isConnected() const
{
    return m_db.isConnected();
}

// --- operations -------------------------------------------------------------

void TDModBase::connectionFailed(const fb::Error &error)
{
    if (!m_lossPrompt || m_reconnecting || !error.isConnectionLoss())
        return;
    if (!m_connectionGivenUp) {
        QString text = lossText();
        for (;;) {
            if (m_lossPrompt->connectionLost(text) == ConnectionLossPrompt::Choice::Quit) {
                m_connectionGivenUp = true;
                break;
            }
            try {
                reconnect();
                break;
            } catch (const std::exception &again) {
                text = QStringLiteral("The connection to the database could not be opened again:\n%1\n\n%2")
                           .arg(errorMessage(again), lossText());
            }
        }
    }
    throw Abort();
}

namespace {

// "IBDSChangeRequestResource" -> "change request resource"
QString plainName(const QString &dataSetName)
{
    QString name = dataSetName.startsWith(QLatin1String("IBDS")) ? dataSetName.mid(4) : dataSetName;
    QString words;
    for (const QChar c : std::as_const(name)) {
        if (c.isUpper() && !words.isEmpty())
            words += QLatin1Char(' ');
        words += c.toLower();
    }
    return words;
}

} // namespace

QString TDModBase::lossText() const
{
    QStringList lines{QStringLiteral("The connection to the database was lost.")};
    const std::pair<Group, QString> groups[] = {{Group::Project, QStringLiteral("Project")},
                                                {Group::Personnel, QStringLiteral("Personnel")},
                                                {Group::RefData, QStringLiteral("Reference data")}};
    bool any = false;
    for (const auto &[group, title] : groups) {
        QStringList typed;
        for (const QString &name : openOrder())
            if (Dataset *ds = dataSet(name); ds && ds->isEditing() && groupOf(*ds) == group)
                typed << plainName(name);
        if (!typed.isEmpty()) {
            lines << QStringLiteral("%1: what you typed into the %2 record%3 was not saved; it is kept in "
                                    "the window, to be saved once connected again.")
                         .arg(title, typed.join(QStringLiteral(", ")), typed.size() > 1 ? QStringLiteral("s") : QString());
            any = true;
        }
        if (m_uncommitted[int(group)]) {
            lines << QStringLiteral("%1: the changes posted since the %1 changes were last saved could not be "
                                    "saved and are lost.").arg(title);
            any = true;
        }
    }
    if (!any)
        lines << QStringLiteral("No unsaved changes were lost.");
    lines << QStringLiteral("Reconnect logs in again as the same user and carries on where you were; "
                            "Quit ends the program.");
    return lines.join(QStringLiteral("\n\n"));
}

void TDModBase::reconnect()
{
    struct Reconnecting
    {
        bool &flag;
        explicit Reconnecting(bool &f) : flag(f) { flag = true; }
        ~Reconnecting() { flag = false; }
    } reconnecting(m_reconnecting);
    // Nothing of the old connection can be ended on the server any more;
    // cut it first, so that letting go of its statements and transactions
    // asks the server nothing.
    m_db.cut();
    m_fetchUniqueId.reset();
    for (auto &[name, ds] : m_dataSets)
        ds->dropStatements();
    for (fb::Transaction *t : {&m_project, &m_personnel, &m_refData})
        t->forget();
    m_db = fb::Attachment();
    connectDatabase();
    for (fb::Transaction *t : {&m_personnel, &m_project, &m_refData})
        t->start();
    // Whatever was posted and not committed went with the old transactions.
    for (bool &uncommitted : m_uncommitted)
        uncommitted = false;
    rereadDataSets([](const Dataset &) { return true; });
}

int TDModBase::FetchUniqueId()
{
    if (!m_project.isActive())
        m_project.start();
    if (!m_fetchUniqueId)
        m_fetchUniqueId = std::make_unique<fb::Statement>(
            m_db, m_project, QStringLiteral("execute procedure PROC_FETCH_UNIQUE_ID"));
    m_fetchUniqueId->execute(m_project);
    return m_fetchUniqueId->value(0).toInt();
}

QStringList TDModBase::openOrder()
{
    return {
        QStringLiteral("IBDSSkill"), QStringLiteral("IBDSRole"), QStringLiteral("IBDSProductType"),
        QStringLiteral("IBDSSystemUser"), QStringLiteral("IBDSPersonnel"), QStringLiteral("IBDSPersonSkill"),
        QStringLiteral("IBDSProject"), QStringLiteral("IBDSProjectRole"), QStringLiteral("IBDSProjectRolePerson"),
        QStringLiteral("IBDSProduct"), QStringLiteral("IBDSIssue"), QStringLiteral("IBDSRisk"),
        QStringLiteral("IBDSChangeRequest"), QStringLiteral("IBDSChangeRequestIssue"),
        QStringLiteral("IBDSChangeRequestProduct"), QStringLiteral("IBDSChangeRequestResource"),
        QStringLiteral("IBDSQualityReview"), QStringLiteral("IBDSQualityReviewInvolvement"),
        QStringLiteral("IBQProductChangeRequest"), QStringLiteral("IBQProductQualityReview"),
        QStringLiteral("IBQIssueChangeRequest"), QStringLiteral("IBQLkupProjectRole1"),
        QStringLiteral("IBQLkupProjectRolePerson1"), QStringLiteral("IBQLkupProjectRole2"),
        QStringLiteral("IBQLkupProjectRolePerson2"),
    };
}

QStringList TDModBase::saveOrder(Group group)
{
    switch (group) {
    case Group::Project:
        // The change request's resource lines are posted by their own window,
        // never by the group's save.
        return {QStringLiteral("IBDSProject"), QStringLiteral("IBDSProjectRole"),
                QStringLiteral("IBDSProjectRolePerson"), QStringLiteral("IBDSProduct"),
                QStringLiteral("IBDSIssue"), QStringLiteral("IBDSRisk"), QStringLiteral("IBDSChangeRequest"),
                QStringLiteral("IBDSChangeRequestIssue"), QStringLiteral("IBDSChangeRequestProduct"),
                QStringLiteral("IBDSQualityReview"), QStringLiteral("IBDSQualityReviewInvolvement")};
    case Group::Personnel:
        return {QStringLiteral("IBDSPersonnel"), QStringLiteral("IBDSPersonSkill")};
    case Group::RefData:
        return {QStringLiteral("IBDSSkill"), QStringLiteral("IBDSRole"), QStringLiteral("IBDSProductType"),
                QStringLiteral("IBDSSystemUser")};
    }
    return {};
}

void TDModBase::OpenAllDataSets()
{
    for (fb::Transaction *t : {&m_personnel, &m_project, &m_refData})
        if (!t->isActive())
            t->start();
    for (const QString &name : openOrder())
        if (Dataset *ds = dataSet(name))
            ds->open();
}

void TDModBase::saveGroup(Group group)
{
    for (const QString &name : saveOrder(group)) {
        Dataset *ds = dataSet(name);
        if (ds && ds->isEditing())
            ds->post();
    }
    fb::Transaction &t = transaction(group);
    bool rolledBack = false;
    if (t.isActive()) {
        try {
            ensureAttachmentAlive();
            t.commitRetaining();
        } catch (const fb::Error &error) {
            // Not a refusal of the commit: nothing was saved, and the user
            // must not be told otherwise.
            if (error.isConnectionLoss()) {
                connectionFailed(error);
                throw;
            }
            // A failing commit is undone and not reported.
            try {
                t.rollbackRetaining();
            } catch (const fb::Error &) {
            }
            rolledBack = true;
        }
    }
    m_uncommitted[int(group)] = false;
    m_pending[int(group)] = false;
    // What the screens show was never committed: show what is there.
    if (rolledBack)
        rereadGroup(group);
}

void TDModBase::cancelGroup(Group group)
{
    // Details before their masters, so that no master's cancel finds a
    // detail still in edit (and posts it on its way to another record); the
    // rollback runs whatever a cancel does.
    std::exception_ptr failure;
    const QStringList order = openOrder();
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        Dataset *ds = dataSet(*it);
        if (!ds || !ds->isEditing() || groupOf(*ds) != group)
            continue;
        try {
            ds->cancel();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    fb::Transaction &t = transaction(group);
    try {
        if (t.isActive()) {
            ensureAttachmentAlive();
            t.rollbackRetaining();
        }
    } catch (const fb::Error &error) {
        connectionFailed(error);
        throw;
    }
    // A new user row whose account could not be added is gone with the
    // rollback: the next user posted is not a new one.
    if (group == Group::RefData)
        newUser = false;
    if (m_uncommitted[int(group)])
        rereadGroup(group);
    m_uncommitted[int(group)] = false;
    if (failure)
        std::rethrow_exception(failure);
}

void TDModBase::ensureAttachmentAlive()
{
    // An attachment ended by an administrator may have its connection left
    // open and unheard by the server: a commit or rollback sent on it would
    // wait for an answer forever and freeze the program. A ping that gets
    // no answer in time cuts the connection, and the loss is handled as any
    // other.
    m_db.ping(std::chrono::seconds(10));
}

void TDModBase::rereadGroup(Group group)
{
    // Rows posted since the last commit no longer exist, and rows deleted
    // since are back.
    rereadDataSets([this, group](const Dataset &ds) { return groupOf(ds) == group; });
}

void TDModBase::rereadDataSets(const std::function<bool(const Dataset &)> &which)
{
    // Masters before their details, each detail with its master's current
    // values; none follows its master meanwhile, so none is read twice and
    // no pending edit is posted on the way.
    std::vector<Dataset *> chosen;
    for (const QString &name : openOrder())
        if (Dataset *ds = dataSet(name); ds && ds->isOpen() && which(*ds))
            chosen.push_back(ds);
    struct Following
    {
        std::map<QString, Dataset *> &all;
        explicit Following(std::map<QString, Dataset *> &sets) : all(sets) { set(false); }
        ~Following() { set(true); }
        void set(bool on) { for (auto &[name, ds] : all) ds->setFollowMaster(on); }
    } following(m_dataSets);
    for (Dataset *ds : chosen)
        ds->reread();
}

// --- the standard record rules ----------------------------------------------

QString composeText(TDModBase &module, Dataset &dataSet, const std::vector<TextPiece> &pieces)
{
    QString out;
    for (const TextPiece &piece : pieces) {
        if (piece.field.isEmpty()) {
            out += piece.literal;
            continue;
        }
        Dataset *source = piece.dataSet.isEmpty() ? &dataSet : module.dataSet(piece.dataSet);
        Field *field = source ? source->findField(piece.field) : nullptr;
        if (!field)
            continue;
        if (field->type() == FieldType::Integer)
            out += QString::number(field->isNull() ? 0 : field->asInteger());
        else
            out += field->asString();
    }
    return out;
}

void TDModBase::installRecordRules(Dataset &ds, const DatasetDef &def)
{
    const Group group = def.group;

    // 1. Pending changes; a detail's master is posted before a new row.
    ds.beforeEdit.push_back([this, group](Dataset &) { raisePendingChanges(group); });
    ds.beforeInsert.push_back([this, group, def](Dataset &) {
        if (!def.postBeforeInsert.isEmpty()) {
            Dataset *master = dataSet(def.postBeforeInsert);
            const bool due = master && (def.postOnlyWhenInserting
                                            ? master->state() == DataSetState::Insert
                                            : master->isEditing());
            if (due)
                master->post();
        }
        raisePendingChanges(group);
    });

    // 2. Delete confirmation.
    if (!def.confirmDelete.empty()) {
        ds.beforeDelete.push_back([this, def](Dataset &d) {
            if (!m_prompt.confirm(composeText(*this, d, def.confirmDelete)))
                throw Abort();
        });
    }

    // 3. In use.
    if (!def.inUseMessage.isEmpty()) {
        ds.onDeleteError.push_back([this, message = def.inUseMessage](Dataset &, const std::exception &e) {
            const auto *error = dynamic_cast<const fb::Error *>(&e);
            if (!error || !error->hasCode(fb::isc::foreignKeyViolation))
                return ErrorAction::Fail;
            m_prompt.warning(message);
            return ErrorAction::Abort;
        });
    }

    // 4. Duplicate; a constraint with a message of its own tells which value
    // is taken.
    if (!def.duplicateMessage.isEmpty()) {
        ds.onPostError.push_back([this, def](Dataset &d, const std::exception &e) {
            const auto *error = dynamic_cast<const fb::Error *>(&e);
            if (!error || !error->hasCode(fb::isc::uniqueKeyViolation))
                return ErrorAction::Fail;
            QString message = def.duplicateMessage;
            for (const ConstraintMessage &c : def.constraintMessages)
                if (error->hasArgument(c.constraint))
                    message = composeText(*this, d, c.message);
            m_prompt.warning(message);
            return ErrorAction::Abort;
        });
    }

    // 5. New record: key, parent keys, defaults.
    ds.onNewRecord.push_back([this, def](Dataset &d) {
        if (!def.newKeyField.isEmpty())
            d.fieldByName(def.newKeyField)->setValue(FetchUniqueId());
        for (const ParentKey &p : def.parentKeys) {
            Dataset *parent = dataSet(p.fromDataSet);
            const QString from = p.fromField.isEmpty() ? p.field : p.fromField;
            d.fieldByName(p.field)->setValue(parent ? parent->fieldByName(from)->value() : QVariant());
        }
        for (const DefaultValue &v : def.defaults)
            d.fieldByName(v.field)->setValue(v.today ? QVariant(QDate::currentDate()) : v.value);
    });

    // 6. Re-read after post. Datasets that re-read as part of the post have
    // done so already; one round trip per post is enough.
    if (!def.refreshAfterPost)
        ds.afterPost.push_back([](Dataset &d) { d.refresh(); });

    // What a cancel of the group must undo. Marked first, so that a rule
    // that saves the group right after a post clears it again.
    ds.afterPost.insert(ds.afterPost.begin(), [this, group](Dataset &) { m_uncommitted[int(group)] = true; });
    ds.afterDelete.insert(ds.afterDelete.begin(), [this, group](Dataset &) { m_uncommitted[int(group)] = true; });
}

} // namespace corvadel::data
