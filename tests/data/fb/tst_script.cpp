// The script runner: splitting an isql-style script into statements, and
// running one on the real server, procedure and trigger bodies included.
// Also the program's own schema as the runner loads it: its tables, keys,
// references, unique-key procedure and audit triggers, read from the catalogue.
#include "data/fb/Attachment.h"
#include "data/fb/Error.h"
#include "data/fb/Script.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace corvadel::fb;
using corvadel::test::TestDatabase;

// Qt Test runs the private slots in the order they are declared. The catalogue checks depend on
// that order: programSchemaLoads fills m_schema, the later programSchema slots read it, and
// cleanupTestCase releases it once every slot has run.
class TestScript : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a script, the statement texts expected from it, and the line on which each
    // statement's own text starts. Comments and SET TERM commands in front of a statement do not
    // count towards that line.
    void split_data();
    void split();

    // Needs a live server. It runs a script of sequences, a trigger and a procedure through
    // executeScript, then checks the result from a second attachment.
    void runsTermBlocksAndCommits();
    void failureNamesTheLineAndKeepsEarlierDefinitions();
    void refusesWhatItCannotRun_data();
    void refusesWhatItCannotRun();
    void fixtureRunsSchemaFileAndDropsDatabase();
    void fixtureDropsLeftoversOfDeadProcesses();
    void programSchemaLoads();
    void programSchemaTables_data();
    void programSchemaTables();
    void programSchemaReferences_data();
    void programSchemaReferences();
    void programSchemaUniqueKeysAndConstraints();
    void cleanupTestCase();

private:
    // Reads column 0 of the single row that execute() leaves, as an int. The transaction it starts
    // is neither committed nor rolled back here. It serves counts, max() and execute procedure,
    // which each give one row.
    static int scalar(Attachment &att, const QString &sql);
    // The first column of every row, trimmed (catalogue names are padded).
    static QStringList column(Attachment &att, const QString &sql);

    // The program's schema, made once for the catalogue checks.
    std::unique_ptr<TestDatabase> m_schema;
};

int TestScript::scalar(Attachment &att, const QString &sql)
{
    Transaction transaction(att);
    transaction.start();
    Statement statement(att, transaction, sql);
    statement.execute(transaction);
    return statement.value(0).toInt();
}

// Starts its own transaction, walks the whole cursor and commits. An empty result gives an empty
// list, which the catalogue checks compare with QStringList() to assert that something is absent.
QStringList TestScript::column(Attachment &att, const QString &sql)
{
    Transaction transaction(att);
    transaction.start();
    Statement statement(att, transaction, sql);
    statement.openCursor(transaction);
    QStringList values;
    while (statement.fetch())
        values << statement.value(0).toString().trimmed();
    statement.closeCursor();
    transaction.commit();
    return values;
}

void TestScript::split_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("semicolons")
        << "create table A (X integer);\ncreate table B (Y integer);\n"
        << QStringList{"create table A (X integer)", "create table B (Y integer)"} << QList<int>{1, 2};
    QTest::newRow("SET TERM block")
        << "SET TERM ^ ;\ncreate procedure P as begin x = 1; y = 2; end^\nSET TERM ; ^\ncreate table T (x int);"
        << QStringList{"create procedure P as begin x = 1; y = 2; end", "create table T (x int)"}
        << QList<int>{2, 4};
    // The lower-case command is recognised, and so is a new terminator written directly against it
    // with no blank.
    QTest::newRow("lower-case set term, no blank before the terminator")
        << "set term ^;\nselect 1 from X^\nset term ;^\nselect 2 from Y;"
        << QStringList{"select 1 from X", "select 2 from Y"} << QList<int>{2, 4};
    // A terminator may be longer than one character. The ';' inside the literal is ignored, and
    // the closing set term yields nothing, so exactly one statement remains.
    QTest::newRow("terminator of two characters")
        << "set term !! ;\nselect ';' from X!!\nset term ; !!\n"
        << QStringList{"select ';' from X"} << QList<int>{2};
    // A ';' inside a double-quoted name, a single-quoted literal or a q'{...}' string does not end
    // the statement.
    QTest::newRow("terminators inside literals and quoted names")
        << "insert into \"T;1\" values ('a;b', q'{c;d}');\n"
        << QStringList{"insert into \"T;1\" values ('a;b', q'{c;d}')"} << QList<int>{1};
    // Line and block comments are skipped along with any ';' in them. The statement's line is 3,
    // where create starts, not 2 where the block comment opens. The comment after the terminator
    // adds no empty statement.
    QTest::newRow("terminators inside comments")
        << "-- first; comment\n/* second;\n comment */ create table T (x int); /* ; */\n"
        << QStringList{"create table T (x int)"} << QList<int>{3};
    // Text that looks like SET TERM inside a literal is data, so the terminator stays ';' for the
    // next statement.
    QTest::newRow("SET TERM inside a literal is data")
        << "insert into T values ('set term ^ ;');\ninsert into T values ('x');"
        << QStringList{"insert into T values ('set term ^ ;')", "insert into T values ('x')"}
        << QList<int>{1, 2};
    QTest::newRow("last statement without terminator")
        << "create table A (X integer);\n\ncreate table B (Y integer)\n"
        << QStringList{"create table A (X integer)", "create table B (Y integer)"} << QList<int>{1, 3};
    // Nothing but comments after the last terminator gives no extra, empty statement.
    QTest::newRow("only comments after the last terminator")
        << "commit;\n-- the end\n/* really */\n" << QStringList{"commit"} << QList<int>{1};
}

void TestScript::split()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QFETCH(QList<int>, lines);

    // Texts and lines are compared as separate lists, so a failure shows which of the two differs.
    const QList<ScriptStatement> split = splitScript(script);
    QStringList texts;
    QList<int> lineNumbers;
    for (const ScriptStatement &statement : split) {
        texts.append(statement.text);
        lineNumbers.append(statement.line);
    }
    QCOMPARE(texts, statements);
    QCOMPARE(lineNumbers, lines);
}

// Trace of the script: the first insert takes ID 1 and is rolled back. 'Grüße' takes ID 2 and is
// committed by commit work. The last insert takes ID 3 and has no commit in the script. The count
// of 2 and max(ID) of 3 seen below therefore show that executeScript commits what is left at the
// end.
void TestScript::runsTermBlocksAndCommits()
{
    CORVADEL_REQUIRE_SERVER();
    TestDatabase db;
    executeScript(db.attachment(), QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "SET AUTODDL ON;\n"
        "create sequence GEN_ITEM;\n"
        "create table ITEM (ID integer not null primary key, NAME varchar(20), NAME_LENGTH integer);\n"
        "set term ^ ;\n"
        "create trigger ITEM_BI for ITEM before insert as\n"
        "begin\n"
        "  if (new.ID is null) then new.ID = next value for GEN_ITEM;\n"
        "  new.NAME_LENGTH = char_length(new.NAME);\n"
        "end^\n"
        "create procedure ITEM_COUNT returns (N integer) as\n"
        "begin select count(*) from ITEM into :N; end^\n"
        "set term ; ^\n"
        "insert into ITEM (NAME) values ('rolled back');\n"
        "rollback;\n"
        "insert into ITEM (NAME) values ('Grüße');\n"
        "commit work;\n"
        "insert into ITEM (NAME) values ('committed at the end');\n"));

    // A separate attachment sees only committed rows, so what it reads is what the script actually
    // committed.
    Attachment other = db.connect();
    QCOMPARE(scalar(other, QStringLiteral("select count(*) from ITEM")), 2);
    // Characters, not bytes: the text went in as UTF-8.
    QCOMPARE(scalar(other, QStringLiteral("select NAME_LENGTH from ITEM where NAME = 'Grüße'")), 5);
    // The procedure's output N comes back as the single column read by scalar.
    QCOMPARE(scalar(other, QStringLiteral("execute procedure ITEM_COUNT")), 2);
    // The trigger numbered the rows; the rolled-back insert used a number too.
    QCOMPARE(scalar(other, QStringLiteral("select max(ID) from ITEM")), 3);
}

void TestScript::failureNamesTheLineAndKeepsEarlierDefinitions()
{
    CORVADEL_REQUIRE_SERVER();
    TestDatabase db;
    try {
        executeScript(db.attachment(), QStringLiteral(
            "create table GOOD (ID integer);\n"
            "\n"
            "insert into GOOD (ID) values (1);\n"
            "insert into MISSING (ID) values (1);\n"
            "create table NEVER (ID integer);\n"));
        QFAIL("the script ran past a bad statement");
    } catch (const Error &error) {
        // The error carries at least one server code, so it comes from the server rather than from
        // the splitting.
        QVERIFY(!error.codes().empty());
        QVERIFY2(error.message().contains(QStringLiteral("line 4")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("MISSING")), qPrintable(error.message()));
    }
    Attachment other = db.connect();
    // GOOD was created before the failure and survives it. NEVER, which comes after the failing
    // line, does not exist.
    QCOMPARE(scalar(other, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'GOOD'")), 1);
    QCOMPARE(scalar(other, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'NEVER'")), 0);
    // The insert after the last commit went with the failure.
    QCOMPARE(scalar(other, QStringLiteral("select count(*) from GOOD")), 0);
}

void TestScript::refusesWhatItCannotRun_data()
{
    QTest::addColumn<QString>("script");
    // Each row is a one-statement script that the runner refuses. SET SQL DIALECT 3 ran in an
    // earlier test, so only other dialects are refused.
    QTest::newRow("another dialect") << "set sql dialect 1;";
    QTest::newRow("create database") << "create database 'x.fdb';";
    QTest::newRow("a select") << "select 1 from rdb$database;";
}

void TestScript::refusesWhatItCannotRun()
{
    CORVADEL_REQUIRE_SERVER();
    QFETCH(QString, script);
    TestDatabase db;
    // The refusal is a std::invalid_argument, a different type from the server's Error.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, executeScript(db.attachment(), script));
}

// The inner block ends the fixture's life before the final attach. The connection string is saved
// first so the dropped database can still be named.
void TestScript::fixtureRunsSchemaFileAndDropsDatabase()
{
    CORVADEL_REQUIRE_SERVER();
    QString connection;
    {
        // The fixture is built from a schema file rather than inline text, so the seeded row below
        // also checks splitting on a real file.
        TestDatabase db(QStringLiteral(FIXTURE_SCHEMA_FILE));
        connection = db.connectionString();
        // The connection string has the form host:path, which the leftover names below copy.
        QVERIFY(connection.startsWith(TestDatabase::serverHost() + u':'));
        Attachment other = db.connect();
        // The seeded body contains a ';' inside its literal, and it arrives whole.
        QCOMPARE(scalar(other, QStringLiteral("select NOTE_ID from NOTE where BODY = 'seeded; with a semicolon'")), 1);
    }
    // Gone with the fixture.
    QVERIFY_THROWS_EXCEPTION(Error, Attachment::attach(connection, TestDatabase::adminUser(),
                                                       TestDatabase::adminPassword()));
}

void TestScript::fixtureDropsLeftoversOfDeadProcesses()
{
    CORVADEL_REQUIRE_SERVER();
    // No process ever has the number pid_max.
    QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
    QVERIFY(pidMax.open(QIODevice::ReadOnly));
    const qint64 deadPid = pidMax.readAll().trimmed().toLongLong();
    QVERIFY(deadPid > 0);
    // Builds host:/tmp/corvadel-test-<pid>-0-<tag>.fdb, the name form that dropLeftovers looks
    // for, using a pid no live process can hold.
    const auto leftover = [&](const char *tag) {
        return QStringLiteral("%1:/tmp/corvadel-test-%2-0-%3.fdb")
            .arg(TestDatabase::serverHost())
            .arg(deadPid)
            .arg(QLatin1StringView(tag));
    };
    const QString abandoned = leftover("abandoned");
    const QString attached = leftover("attached");
    // Created and detached at once, so no attachment remains on this database.
    Attachment::create(abandoned, TestDatabase::adminUser(), TestDatabase::adminPassword()).detach();
    // holder stays attached, so this database counts as in use while dropLeftovers runs.
    Attachment holder = Attachment::create(attached, TestDatabase::adminUser(), TestDatabase::adminPassword());

    TestDatabase::dropLeftovers();

    QVERIFY_THROWS_EXCEPTION(Error, Attachment::attach(abandoned, TestDatabase::adminUser(),
                                                       TestDatabase::adminPassword()));
    // In use: left alone.
    Attachment::attach(attached, TestDatabase::adminUser(), TestDatabase::adminPassword()).detach();
    // The in-use database is not dropped by dropLeftovers, so it is dropped here to leave nothing
    // behind.
    holder.dropDatabase();
}

// The program's own schema is part of the tree: missing, it fails.
void TestScript::programSchemaLoads()
{
    CORVADEL_REQUIRE_SERVER();
    QVERIFY2(QFile::exists(QStringLiteral(CORVADEL_SCHEMA_FILE)), CORVADEL_SCHEMA_FILE " is missing");
    // If the file check above fails, the slot returns before this line, m_schema stays null, and
    // every later catalogue slot reports "the schema did not load".
    m_schema = std::make_unique<TestDatabase>(TestDatabase::withSchema());
    // Every table the client reads and writes.
    const QStringList tables{
        "PROJECT", "PERSONNEL", "SKILL", "PERSON_SKILL", "ROLES", "PROJECT_ROLE", "PROJECT_ROLE_PERSON",
        "PRODUCT_TYPE", "PRODUCT", "ISSUE", "RISK", "CHANGE_REQUEST", "CHANGE_REQUEST_ISSUE",
        "CHANGE_REQUEST_PRODUCT", "CHANGE_REQUEST_RESOURCE", "QUALITY_REVIEW", "QUALITY_REVIEW_INVOLVEMENT",
        "SYSTEM_USER"};
    // User tables only: the system flag is 0 or null, and views, which have view BLR, are left
    // out.
    const QStringList present = column(m_schema->attachment(), QStringLiteral(
        "select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$VIEW_BLR is null"));
    // Only presence is checked. Tables beyond this list do not fail the test.
    for (const QString &table : tables)
        QVERIFY2(present.contains(table), qPrintable(table));
}

void TestScript::programSchemaTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("primaryKey");
    QTest::addColumn<bool>("audited");
    // audited defaults to true. SKILL, ROLES and PRODUCT_TYPE pass false, which means those tables
    // must have none of the audit columns.
    auto row = [](const char *table, QStringList key, bool audited = true) {
        QTest::newRow(table) << QString::fromLatin1(table) << key << audited;
    };
    row("PROJECT", {"PRJ_ID"});
    row("PERSONNEL", {"PERSONNEL_ID"});
    row("SKILL", {"SKILL_ID"}, false);
    row("PERSON_SKILL", {"PERSONNEL_ID", "SKILL_ID"});
    row("ROLES", {"ROLE_ID"}, false);
    row("PROJECT_ROLE", {"PRJ_ID", "ROLE_ID"});
    row("PROJECT_ROLE_PERSON", {"PRJ_ID", "ROLE_ID", "PERSONNEL_ID"});
    row("PRODUCT_TYPE", {"PRODUCT_TYPE_ID"}, false);
    row("PRODUCT", {"PRODUCT_ID"});
    row("ISSUE", {"ISSUE_ID"});
    row("RISK", {"RISK_ID"});
    row("CHANGE_REQUEST", {"CR_ID"});
    row("CHANGE_REQUEST_ISSUE", {"CR_ID", "ISSUE_ID"});
    row("CHANGE_REQUEST_PRODUCT", {"CR_ID", "PRODUCT_ID"});
    row("CHANGE_REQUEST_RESOURCE", {"CR_ID", "ROLE_ID"});
    row("QUALITY_REVIEW", {"QR_ID"});
    row("QUALITY_REVIEW_INVOLVEMENT", {"QR_ID", "PRJ_ID", "INVOLVEMENT_ROLE_ID", "INVOLVEMENT_PERSONNEL_ID"});
    row("SYSTEM_USER", {"USER_ID"});
}

// Each table's key, and the audit columns with the trigger that fills them
// on insert and on update.
void TestScript::programSchemaTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, primaryKey);
    QFETCH(bool, audited);
    CORVADEL_REQUIRE_SERVER();
    // m_schema is null when programSchemaLoads failed or was skipped.
    QVERIFY2(m_schema != nullptr, "the schema did not load");
    Attachment &att = m_schema->attachment();

    // Primary-key columns are read from the segments of the key's index. The query fixes no order,
    // so both lists are sorted before they are compared.
    QStringList key = column(att, QStringLiteral(
        "select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
        "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
        "where c.RDB$RELATION_NAME = '%1' and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'").arg(table));
    key.sort();
    primaryKey.sort();
    QCOMPARE(key, primaryKey);

    const QStringList auditColumns{"CREATE_DATE", "CREATE_TIME", "CREATED_BY",
                                   "UPDATE_DATE", "UPDATE_TIME", "UPDATED_BY"};
    const QStringList columns = column(att, QStringLiteral(
        "select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1'").arg(table));
    // Each of the six columns must be present exactly when the table is audited. For example,
    // SKILL must have none of them and PROJECT must have all six.
    for (const QString &audit : auditColumns)
        QVERIFY2(columns.contains(audit) == audited, qPrintable(audit));

    // Active triggers of the table by what they fire on: before insert
    // (alone or with other actions) and before update.
    const QString triggers = QStringLiteral(
        "select count(*) from RDB$TRIGGERS where RDB$RELATION_NAME = '%1' and coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
        "and RDB$TRIGGER_INACTIVE = 0 and RDB$TRIGGER_TYPE in (%2)").arg(table);
    // Triggers are only required for audited tables. Nothing is checked about triggers on the
    // others.
    if (audited) {
        QVERIFY(scalar(att, triggers.arg(QStringLiteral("1, 17, 25, 113"))) > 0);
        QVERIFY(scalar(att, triggers.arg(QStringLiteral("3, 17, 27, 113"))) > 0);
    }
}

void TestScript::programSchemaReferences_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("referenced");
    // The references whose rows must not be deleted while referred to. The
    // person-in-role and resource rows reach the project and the role
    // through their project role.
    const struct
    {
        // The table the foreign key points at.
        const char *referenced;
        // The key's columns in key position order, joined by ',' with no blanks, as
        // programSchemaReferences builds them.
        const char *columns;
        // Every table that holds this key towards referenced.
        std::initializer_list<const char *> tables;
    } references[] = {
        {"PROJECT", "PRJ_ID",
         {"PROJECT_ROLE", "PRODUCT", "ISSUE", "RISK", "CHANGE_REQUEST", "CHANGE_REQUEST_PRODUCT", "QUALITY_REVIEW",
          "QUALITY_REVIEW_INVOLVEMENT"}},
        {"PERSONNEL", "PERSONNEL_ID", {"PERSON_SKILL", "PROJECT_ROLE_PERSON"}},
        {"PERSONNEL", "OWNER_PERSONNEL_ID", {"PRODUCT", "ISSUE", "RISK", "CHANGE_REQUEST", "QUALITY_REVIEW"}},
        {"PERSONNEL", "RAISED_BY_PERSONNEL_ID", {"ISSUE", "RISK", "CHANGE_REQUEST"}},
        {"PERSONNEL", "COMPLETED_BY_PERSONNEL_ID", {"CHANGE_REQUEST_PRODUCT", "CHANGE_REQUEST_RESOURCE"}},
        {"PERSONNEL", "FACILITATED_BY_PERSONNEL_ID", {"QUALITY_REVIEW"}},
        {"PERSONNEL", "INVOLVEMENT_PERSONNEL_ID", {"QUALITY_REVIEW_INVOLVEMENT"}},
        {"SKILL", "SKILL_ID", {"PERSON_SKILL"}},
        {"ROLES", "ROLE_ID", {"PROJECT_ROLE", "PRODUCT"}},
        {"ROLES", "OWNER_ROLE_ID", {"ISSUE", "RISK", "CHANGE_REQUEST", "QUALITY_REVIEW"}},
        {"ROLES", "RAISED_BY_ROLE_ID", {"ISSUE", "RISK", "CHANGE_REQUEST"}},
        {"ROLES", "COMPLETED_BY_ROLE_ID", {"CHANGE_REQUEST_PRODUCT", "CHANGE_REQUEST_RESOURCE"}},
        {"ROLES", "FACILITATED_BY_ROLE_ID", {"QUALITY_REVIEW"}},
        {"ROLES", "INVOLVEMENT_ROLE_ID", {"QUALITY_REVIEW_INVOLVEMENT"}},
        {"PROJECT_ROLE", "PRJ_ID,ROLE_ID", {"PROJECT_ROLE_PERSON", "CHANGE_REQUEST_RESOURCE"}},
        {"PRODUCT_TYPE", "PRODUCT_TYPE_ID", {"PRODUCT"}},
        {"PRODUCT", "PRODUCT_ID", {"CHANGE_REQUEST_PRODUCT", "QUALITY_REVIEW"}},
        {"ISSUE", "ISSUE_ID", {"CHANGE_REQUEST_ISSUE"}},
        {"CHANGE_REQUEST", "CR_ID", {"CHANGE_REQUEST_ISSUE", "CHANGE_REQUEST_PRODUCT", "CHANGE_REQUEST_RESOURCE"}},
        {"QUALITY_REVIEW", "QR_ID", {"QUALITY_REVIEW_INVOLVEMENT"}},
    };
    // One row per referencing table, with a tag such as "ISSUE(OWNER_ROLE_ID) -> ROLES".
    // PROJECT_ROLE's two-column key gives "PRJ_ID,ROLE_ID".
    for (const auto &r : references)
        for (const char *table : r.tables)
            QTest::addRow("%s(%s) -> %s", table, r.columns, r.referenced)
                << QString::fromLatin1(table) << QString::fromLatin1(r.columns) << QString::fromLatin1(r.referenced);
}

// A foreign key that refuses the delete (no cascade, no nulling), so that
// the server reports the violation the in-use messages are made of.
void TestScript::programSchemaReferences()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QFETCH(QString, referenced);
    CORVADEL_REQUIRE_SERVER();
    QVERIFY2(m_schema != nullptr, "the schema did not load");
    Attachment &att = m_schema->attachment();
    // The referenced table is found through the unique or primary constraint the foreign key
    // points at. Only keys whose delete rule is RESTRICT are kept.
    const QStringList keys = column(att, QStringLiteral(
        "select c.RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS c "
        "join RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
        "join RDB$RELATION_CONSTRAINTS u on u.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
        "where c.RDB$RELATION_NAME = '%1' and c.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
        "and u.RDB$RELATION_NAME = '%2' and r.RDB$DELETE_RULE = 'RESTRICT'").arg(table, referenced));
    QStringList found;
    // Each key becomes its columns joined in position order. ISSUE to PERSONNEL, for example,
    // yields "OWNER_PERSONNEL_ID" and "RAISED_BY_PERSONNEL_ID". A row passes if one of the joined
    // lists equals its columns, so several keys between the same two tables do not interfere.
    for (const QString &key : keys)
        found << column(att, QStringLiteral(
                     "select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                     "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                     "where c.RDB$CONSTRAINT_NAME = '%1' order by s.RDB$FIELD_POSITION").arg(key))
                     .join(u',');
    // On failure the message lists every key that was found, separated by "; ".
    QVERIFY2(found.contains(columns), qPrintable(found.join(QStringLiteral("; "))));
}

// Keys come from one procedure backed by a generator; duplicates are refused
// by constraints, whose violation has the code the duplicate messages rely on.
void TestScript::programSchemaUniqueKeysAndConstraints()
{
    CORVADEL_REQUIRE_SERVER();
    QVERIFY2(m_schema != nullptr, "the schema did not load");
    Attachment &att = m_schema->attachment();
    // %1 selects the parameter type and %2 adds an optional filter on the parameter's field. An
    // empty string adds none.
    const QString parameters = QStringLiteral(
        "select p.RDB$PARAMETER_NAME from RDB$PROCEDURE_PARAMETERS p "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
        "where p.RDB$PROCEDURE_NAME = 'PROC_FETCH_UNIQUE_ID' and p.RDB$PARAMETER_TYPE = %1 %2");
    // There must be no parameter of type 0 at all. Of type 1 there must be exactly one, UNIQUE_ID,
    // with the field type and scale given.
    QCOMPARE(column(att, parameters.arg(0).arg(QString())), QStringList());
    QCOMPARE(column(att, parameters.arg(1).arg(QStringLiteral("and f.RDB$FIELD_TYPE = 8 and f.RDB$FIELD_SCALE = 0"))),
             QStringList{"UNIQUE_ID"});
    // The procedure must have at least one dependency of the type checked here.
    QVERIFY(scalar(att, QStringLiteral(
                "select count(*) from RDB$DEPENDENCIES where RDB$DEPENDENT_NAME = 'PROC_FETCH_UNIQUE_ID' "
                "and RDB$DEPENDED_ON_TYPE = 14")) > 0);
    // Each call runs in its own uncommitted transaction. The second value must still exceed the
    // first, so the number does not depend on either transaction committing.
    const int first = scalar(att, QStringLiteral("execute procedure PROC_FETCH_UNIQUE_ID"));
    const int second = scalar(att, QStringLiteral("execute procedure PROC_FETCH_UNIQUE_ID"));
    QVERIFY(first > 0);
    QVERIFY(second > first);

    // A bare unique index reports another code than a unique constraint.
    QCOMPARE(column(att, QStringLiteral(
                 "select i.RDB$INDEX_NAME from RDB$INDICES i "
                 "join RDB$RELATIONS r on r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
                 "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and i.RDB$UNIQUE_FLAG = 1 and not exists "
                 "(select 1 from RDB$RELATION_CONSTRAINTS c where c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)")),
             QStringList());
    // PROJECT's only unique-constraint column is PRJ_NAME.
    QCOMPARE(column(att, QStringLiteral(
                 "select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                 "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                 "where c.RDB$RELATION_NAME = 'PROJECT' and c.RDB$CONSTRAINT_TYPE = 'UNIQUE'")),
             QStringList{"PRJ_NAME"});
}

void TestScript::cleanupTestCase()
{
    // Destroys the fixture once every slot has run. The fixture test above shows that destroying
    // it drops its database.
    m_schema.reset();
}

// No GUI application is created. The moc include is needed because Q_OBJECT is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestScript)
#include "tst_script.moc"
