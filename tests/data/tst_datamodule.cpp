// The data module and the dataset facility against a real server: the
// unit-of-work groups, the standard record rules, master and detail, block
// fetching and two clients on one database.

#include "ScriptedPrompt.h"
#include "support/TestDatabase.h"

#include "data/DataModule.h"
#include "data/Errors.h"
#include "data/fb/Error.h"
#include "data/fb/Script.h"
#include "data/fb/Statement.h"
#include "records/Personnel/PersonnelDataSets.h"
#include "records/Project/ProjectDataSets.h"
#include "records/Skill/SkillDataSets.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace corvadel;
using namespace corvadel::data;

namespace {

// Registers the skill, personnel, person-skill and project datasets, then connects and opens them.
// The module uses its own connection, so what the fixture's attachment sees shows only what the
// module committed. The caller owns the module, and endOfProgramCommits shows that destroying it
// commits posted rows.
std::unique_ptr<TDModBase> makeModule(const test::TestDatabase &db, data::Prompt &prompt)
{
    ConnectionSettings settings{db.connectionString(), test::TestDatabase::adminUser(),
                                test::TestDatabase::adminPassword(), test::TestDatabase::serverHost()};
    auto module = std::make_unique<TDModBase>(settings, prompt);
    module->addDataSet(records::skillDataSet());
    module->addDataSet(records::personnelDataSet());
    module->addDataSet(records::personSkillDataSet());
    module->addDataSet(records::projectDataSet());
    module->connectDatabase();
    module->OpenAllDataSets();
    return module;
}

// Unlike the script test's helper, this one opens a cursor and commits. It returns -1 when there
// is no row. Each call starts a fresh transaction, so it sees everything committed by then.
int scalar(fb::Attachment &att, const QString &sql)
{
    fb::Transaction t(att);
    t.start();
    fb::Statement s(att, t, sql);
    s.openCursor(t);
    const int v = s.fetch() ? s.value(0).toInt() : -1;
    s.closeCursor();
    t.commit();
    return v;
}

// Only PRJ_NAME is typed; the key, date and status come from the initial values. The row is posted
// into the Project group's transaction but not saved, so it is uncommitted until SaveProjectGroup
// or the module's end.
void newProject(TDModBase &m, const QString &name)
{
    Dataset *p = m.dataSet(QStringLiteral("IBDSProject"));
    p->insert();
    p->fieldByName(QStringLiteral("PRJ_NAME"))->setValue(name);
    p->post();
}

// The row is left in Insert, not posted. Callers post it themselves or let a detail insert post
// it.
void newPerson(Dataset &p, const QString &title, const QString &first, const QString &surname)
{
    p.insert();
    p.fieldByName(QStringLiteral("TITLE"))->setValue(title);
    p.fieldByName(QStringLiteral("FORENAME_FIRST"))->setValue(first);
    p.fieldByName(QStringLiteral("SURNAME"))->setValue(surname);
}

} // namespace

class DataModuleTest : public QObject
{
    Q_OBJECT

private slots:
    // The whole test case is skipped when no server is reachable. Each slot then builds its own
    // database from the schema.
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void newRecordGetsKeyAndDefaults();
    void saveLowersFlagCancelKeepsIt();
    void saveWithNothingPendingStillCommits();
    void failingCommitIsUndoneSilently();
    void cancelUndoesPostedRows();
    void duplicateWarnsAndKeepsInsertState();
    void inUseWarnsAndKeepsRow();
    void deleteConfirmation_data();
    void deleteConfirmation();
    void requiredFieldNamesFirstEmptyLabel();
    void detailPostsInsertedMasterOnly();
    void masterMoveRereadsDetail();
    void newMasterRowRereadsDetailOnce();
    void rowsArriveInBlocks();
    void listsReadOnAfterTheGroupEnds_data();
    void listsReadOnAfterTheGroupEnds();
    void locateIgnoresCaseAndMatchesPrefix();
    void endOfProgramCommits();
    void twoClients();
};

void DataModuleTest::newRecordGetsKeyAndDefaults()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *p = m->dataSet(QStringLiteral("IBDSProject"));
    QVERIFY(!m->pendingChanges(Group::Project));
    // The insert alone raises the group's pending flag, before any field is set.
    p->insert();
    QVERIFY(m->pendingChanges(Group::Project));
    QCOMPARE(p->state(), DataSetState::Insert);
    QVERIFY(p->fieldByName(QStringLiteral("PRJ_ID"))->asInteger() > 0);
    // The defaults are today's date and "Not Started". PRJ_NAME is left to the user.
    QCOMPARE(p->fieldByName(QStringLiteral("START_DATE"))->asDate(), QDate::currentDate());
    QCOMPARE(p->fieldByName(QStringLiteral("PRJ_STATUS"))->asString(), QStringLiteral("Not Started"));
    // Initial values are not the user's changes: leaving the row drops it.
    QVERIFY(!p->isModified());
    p->fieldByName(QStringLiteral("PRJ_NAME"))->setValue(QStringLiteral("Alpha"));
    p->post();
    // The re-read brings what the database set.
    QCOMPARE(p->fieldByName(QStringLiteral("CREATED_BY"))->asString(), QStringLiteral("SYSDBA"));
    QCOMPARE(p->fieldByName(QStringLiteral("CREATE_DATE"))->asDate(), QDate::currentDate());
    // Money left empty stays empty, and the remaining spend counts it as 0.
    QVERIFY(p->fieldByName(QStringLiteral("PRJ_CAP_BUDGET"))->isNull());
    QCOMPARE(p->fieldByName(QStringLiteral("CapRemainingSpend"))->asFloat(), 0.0);
}

void DataModuleTest::saveLowersFlagCancelKeepsIt()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    newProject(*m, QStringLiteral("Alpha"));
    m->SaveProjectGroup();
    QVERIFY(!m->pendingChanges(Group::Project));

    Dataset *p = m->dataSet(QStringLiteral("IBDSProject"));
    // Entering edit alone raises the flag again, with no value changed yet.
    p->edit();
    QVERIFY(m->pendingChanges(Group::Project));
    p->fieldByName(QStringLiteral("PRJ_NAME"))->setValue(QStringLiteral("Beta"));
    // The save posts the pending edit first: the dataset returns to Browse, and "Beta" is then
    // visible from the fixture's attachment.
    m->SaveProjectGroup();
    QVERIFY(!m->pendingChanges(Group::Project));
    QCOMPARE(p->state(), DataSetState::Browse);
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from PROJECT where PRJ_NAME = 'Beta'")), 1);

    p->edit();
    p->fieldByName(QStringLiteral("PRJ_NAME"))->setValue(QStringLiteral("Gamma"));
    m->CancelProjectGroup();
    QVERIFY(m->pendingChanges(Group::Project));   // a cancel does not lower it
    QCOMPARE(p->state(), DataSetState::Browse);
    // The cancel restores the last committed name, Beta, not the typed Gamma.
    QCOMPARE(p->fieldByName(QStringLiteral("PRJ_NAME"))->asString(), QStringLiteral("Beta"));
}

void DataModuleTest::saveWithNothingPendingStillCommits()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    newProject(*m, QStringLiteral("Posted only"));
    // After the post nothing is in edit, yet the count of 0 shows the row exists only in the
    // group's transaction. The save must still commit it.
    QCOMPARE(m->dataSet(QStringLiteral("IBDSProject"))->state(), DataSetState::Browse);
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from PROJECT")), 0);
    m->SaveProjectGroup();
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from PROJECT")), 1);
}

void DataModuleTest::failingCommitIsUndoneSilently()
{
    auto db = test::TestDatabase::withSchema();
    // A commit trigger that refuses while a context flag is set.
    fb::executeScript(db.attachment(), QStringLiteral(
        "create exception E_NO_COMMIT 'commit refused';\n"
        "set term ^ ;\n"
        "create trigger REFUSE_COMMIT on transaction commit as begin\n"
        "  if (rdb$get_context('USER_SESSION', 'REFUSE') = '1') then exception E_NO_COMMIT;\n"
        "end^\n"
        "set term ; ^\n"));
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    newProject(*m, QStringLiteral("Never committed"));
    {
        // The context is set through the module's own attachment and Project transaction.
        // USER_SESSION values belong to one attachment, so only the module's commits are refused.
        // The block ends the statement before the save.
        fb::Statement s(m->IBDb(), m->IBTProject(),
                        QStringLiteral("select rdb$set_context('USER_SESSION', 'REFUSE', '1') from rdb$database"));
        s.openCursor(m->IBTProject());
        s.fetch();
        s.closeCursor();
    }
    // The refused commit is handled inside the save: the flag drops, the transaction stays active,
    // the row is not in the database, and no warning is shown.
    m->SaveProjectGroup();   // must not throw
    QVERIFY(!m->pendingChanges(Group::Project));
    QVERIFY(m->IBTProject().isActive());
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from PROJECT")), 0);
    QVERIFY(prompt.warnings.isEmpty());
}

void DataModuleTest::cancelUndoesPostedRows()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    newProject(*m, QStringLiteral("Kept"));
    m->SaveProjectGroup();
    newProject(*m, QStringLiteral("Rolled back"));
    Dataset *p = m->dataSet(QStringLiteral("IBDSProject"));
    // One saved row and one row that is only posted.
    QCOMPARE(p->recordCount(), 2);
    m->CancelProjectGroup();
    // The rolled-back row is gone from the client too, not only the server.
    QCOMPARE(p->recordCount(), 1);
    // After the rollback the client's current row is the kept one.
    QCOMPARE(p->fieldByName(QStringLiteral("PRJ_NAME"))->asString(), QStringLiteral("Kept"));
}

void DataModuleTest::duplicateWarnsAndKeepsInsertState()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *s = m->dataSet(QStringLiteral("IBDSSkill"));
    s->insert();
    s->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->setValue(QStringLiteral("C++"));   // seeded already
    s->fieldByName(QStringLiteral("SKILL_CATEGORY"))->setValue(QStringLiteral("Programming"));
    // The duplicate raises Abort after one warning. The row stays in Insert with the typed values,
    // so only the description needs changing.
    QVERIFY_THROWS_EXCEPTION(Abort, s->post());
    QCOMPARE(prompt.warnings, QStringList{QStringLiteral("Skill already Exists")});
    QCOMPARE(s->state(), DataSetState::Insert);
    QCOMPARE(s->fieldByName(QStringLiteral("SKILL_CATEGORY"))->asString(), QStringLiteral("Programming"));

    s->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->setValue(QStringLiteral("Rust"));
    s->post();
    QCOMPARE(s->state(), DataSetState::Browse);
    // A posted skill is committed at once.
    QVERIFY(!m->pendingChanges(Group::RefData));
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from SKILL where SKILL_DESCRIPTION = 'Rust'")), 1);
}

void DataModuleTest::inUseWarnsAndKeepsRow()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *people = m->dataSet(QStringLiteral("IBDSPersonnel"));
    Dataset *skills = m->dataSet(QStringLiteral("IBDSSkill"));
    Dataset *held = m->dataSet(QStringLiteral("IBDSPersonSkill"));
    newPerson(*people, QStringLiteral("Mr."), QStringLiteral("Tom"), QStringLiteral("Hill"));
    // SQL is a seeded skill.
    QVERIFY(skills->locate(QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("SQL")));
    held->insert();
    QCOMPARE(people->state(), DataSetState::Browse);   // the new person was posted first
    // The new row takes the located skill's key, which links the person to SQL.
    held->fieldByName(QStringLiteral("SKILL_ID"))->setValue(skills->fieldByName(QStringLiteral("SKILL_ID"))->value());
    held->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->setValue(QStringLiteral("SQL"));
    held->post();
    // Commits both the new person and the person-skill row, so the skill is now referenced in the
    // database.
    m->SavePersonnelGroup();

    const int before = skills->recordCount();
    // Queues the answer to the confirmation the delete asks for.
    prompt.answer(true);
    // The user confirms, but the server refuses the delete while a person holds the skill. That
    // surfaces as one warning and an Abort, and the row stays in the client.
    QVERIFY_THROWS_EXCEPTION(Abort, skills->deleteRecord());
    QCOMPARE(prompt.confirmations, QStringList{QStringLiteral("Are you sure you want to delete SQL ?")});
    QCOMPARE(prompt.warnings, QStringList{QStringLiteral("Skill is in use, Deletion not allowed")});
    QCOMPARE(skills->recordCount(), before);
    QCOMPARE(skills->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->asString(), QStringLiteral("SQL"));

    // Once the skill is no longer held, it goes.
    prompt.answer(true);
    held->deleteRecord();
    // PERSON_NAME ends in a blank ("Mr. Tom Hill "), which is why two blanks stand before the "?".
    QCOMPARE(prompt.confirmations.last(), QStringLiteral("Are you sure you want to delete SQL for Mr. Tom Hill  ?"));
    // The person-skill delete must be committed before the skill is free to go.
    m->SavePersonnelGroup();
    prompt.answer(true);
    // This skill delete is not followed by a save. A reference-data change is committed at once,
    // so the count drops straight away.
    skills->deleteRecord();
    QCOMPARE(skills->recordCount(), before - 1);
}

void DataModuleTest::deleteConfirmation_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("remaining");
    // Each row gives the answer to the confirmation and how many projects should remain
    // afterwards.
    QTest::newRow("No keeps the project") << false << 1;
    QTest::newRow("Yes deletes it") << true << 0;
}

void DataModuleTest::deleteConfirmation()
{
    QFETCH(bool, yes);
    QFETCH(int, remaining);
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    newProject(*m, QStringLiteral("Doomed"));
    m->SaveProjectGroup();
    Dataset *p = m->dataSet(QStringLiteral("IBDSProject"));
    // A project's confirmation names its PRJ_ID, not its name.
    const int id = p->fieldByName(QStringLiteral("PRJ_ID"))->asInteger();
    prompt.answer(yes);
    // "Yes" deletes quietly. "No" raises Abort and keeps the row.
    if (yes)
        p->deleteRecord();
    else
        QVERIFY_THROWS_EXCEPTION(Abort, p->deleteRecord());
    QCOMPARE(prompt.confirmations,
             QStringList{QStringLiteral("Are you sure you want to delete %1 ?").arg(id)});
    QCOMPARE(p->recordCount(), remaining);
    // The save then commits the delete, or nothing, and the server's count must match the
    // client's.
    m->SaveProjectGroup();
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from PROJECT")), remaining);
}

void DataModuleTest::requiredFieldNamesFirstEmptyLabel()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *people = m->dataSet(QStringLiteral("IBDSPersonnel"));
    QSignalSpy focus(people, &Dataset::focusRequested);
    people->insert();
    // FORENAME_FIRST is empty too, yet the error names only Title. It uses the field's label,
    // while e.field() gives the field itself.
    people->fieldByName(QStringLiteral("SURNAME"))->setValue(QStringLiteral("Hill"));
    try {
        people->post();
        QFAIL("post without a title succeeded");
    } catch (const FieldRequiredError &e) {
        QCOMPARE(e.message(), QStringLiteral("Field 'Title' must have a value"));
        QCOMPARE(e.field()->name(), QStringLiteral("TITLE"));
    }
    // The failed post asks once for focus on the missing field. The row stays in Insert with Hill
    // kept.
    QCOMPARE(focus.count(), 1);
    QCOMPARE(people->state(), DataSetState::Insert);
    QCOMPARE(people->fieldByName(QStringLiteral("SURNAME"))->asString(), QStringLiteral("Hill"));
}

void DataModuleTest::detailPostsInsertedMasterOnly()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *people = m->dataSet(QStringLiteral("IBDSPersonnel"));
    Dataset *held = m->dataSet(QStringLiteral("IBDSPersonSkill"));

    newPerson(*people, QStringLiteral("Ms."), QStringLiteral("Jo"), QStringLiteral("Park"));
    people->fieldByName(QStringLiteral("FORENAME_SECOND"))->setValue(QStringLiteral("Kim"));
    // Starting a detail row posts the master that is being inserted.
    held->insert();
    QCOMPARE(people->state(), DataSetState::Browse);
    // The posted person has a derived full name, which ends in a blank. The initials "J K" come
    // from the first and second forenames.
    QCOMPARE(people->fieldByName(QStringLiteral("PERSON_NAME"))->asString(), QStringLiteral("Ms. Jo Park "));
    QCOMPARE(people->fieldByName(QStringLiteral("INITIALS"))->asString(), QStringLiteral("J K"));
    // The new detail row takes the master's key.
    QCOMPARE(held->fieldByName(QStringLiteral("PERSONNEL_ID"))->value(),
             people->fieldByName(QStringLiteral("PERSONNEL_ID"))->value());
    held->cancel();

    people->edit();
    people->fieldByName(QStringLiteral("APPOINTMENT"))->setValue(QStringLiteral("Analyst"));
    held->insert();
    // Only a master in Insert is posted for a detail. A master in Edit is left as it is.
    QCOMPARE(people->state(), DataSetState::Edit);   // an edited person is not posted
    held->cancel();
    people->cancel();

    // A new person lacking a required value is not posted, and no skill row starts.
    newPerson(*people, QString(), QStringLiteral("No"), QStringLiteral("Title"));
    // The detail insert tries to post the master. That fails on the empty title, and the error
    // passes through: the master stays in Insert and no detail row starts.
    QVERIFY_THROWS_EXCEPTION(FieldRequiredError, held->insert());
    QCOMPARE(held->state(), DataSetState::Browse);
    QCOMPARE(people->state(), DataSetState::Insert);
}

void DataModuleTest::masterMoveRereadsDetail()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *people = m->dataSet(QStringLiteral("IBDSPersonnel"));
    Dataset *skills = m->dataSet(QStringLiteral("IBDSSkill"));
    Dataset *held = m->dataSet(QStringLiteral("IBDSPersonSkill"));
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob")};
    // Ann is given one skill (k = 0) and Bob two (k = 0 and 1), so the detail counts below tell
    // the two apart.
    for (int i = 0; i < names.size(); ++i) {
        newPerson(*people, QStringLiteral("Dr."), names[i], QStringLiteral("Lee"));
        people->post();
        for (int k = 0; k <= i; ++k) {
            skills->moveTo(k);
            held->insert();
            held->fieldByName(QStringLiteral("SKILL_ID"))->setValue(skills->fieldByName(QStringLiteral("SKILL_ID"))->value());
            held->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->setValue(QStringLiteral("x"));
            held->post();
            // The re-read replaces the typed description with the skill's name.
            QCOMPARE(held->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->asString(),
                     skills->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->asString());
        }
    }
    m->SavePersonnelGroup();
    // New rows stay where they were inserted until the list is read again.
    people->close();
    people->open();
    // Ann must come before Bob in the list that is read again. Ann's detail holds her single
    // skill.
    QVERIFY(people->locate(QStringLiteral("FORENAME_FIRST"), QStringLiteral("Ann")));
    QCOMPARE(held->recordCount(), 1);
    // Moving the master re-reads the detail for Bob, whose two rows carry his key.
    people->next();
    QCOMPARE(people->fieldByName(QStringLiteral("FORENAME_FIRST"))->asString(), QStringLiteral("Bob"));
    QCOMPARE(held->recordCount(), 2);
    QCOMPARE(held->fieldByName(QStringLiteral("PERSONNEL_ID"))->value(),
             people->fieldByName(QStringLiteral("PERSONNEL_ID"))->value());
}

void DataModuleTest::newMasterRowRereadsDetailOnce()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *people = m->dataSet(QStringLiteral("IBDSPersonnel"));
    Dataset *held = m->dataSet(QStringLiteral("IBDSPersonSkill"));
    // rowsReset counts how often the detail is read again.
    QSignalSpy rereads(held, &Dataset::rowsReset);
    // The new key is set among the initial values; the detail follows the
    // new row once, not once for the key and again for the row.
    people->insert();
    QCOMPARE(rereads.count(), 1);
    QCOMPARE(held->recordCount(), 0);
    // A key the user sets on a row being edited is followed at once.
    people->fieldByName(QStringLiteral("PERSONNEL_ID"))->setValue(people->fieldByName(QStringLiteral("PERSONNEL_ID"))->asInteger() + 1);
    QCOMPARE(rereads.count(), 2);
    // The cancel returns to another master row, which reads the detail a third time.
    people->cancel();
    QCOMPARE(rereads.count(), 3);
}

void DataModuleTest::rowsArriveInBlocks()
{
    auto db = test::TestDatabase::withSchema();
    // Seeds 5000 projects with IDs 1 to 5000 and commits them before the module opens.
    fb::executeScript(db.attachment(), QStringLiteral(
        "set term ^ ;\n"
        "execute block as declare i integer = 0; begin\n"
        "  while (i < 5000) do begin\n"
        "    insert into PROJECT (PRJ_ID, PRJ_NAME, START_DATE, PRJ_STATUS) values (:i + 1, 'P' || :i, current_date, 'Not Started');\n"
        "    i = i + 1;\n"
        "  end\n"
        "end^\n"
        "set term ; ^\n"
        "commit;\n"));
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *p = m->dataSet(QStringLiteral("IBDSProject"));
    // Opening reads one block of 1000 rows.
    QCOMPARE(p->recordCount(), 1000);
    QVERIFY(p->canFetchMore());
    // Reaching row 1500 reads whole blocks until it is loaded: 1000 plus one more block makes
    // 2000.
    p->moveTo(1500);
    QCOMPARE(p->recordCount(), 2000);
    // last() reads to the end: all 5000 rows, nothing more to fetch, and the current row is the
    // zero-based 4999.
    p->last();
    QCOMPARE(p->recordCount(), 5000);
    QVERIFY(!p->canFetchMore());
    QCOMPARE(p->currentRow(), 4999);
    // The personnel register reads smaller blocks.
    QCOMPARE(m->dataSet(QStringLiteral("IBDSPersonnel"))->blockSize(), 32);
}

void DataModuleTest::listsReadOnAfterTheGroupEnds_data()
{
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("fetched");   // whole blocks, up to the target
    // lpad pads i to three digits, so text order follows number order ("Person 099" before "Person
    // 100"). That lets the row at index 100 be checked by name.
    const QString people = QStringLiteral(
        "insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME) "
        "values (:i + 1, 'Person ' || lpad(:i, 3, '0'), 'Mr.', 'P', 'S' || :i);");
    const QString projects = QStringLiteral(
        "insert into PROJECT (PRJ_ID, PRJ_NAME, START_DATE, PRJ_STATUS) "
        "values (:i + 1, 'Project ' || lpad(:i, 4, '0'), current_date, 'Not Started');");
    // Personnel, block 32, target 100: index 100 is the 101st row, so four blocks (128 rows) must
    // be read.
    QTest::newRow("personnel save") << "IBDSPersonnel" << people << 150 << 32 << true << 100 << 128;
    QTest::newRow("personnel cancel") << "IBDSPersonnel" << people << 150 << 32 << false << 100 << 128;
    // Project, block 1000, target 1050: the second block would end at 2000, but only 1100 rows
    // exist, so all 1100 are read.
    QTest::newRow("project save") << "IBDSProject" << projects << 1100 << 1000 << true << 1050 << 1100;
    QTest::newRow("project cancel") << "IBDSProject" << projects << 1100 << 1000 << false << 1050 << 1100;
}

// A group's save commits and its cancel rolls back keeping the transaction
// and its open cursors: a long list read in blocks goes on reading after
// either, past what was read before.
void DataModuleTest::listsReadOnAfterTheGroupEnds()
{
    QFETCH(QString, dataSet);
    QFETCH(QString, seed);
    QFETCH(int, rows);
    QFETCH(int, block);
    QFETCH(bool, save);
    QFETCH(int, target);
    QFETCH(int, fetched);
    auto db = test::TestDatabase::withSchema();
    // %1 is the row count and %2 is the insert run for each i.
    fb::executeScript(db.attachment(), QStringLiteral(
        "set term ^ ;\n"
        "execute block as declare i integer = 0; begin\n"
        "  while (i < %1) do begin\n"
        "    %2\n"
        "    i = i + 1;\n"
        "  end\n"
        "end^\n"
        "set term ; ^\n"
        "commit;\n").arg(rows).arg(seed));
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *ds = m->dataSet(dataSet);
    // After opening, exactly one block has been read and more remain.
    QCOMPARE(ds->recordCount(), block);
    QVERIFY(ds->canFetchMore());

    // Something pending in the group, then its save or cancel.
    ds->edit();
    ds->fieldByName(dataSet == QLatin1String("IBDSPersonnel") ? QStringLiteral("APPOINTMENT")
                                                            : QStringLiteral("PRJ_REF"))
        ->setValue(QStringLiteral("changed"));
    const Group group = dataSet == QLatin1String("IBDSPersonnel") ? Group::Personnel : Group::Project;
    if (save)
        m->saveGroup(group);
    else
        m->cancelGroup(group);
    QCOMPARE(ds->state(), DataSetState::Browse);

    // An exception from reading on is turned into a test failure that shows its text.
    try {
        ds->moveTo(target);
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QCOMPARE(ds->currentRow(), target);
    QCOMPARE(ds->recordCount(), fetched);
    if (group == Group::Personnel)
        QCOMPARE(ds->fieldByName(QStringLiteral("PERSON_NAME"))->asString(), QStringLiteral("Person 100"));
    ds->last();
    // Reading on still reaches the end, past what the first blocks held.
    QCOMPARE(ds->recordCount(), rows);
}

void DataModuleTest::locateIgnoresCaseAndMatchesPrefix()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    auto m = makeModule(db, prompt);
    Dataset *s = m->dataSet(QStringLiteral("IBDSSkill"));
    // {true, true} lets "data" find "Data Modelling". The two cases below show that the first flag
    // turns off case matching and the second accepts a prefix.
    QVERIFY(s->locate(QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("data"), {true, true}));
    QCOMPARE(s->fieldByName(QStringLiteral("SKILL_DESCRIPTION"))->asString(), QStringLiteral("Data Modelling"));
    const int row = s->currentRow();
    // A failed search leaves the current row where it was.
    QVERIFY(!s->locate(QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("zzz"), {true, true}));
    QCOMPARE(s->currentRow(), row);
    QVERIFY(!s->locate(QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("data"), {false, true}));
    QVERIFY(!s->locate(QStringLiteral("SKILL_DESCRIPTION"), QStringLiteral("Data"), {true, false}));
}

void DataModuleTest::endOfProgramCommits()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt prompt;
    {
        auto m = makeModule(db, prompt);
        // The project is posted but never saved. Destroying the module at the end of the block
        // must commit it, which the count of 1 below checks.
        newProject(*m, QStringLiteral("Posted, never saved"));
    }
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from PROJECT")), 1);
}

void DataModuleTest::twoClients()
{
    auto db = test::TestDatabase::withSchema();
    test::ScriptedPrompt promptA, promptB;
    auto a = makeModule(db, promptA);
    newProject(*a, QStringLiteral("Shared"));
    newPerson(*a->dataSet(QStringLiteral("IBDSPersonnel")), QStringLiteral("Mr."), QStringLiteral("Tom"), QStringLiteral("Hill"));
    a->SaveProjectGroup();
    a->SavePersonnelGroup();
    // B starts after both were committed, so its snapshots hold them.
    auto b = makeModule(db, promptB);
    // The two modules share one source of unique IDs, so they never get the same value.
    QVERIFY(a->FetchUniqueId() != b->FetchUniqueId());

    // Client A changes the project and does not commit.
    Dataset *pa = a->dataSet(QStringLiteral("IBDSProject"));
    pa->edit();
    pa->fieldByName(QStringLiteral("PRJ_REF"))->setValue(QStringLiteral("A"));
    pa->post();

    // The Project group does not wait: B fails at once with the lock conflict.
    Dataset *pb = b->dataSet(QStringLiteral("IBDSProject"));
    // B sees the project A committed. A's uncommitted change is not visible to B.
    QCOMPARE(pb->recordCount(), 1);
    pb->edit();
    pb->fieldByName(QStringLiteral("PRJ_REF"))->setValue(QStringLiteral("B"));
    try {
        // B's update hits the row A holds. It fails at once with a lock conflict, and B's row
        // stays in Edit so the user can retry or cancel.
        pb->post();
        QFAIL("B's update did not fail");
    } catch (const fb::Error &e) {
        QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
    }
    QCOMPARE(pb->state(), DataSetState::Edit);
    pb->cancel();
    // A's commit releases the project row before the Personnel part starts.
    a->SaveProjectGroup();

    // The Personnel group waits for the other client's transaction to end.
    Dataset *ea = a->dataSet(QStringLiteral("IBDSPersonnel"));
    ea->edit();
    ea->fieldByName(QStringLiteral("APPOINTMENT"))->setValue(QStringLiteral("A"));
    ea->post();

    Dataset *eb = b->dataSet(QStringLiteral("IBDSPersonnel"));
    eb->edit();
    eb->fieldByName(QStringLiteral("APPOINTMENT"))->setValue(QStringLiteral("B"));
    // B's attachment number lets the monitor pick out B's statement.
    const int attachmentB = scalar(b->IBDb(), QStringLiteral("select current_connection from rdb$database"));
    // B's post blocks on A's row; run it off the main thread, which touches
    // neither module until the post is over.
    std::atomic<bool> finished{false};
    QString failure;
    // eb->post() blocks until A's transaction ends. Any exception text is kept in failure, which
    // is read only after the join.
    std::thread other([&] {
        try {
            eb->post();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        finished = true;
    });
    // Whatever ends this test, A's transaction ends first so that B's post
    // can return, and the thread is joined.
    auto joinOther = qScopeGuard([&] {
        if (!other.joinable())
            return;
        try {
            a->CancelPersonnelGroup();
        } catch (const std::exception &) {
        }
        other.join();
    });

    // B's update is seen at the server, still running, before A ends.
    fb::Attachment monitor = db.connect();
    const QString running = QStringLiteral(
        "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = %1 and MON$STATE = 1 "
        "and MON$SQL_TEXT containing 'update PERSONNEL'").arg(attachmentB);
    QDeadlineTimer patience(std::chrono::minutes(1));   // a guard against hanging, not a measure
    bool seen = false;
    // The loop stops once B's statement is seen, once B's post returns, or after one minute.
    while (!finished && !seen && !patience.hasExpired()) {
        seen = scalar(monitor, running) > 0;
        if (!seen)
            QThread::msleep(10);
    }
    // B's post returning before A ended means it did not wait.
    if (finished)
        QFAIL(qPrintable(QStringLiteral("B's post returned while A's change was pending: ") + failure));
    QVERIFY2(seen, "B's update never showed at the server");
    monitor.detach();

    // A takes its change back: B, having waited, now writes its own.
    a->CancelPersonnelGroup();
    other.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(eb->state(), DataSetState::Browse);
    b->SavePersonnelGroup();
    // Only B's value reached the database: A's change was cancelled, and B's was posted and saved.
    QCOMPARE(scalar(db.attachment(), QStringLiteral("select count(*) from PERSONNEL where APPOINTMENT = 'B'")), 1);
}

QTEST_GUILESS_MAIN(DataModuleTest)
#include "tst_datamodule.moc"
