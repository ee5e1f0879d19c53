// A connection that goes away mid-session, against a real server: the test's
// own attachment is ended from a second one, as an administrator would. The
// user is told once what was lost and what is kept, the values typed in the
// windows survive, and a reconnect carries on where the user was.

#include "RecordsWorld.h"

#include "data/ConnectionLoss.h"
#include "data/Errors.h"

#include <QtTest>

using namespace corvadel;
using namespace corvadel::data;
using test::World;
namespace key = test::key;

namespace {

QVariant get(Dataset &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field))->value();
}

void set(Dataset &ds, const char *field, const QVariant &value)
{
    ds.fieldByName(QLatin1String(field))->setValue(value);
}

class ScriptedLossPrompt : public ConnectionLossPrompt
{
public:
    Choice connectionLost(const QString &text) override
    {
        texts << text;
        return choice;
    }
    Choice choice = Choice::Reconnect;
    QStringList texts;
};

// Ends the module's attachment from the fixture's own, as the administrator.
void endAttachment(World &w)
{
    const int id = [&] {
        fb::Statement s(w.module->IBDb(), w.module->IBTProject(),
                        QStringLiteral("select current_connection from rdb$database"));
        s.openCursor(w.module->IBTProject());
        s.fetch();
        const int v = s.value(0).toInt();
        s.closeCursor();
        return v;
    }();
    test::exec(w.db.attachment(), QStringLiteral("delete from mon$attachments where mon$attachment_id = %1").arg(id));
    // The server ends the attachment on its own time; a request sent while
    // it is still winding down can wait for an answer that never comes. Go
    // on once the attachment is gone (each look is a fresh snapshot).
    const QString stillThere =
        QStringLiteral("select count(*) from mon$attachments where mon$attachment_id = %1").arg(id);
    QTRY_VERIFY_WITH_TIMEOUT(test::scalar(w.db.attachment(), stillThere) == 0, 30000);
}

} // namespace

class ConnectionLossTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void reconnectKeepsTypedValues_data();
    void reconnectKeepsTypedValues();
    void quitAsksOnce();
};

void ConnectionLossTest::reconnectKeepsTypedValues_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("post") << QStringLiteral("post");
    QTest::newRow("group save") << QStringLiteral("save");
    QTest::newRow("group cancel") << QStringLiteral("cancel");
    QTest::newRow("new row") << QStringLiteral("insert");
}

void ConnectionLossTest::reconnectKeepsTypedValues()
{
    QFETCH(QString, operation);
    World w;
    ScriptedLossPrompt loss;
    w.module->setConnectionLossPrompt(&loss);
    Dataset &products = w.ds(QStringLiteral("IBDSProduct"));
    Dataset &people = w.ds(QStringLiteral("IBDSPersonnel"));

    // Posted, not saved: lost with the transaction.
    products.insert();
    set(products, "PRODUCT_DESCRIPTION", QStringLiteral("Posted only"));
    set(products, "PRODUCT_TYPE_ID", key::ProductType);
    products.post();
    // Typed, not posted: kept in the windows.
    QVERIFY(products.locate(QStringLiteral("PRODUCT_ID"), key::OtherProduct));
    products.edit();
    set(products, "PRODUCT_DESCRIPTION", QStringLiteral("Typed"));
    QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Tom));
    people.edit();
    set(people, "APPOINTMENT", QStringLiteral("Typed too"));

    endAttachment(w);
    if (QTest::currentTestFailed())
        return;

    bool abandoned = false;
    try {
        if (operation == QLatin1String("post"))
            products.post();
        else if (operation == QLatin1String("save"))
            w.module->SaveProjectGroup();
        else if (operation == QLatin1String("cancel"))
            w.module->CancelPersonnelGroup();
        else
            w.ds(QStringLiteral("IBDSRisk")).insert();
    } catch (const Abort &) {
        abandoned = true;   // the user has been told; nothing more to show
    }
    QVERIFY(abandoned);
    QCOMPARE(loss.texts.size(), 1);
    const QString text = loss.texts.first();
    QVERIFY2(text.contains(QStringLiteral("connection to the database was lost")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Project")), qPrintable(text));
    if (operation != QLatin1String("cancel"))   // the cancel dropped the person's edit itself
        QVERIFY2(text.contains(QStringLiteral("Personnel")), qPrintable(text));
    QVERIFY(w.prompt.warnings.isEmpty());
    QVERIFY(w.module->isConnected());

    // The typed values are still there, on the same records.
    QCOMPARE(products.state(), DataSetState::Edit);
    QCOMPARE(get(products, "PRODUCT_ID").toInt(), key::OtherProduct);
    QCOMPARE(get(products, "PRODUCT_DESCRIPTION").toString(), QStringLiteral("Typed"));
    QCOMPARE(products.recordCount(), 2);   // the posted one went with the transaction
    if (operation != QLatin1String("cancel")) {
        QCOMPARE(people.state(), DataSetState::Edit);
        QCOMPARE(get(people, "PERSONNEL_ID").toInt(), key::Tom);
        QCOMPARE(get(people, "APPOINTMENT").toString(), QStringLiteral("Typed too"));
    }

    // And the work carries on over the new connection.
    w.module->SaveProjectGroup();
    w.module->SavePersonnelGroup();
    QCOMPARE(loss.texts.size(), 1);
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral(
                 "select count(*) from PRODUCT where PRODUCT_DESCRIPTION = 'Typed'")), 1);
    QCOMPARE(test::scalar(w.db.attachment(), QStringLiteral(
                 "select count(*) from PRODUCT where PRODUCT_DESCRIPTION = 'Posted only'")), 0);
}

void ConnectionLossTest::quitAsksOnce()
{
    World w;
    ScriptedLossPrompt loss;
    loss.choice = ConnectionLossPrompt::Choice::Quit;
    w.module->setConnectionLossPrompt(&loss);
    Dataset &products = w.ds(QStringLiteral("IBDSProduct"));
    products.edit();
    set(products, "PRODUCT_DESCRIPTION", QStringLiteral("Typed"));
    endAttachment(w);
    if (QTest::currentTestFailed())
        return;

    QVERIFY_THROWS_EXCEPTION(Abort, products.post());
    // What the program does on its way out reaches the server no more and
    // asks nothing again.
    QVERIFY_THROWS_EXCEPTION(Abort, w.module->SaveProjectGroup());
    QVERIFY_THROWS_EXCEPTION(Abort, w.module->CancelProjectGroup());
    QCOMPARE(loss.texts.size(), 1);
    QVERIFY(w.prompt.warnings.isEmpty());
    w.module.reset();   // ends quietly
}

QTEST_GUILESS_MAIN(ConnectionLossTest)
#include "tst_connectionloss.moc"
