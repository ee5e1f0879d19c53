#pragma once

// Two clients editing the same rows in random interleavings: two projects
// (Project group, no wait) and two people (Personnel group, waiting). Each
// step one client types a new value into one row and posts it, or posts and
// saves it, or saves again an edit that failed before. Every typed value must
// end up committed (checked against the database right after each save), or
// still in its window, in edit, with what was typed; or dropped by the
// user's own cancel after a second refusal. Anything else counts as lost.
//
// One thread: a waiting transaction that met the other client's uncommitted
// row would wait for ever, so before a client touches such a row of a
// waiting group the other client saves first, as a second user would.

#include "../data/ScriptedPrompt.h"
#include "support/TestDatabase.h"

#include "data/DataModule.h"
#include "data/fb/Error.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "records/DataSets.h"

#include <QRandomGenerator>

#include <algorithm>

#include <map>
#include <memory>
#include <optional>

namespace corvadel::test {

struct TwoClientCounts
{
    int steps = 0;
    int posts = 0;          // posts that went through
    int saves = 0;          // group saves that committed
    int conflicts = 0;      // posts refused by the other client's change
    int savedOnRetry = 0;   // refused edits saved again later
    int givenUp = 0;        // edits dropped by the user's cancel after a second refusal
    int lost = 0;           // edits neither committed, nor in their window, nor cancelled
    QStringList faults;     // what went wrong, for the report
};

inline const char *twoClientSeed()
{
    return R"(
insert into PROJECT (PRJ_ID, PRJ_NAME, START_DATE, PRJ_STATUS) values (910001, 'North', current_date, 'In Progress');
insert into PROJECT (PRJ_ID, PRJ_NAME, START_DATE, PRJ_STATUS) values (910002, 'South', current_date, 'In Progress');
insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME) values (910011, 'Ms. Ada Park ', 'Ms.', 'Ada', 'Park');
insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME) values (910012, 'Mr. Ben Cole ', 'Mr.', 'Ben', 'Cole');
commit;
)";
}

class TwoClientRun
{
public:
    TwoClientRun(const TestDatabase &db, fb::Attachment &observer, quint32 seed)
        : m_observer(observer), m_random(seed)
    {
        for (Client &c : m_clients) {
            c.module = std::make_unique<data::TDModBase>(
                data::ConnectionSettings{db.connectionString(), TestDatabase::adminUser(),
                                         TestDatabase::adminPassword(), TestDatabase::serverHost()},
                c.prompt);
            records::addAllDataSets(*c.module);
            c.module->connectDatabase();
            c.module->OpenAllDataSets();
        }
    }

    TwoClientCounts run(int steps)
    {
        for (int step = 0; step < steps; ++step) {
            ++m_counts.steps;
            this->step(step);
        }
        finish();
        return m_counts;
    }

private:
    struct Typed
    {
        int row;
        QString value;
        int refusals = 1;
    };
    struct GroupState
    {
        std::map<int, QString> posted;   // row -> value posted, not yet committed
        std::optional<Typed> window;     // an edit refused and still in its window
    };
    struct Client
    {
        ScriptedPrompt prompt;
        std::unique_ptr<data::TDModBase> module;
        GroupState groups[2];
    };

    static constexpr int Project = 0;
    static constexpr int Personnel = 1;

    static data::Group groupOf(int g) { return g == Project ? data::Group::Project : data::Group::Personnel; }
    static QString dataSetOf(int g) { return g == Project ? QStringLiteral("IBDSProject") : QStringLiteral("IBDSPersonnel"); }
    static QString keyOf(int g) { return g == Project ? QStringLiteral("PRJ_ID") : QStringLiteral("PERSONNEL_ID"); }
    static QString fieldOf(int g) { return g == Project ? QStringLiteral("PRJ_REF") : QStringLiteral("APPOINTMENT"); }
    static int rowKey(int g, int row) { return (g == Project ? 910001 : 910011) + row; }

    void fault(const QString &what)
    {
        ++m_counts.lost;
        m_counts.faults << what;
    }

    QString committedValue(int g, int row)
    {
        const QString sql = g == Project
            ? QStringLiteral("select PRJ_REF from PROJECT where PRJ_ID = %1").arg(rowKey(g, row))
            : QStringLiteral("select APPOINTMENT from PERSONNEL where PERSONNEL_ID = %1").arg(rowKey(g, row));
        fb::Transaction t(m_observer);
        t.start();
        fb::Statement s(m_observer, t, sql);
        s.openCursor(t);
        const QString v = s.fetch() ? s.value(0).toString() : QString();
        s.closeCursor();
        t.commit();
        return v;
    }

    // The client saved the group: what it had posted must now be committed.
    void saved(Client &c, int g)
    {
        ++m_counts.saves;
        GroupState &state = c.groups[g];
        for (const auto &[row, value] : state.posted)
            if (committedValue(g, row) != value)
                fault(QStringLiteral("saved value %1 is not in the database").arg(value));
        state.posted.clear();
    }

    // A refused post or save: the edit must still be there with its value.
    bool keptInWindow(Client &c, int g, const Typed &typed, const fb::Error &error)
    {
        data::Dataset &ds = *c.module->dataSet(dataSetOf(g));
        if (!error.isLockConflict())
            m_counts.faults << QStringLiteral("unexpected error: %1").arg(error.message());
        if (ds.state() != data::DataSetState::Edit
            || ds.fieldByName(keyOf(g))->asInteger() != rowKey(g, typed.row)
            || ds.fieldByName(fieldOf(g))->asString() != typed.value) {
            fault(QStringLiteral("refused edit %1 left its window").arg(typed.value));
            return false;
        }
        return true;
    }

    // A waiting group would wait for ever on the other client's uncommitted
    // rows: the other user saves first, or cancels when even that is refused.
    void otherSavesFirst(Client &other, int g)
    {
        GroupState &theirs = other.groups[g];
        if (g != Personnel || theirs.posted.empty())
            return;
        try {
            other.module->saveGroup(groupOf(g));
            if (theirs.window) {
                theirs.posted[theirs.window->row] = theirs.window->value;
                theirs.window.reset();
                ++m_counts.savedOnRetry;
            }
            saved(other, g);
        } catch (const fb::Error &e) {
            if (theirs.window)
                keptInWindow(other, g, *theirs.window, e);
            giveUp(other, g);
        }
    }

    void saveGroup(Client &c, int g)
    {
        c.module->saveGroup(groupOf(g));
        saved(c, g);
    }

    void giveUp(Client &c, int g)
    {
        GroupState &state = c.groups[g];
        c.module->cancelGroup(groupOf(g));
        m_counts.givenUp += 1 + int(state.posted.size());
        state.posted.clear();
        state.window.reset();
        if (c.module->dataSet(dataSetOf(g))->isEditing())
            fault(QStringLiteral("a cancelled edit stayed open"));
    }

    void step(int step)
    {
        const int who = int(m_random.bounded(2));
        const int g = int(m_random.bounded(2));
        const int row = int(m_random.bounded(2));
        Client &me = m_clients[who];
        Client &other = m_clients[1 - who];
        GroupState &state = me.groups[g];
        data::Dataset &ds = *me.module->dataSet(dataSetOf(g));

        if (state.window) {
            Typed typed = *state.window;
            otherSavesFirst(other, g);
            try {
                me.module->saveGroup(groupOf(g));
                state.posted[typed.row] = typed.value;
                state.window.reset();
                ++m_counts.savedOnRetry;
                saved(me, g);
            } catch (const fb::Error &e) {
                if (!keptInWindow(me, g, typed, e))
                    state.window.reset();
                else if (++state.window->refusals > 2)
                    giveUp(me, g);
            }
            return;
        }

        otherSavesFirst(other, g);
        const Typed typed{row, QStringLiteral("c%1 s%2").arg(who).arg(step)};
        if (!ds.locate(keyOf(g), rowKey(g, row))) {
            fault(QStringLiteral("row %1 not found").arg(rowKey(g, row)));
            return;
        }
        ds.edit();
        ds.fieldByName(fieldOf(g))->setValue(typed.value);
        const bool saveNow = m_random.bounded(3) == 0;
        try {
            ds.post();
            ++m_counts.posts;
            state.posted[row] = typed.value;
            if (saveNow)
                saveGroup(me, g);
        } catch (const fb::Error &e) {
            ++m_counts.conflicts;
            if (keptInWindow(me, g, typed, e))
                state.window = typed;
        }
    }

    // Both users save what they still have, the refused edits once more.
    void finish()
    {
        for (int g : {Project, Personnel}) {
            for (int round = 0; round < 2; ++round) {
                // In a waiting group a save that posts a refused edit waits
                // for the other user's uncommitted rows: whoever has nothing
                // left to post commits first, so nobody waits on the other.
                std::vector<Client *> order;
                for (Client &c : m_clients)
                    order.push_back(&c);
                std::stable_partition(order.begin(), order.end(),
                                      [g](Client *c) { return !c->groups[g].window; });
                for (Client *client : order) {
                    Client &c = *client;
                    GroupState &state = c.groups[g];
                    if (!state.window && state.posted.empty())
                        continue;
                    try {
                        c.module->saveGroup(groupOf(g));
                        if (state.window) {
                            state.posted[state.window->row] = state.window->value;
                            state.window.reset();
                            ++m_counts.savedOnRetry;
                        }
                        saved(c, g);
                    } catch (const fb::Error &e) {
                        if (keptInWindow(c, g, *state.window, e) && round == 1)
                            giveUp(c, g);
                    }
                }
            }
        }
    }

    fb::Attachment &m_observer;
    QRandomGenerator m_random;
    Client m_clients[2];
    TwoClientCounts m_counts;
};

} // namespace corvadel::test
