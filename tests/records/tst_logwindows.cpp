// The issue and risk windows over a real database after a real login: the
// numbers the database hands out, the required fields, the role-then-person
// pick lists, the owner that may be emptied, the refused deletion, rich
// text kept as typed or pasted, and the sheets read back from their PDF.

#include "WindowWorld.h"

#include "app/Main/FrmMain.h"
#include "controls/DBComboBox.h"
#include "controls/DBRichEdit.h"
#include "controls/DataGrid.h"
#include "records/Issue/FrmIssue.h"
#include "records/Risk/FrmRisk.h"
#include "richtext/RichText.h"

#include <QClipboard>
#include <QColorDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;

namespace {

// Tom is in the analyst role on Apollo; Ann's time in it has ended, yet an
// issue and a risk she raised and owns in it are on record. A change request cites
// the first issue.
const char *const Extra = R"(
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID) values (800001, 800022, 800012);
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, END_DATE) values (800001, 800022, 800011, '2024-01-31');
insert into ISSUE (ISSUE_ID, ISSUE_TYPE, ISSUE_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID,
  OWNER_ROLE_ID, OWNER_PERSONNEL_ID, ISSUE_STATUS)
  values (800055, 'Issue', 'Old analysis', '2024-01-09', 800001, 800022, 800011, 800022, 800011, 'Open');
insert into RISK (RISK_ID, RISK_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID,
  OWNER_ROLE_ID, OWNER_PERSONNEL_ID, RISK_STATUS)
  values (800062, 'Old estimate', '2024-01-09', 800001, 800022, 800011, 800022, 800011, 'Open');
insert into CHANGE_REQUEST_ISSUE (CR_ID, ISSUE_ID) values (800071, 800051);
commit;
)";

// What tells an issue from a risk for the cases both share.
struct Kind
{
    // Object name of the editor window. open() compares it to choose which class to build, and
    // ModalScript::on matches the modal window by it while the New menu action runs.
    QString window;
    // Name handed to world.ds() to reach the window's main dataset, so that locate, state and
    // record-count checks act on the rows the window shows.
    QString dataSet;
    // Table and key column form the where clause in Opened::stored, which reads a committed value
    // back by key.
    QString table;
    QString key;
    // Column of the number the database hands out. It is read from the edit named DBEdit plus this
    // name and compared with the stored value.
    QString number;
    QString description;
    QString status;
    // Object names looked up at run time: the action under the main window's New menu, the toolbar
    // button that opens the list pane, and the grid that pane fills.
    QString newAction;
    QString listButton;
    QString listGrid;
};

// Any name other than "issue" yields the risk set, so every row name in the data tables must be
// spelt "issue" or "risk".
Kind kind(const QString &name)
{
    if (name == QLatin1String("issue"))
        return {"FrmIssue", "IBDSIssue", "ISSUE", "ISSUE_ID", "ISSUE_NBR", "ISSUE_DESCRIPTION", "ISSUE_STATUS",
                "NewIssue", "ToolbarButtonIssues", "DBGridIssues"};
    return {"FrmRisk", "IBDSRisk", "RISK", "RISK_ID", "RISK_NBR", "RISK_DESCRIPTION", "RISK_STATUS", "NewRisk",
            "ToolbarButtonRisks", "DBGridRisks"};
}

// Holds one fresh application world per test, seeded with appSeed() and then Extra, plus the kind
// under test and the window opened on it. Members are destroyed in reverse order, so the window
// goes before the world it was built from.
struct Opened
{
    // Extra is appended after the common seed so its rows can refer to the projects, roles and
    // people the seed inserts. It ends with a commit.
    AppWorld world{QString::fromLatin1(appSeed()) + QString::fromLatin1(Extra)};
    std::unique_ptr<editor::EditorWindow> window;
    Kind k;

    // Logs in, makes `project` active, stands on `key` (0: stays on the
    // first entry) and opens the window.
    bool open(const QString &kindName, int key = 0, int project = key::Apollo)
    {
        // k is set before any step that can fail, so ds() and the field helpers name the right
        // columns even when open returns false.
        k = kind(kindName);
        // Each step returns false instead of asserting, so the caller's QVERIFY(o.open(...))
        // reports the failure in its own test function.
        if (!world.showAndLogin())
            return false;
        // The project is made current before the entry is sought, so the key is located with that
        // project active.
        if (!world.ds(QStringLiteral("IBDSProject")).locate(QStringLiteral("PRJ_ID"), project))
            return false;
        // A key of 0 skips the search and leaves the dataset on whatever entry it opened on.
        if (key && !world.ds(k.dataSet).locate(k.key, key))
            return false;
        // Both window classes take the module and the main window as parent. The unique_ptr in
        // window owns the result.
        if (k.window == QLatin1String("FrmIssue"))
            window = std::make_unique<records::FrmIssue>(*world.module, world.main.get());
        else
            window = std::make_unique<records::FrmRisk>(*world.module, world.main.get());
        window->show();
        // Returns only once the window is exposed, so later widget lookups and key clicks reach a
        // visible window.
        return QTest::qWaitForWindowExposed(window.get());
    }
    data::Dataset &ds() const { return world.ds(k.dataSet); }
    // Widgets are found by object name: a prefix for the control type joined to the column, e.g.
    // DBEdit with ISSUE_NBR gives DBEditISSUE_NBR.
    QLineEdit *edit(const QString &field) const { return named<QLineEdit>(window.get(), "DBEdit" + field); }
    QComboBox *combo(const QString &field) const { return named<QComboBox>(window.get(), "DBComboBox" + field); }
    // The role and person pick lists are QComboBoxes like the plain combos, but they carry the
    // DBLookupComboBox prefix.
    QComboBox *lookup(const QString &field) const
    {
        return named<QComboBox>(window.get(), "DBLookupComboBox" + field);
    }
    // Reads through committed(), that is what the database holds rather than the dataset's buffer.
    // The key is pasted into the SQL as text: ISSUE_NBR with key 800052 gives select ISSUE_NBR
    // from ISSUE where ISSUE_ID = 800052.
    QVariant stored(const QString &column, const QVariant &key)
    {
        return committed(world, QStringLiteral("select %1 from %2 where %3 = %4")
                                    .arg(column, k.table, k.key, key.toString()));
    }
    // Role first, then person: the person list depends on the chosen role (see
    // roleLimitsThePeopleOffered), so the person must be picked after it.
    void raisedBy(const QString &role, const QString &person) const
    {
        // Inside this void helper a failing QVERIFY returns from the helper only. The calling test
        // goes on.
        QVERIFY(choose(lookup(QStringLiteral("RAISED_BY_ROLE_ID")), role));
        QVERIFY(choose(lookup(QStringLiteral("RAISED_BY_PERSONNEL_ID")), person));
    }
};

} // namespace

class TestLogWindows : public QObject
{
    Q_OBJECT

private slots:
    // Both prerequisites are checked once for the whole class. Every test needs the server login,
    // and several read printed sheets back through pdfprobe.
    void initTestCase();

    void newEntryShowsTheDatabaseNumberOncePosted_data();
    void newEntryShowsTheDatabaseNumberOncePosted();
    void numberTypedOverAStoredOneIsDiscarded_data();
    void numberTypedOverAStoredOneIsDiscarded();
    void emptyNewEntryIsRefusedForItsFirstRequiredField_data();
    void emptyNewEntryIsRefusedForItsFirstRequiredField();
    void projectWithoutRolesOffersEmptyPickLists_data();
    void projectWithoutRolesOffersEmptyPickLists();
    void roleLimitsThePeopleOffered_data();
    void roleLimitsThePeopleOffered();
    void endedAssignmentBlankInTheWindowNamedElsewhere_data();
    void endedAssignmentBlankInTheWindowNamedElsewhere();
    void ownerMayBeEmptiedAgain_data();
    void ownerMayBeEmptiedAgain();
    void citedIssueIsNotDeleted();
    void richTextTypedOrPastedReadsBackUnchanged();
    void savingAnotherFieldLeavesTheRichTextAsTheReaderHasIt();
    void formatActsOnTheSelectionOrOnWhatIsTypedNext_data();
    void formatActsOnTheSelectionOrOnWhatIsTypedNext();
    void issueSheet();
    void riskSheetWithEmptyTextsPrintsTheFourHeadings();
    void longTextsKeepTheRegionsInOrderOverPages();
};

void TestLogWindows::initTestCase()
{
    CORVADEL_REQUIRE_SERVER();
    CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                  "pdftotext/pdfinfo (poppler-utils) are needed to read the printed sheets back");
}

// Each row runs the test once for issues and once for risks.
void TestLogWindows::newEntryShowsTheDatabaseNumberOncePosted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("issue") << "issue";
    QTest::newRow("risk") << "risk";
}

void TestLogWindows::newEntryShowsTheDatabaseNumberOncePosted()
{
    // Through the New menu, as a user raises one; the window is answered
    // while it runs modally.
    QFETCH(QString, kind);
    // open() is not used. The window must come from the New menu action, so only the login is done
    // here and k is set by hand.
    Opened o;
    o.k = ::kind(kind);
    QVERIFY(o.world.showAndLogin());
    // The script runs while the window is modal. What it sees is kept here and compared after the
    // modal run ends, outside the lambda.
    struct Seen
    {
        QString numberBefore, dateBefore, statusBefore, numberAfter;
        QVariant key;
        // Starts at Inactive, so a script that never ran cannot pass the Browse check.
        DataSetState stateAfter = DataSetState::Inactive;
    } seen;
    ModalScript script;
    script.on<editor::EditorWindow>(o.k.window, [&](editor::EditorWindow *w) {
        // Lookups go through the modal window w itself, since o.window is never set on this path.
        auto edit = [w](const QString &f) { return w->findChild<QLineEdit *>("DBEdit" + f); };
        auto combo = [w](const QString &f) { return w->findChild<QComboBox *>("DBComboBox" + f); };
        auto lookup = [w](const QString &f) { return w->findChild<QComboBox *>("DBLookupComboBox" + f); };
        // Read before anything is typed: the values a new entry starts with.
        seen.numberBefore = edit(o.k.number)->text();
        seen.dateBefore = edit(QStringLiteral("DATE_RAISED"))->text();
        seen.statusBefore = combo(o.k.status)->currentText();
        // Only the issue fills type, date and status. The risk relies on its defaults for date and
        // status, as asserted below.
        if (kind == QLatin1String("issue")) {
            choose(combo(QStringLiteral("ISSUE_TYPE")), QStringLiteral("Query"));
            retype(edit(QStringLiteral("DATE_RAISED")), QStringLiteral("2024-05-06"));
            choose(combo(o.k.status), QStringLiteral("Open"));
        }
        retype(edit(o.k.description), QStringLiteral("Raised today"));
        choose(lookup(QStringLiteral("RAISED_BY_ROLE_ID")), QStringLiteral("Test Lead"));
        choose(lookup(QStringLiteral("RAISED_BY_PERSONNEL_ID")), QStringLiteral("Dr Ann Lee"));
        // After save, the number edit and the key field show what the post brought back, and both
        // are captured before the window closes.
        w->save();
        seen.numberAfter = edit(o.k.number)->text();
        seen.key = w->mainDataSet().fieldByName(o.k.key)->value();
        seen.stateAfter = w->mainDataSet().state();
        // Closing lets trigger() return and lets script.done() become true.
        w->close();
    });
    // trigger() opens the window modally, and the script above is run from inside that loop.
    o.world.main->newMenu()->findChild<QAction *>(o.k.newAction)->trigger();
    QTRY_VERIFY(script.done());

    // The number is empty until posted: the database, not the window, assigns it.
    QCOMPARE(seen.numberBefore, QString());
    if (kind == QLatin1String("risk")) {
        // A new risk starts on today's date in the C locale as dd MMM yyyy (two-digit day, English
        // three-letter month, four-digit year) and on status Open. A new issue starts with both
        // empty.
        QCOMPARE(seen.dateBefore, QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd MMM yyyy")));
        QCOMPARE(seen.statusBefore, QStringLiteral("Open"));
    } else {
        QCOMPARE(seen.dateBefore, QString());
        QCOMPARE(seen.statusBefore, QString());
    }
    // Browse after the save means the insert was posted and not left pending.
    QCOMPARE(seen.stateAfter, DataSetState::Browse);
    // The number comes from the committed row found by the key the window held, so a number shown
    // but never stored would not match the edit.
    const int number = o.stored(o.k.number, seen.key).toInt();
    QVERIFY(number > 0);
    QCOMPARE(seen.numberAfter, QString::number(number));
    QCOMPARE(o.stored(o.k.description, seen.key).toString(), QStringLiteral("Raised today"));

    // The list shows it at the top with that number, as after a restart.
    QCOMPARE(committed(o.world, QStringLiteral("select first 1 %1 from %2 where PRJ_ID = 800001 order by %3 desc")
                                    .arg(o.k.key, o.k.table, o.k.number))
                 .toInt(),
             seen.key.toInt());
    // The list pane is opened first and its dataset refreshed afterwards, so the grid shows rows
    // as re-read from the database.
    o.world.main->findChild<QToolButton *>(o.k.listButton)->click();
    auto *grid = named<controls::DataGrid>(o.world.main.get(), o.k.listGrid);
    o.ds().refresh();
    // Column 0 of the list grid holds the entry's number.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QString::number(number));
}

void TestLogWindows::numberTypedOverAStoredOneIsDiscarded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    // Keys of entries that already carry a stored number in the seed.
    QTest::newRow("issue") << "issue" << 800052;
    QTest::newRow("risk") << "risk" << 800061;
}

void TestLogWindows::numberTypedOverAStoredOneIsDiscarded()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    Opened o;
    QVERIFY(o.open(kind, key));
    const QString number = o.stored(o.k.number, key).toString();
    QVERIFY(!number.isEmpty());
    QCOMPARE(o.edit(o.k.number)->text(), number);
    // The edit accepts typing. What is checked is that the typed value never reaches the row.
    QVERIFY(!o.edit(o.k.number)->isReadOnly());

    // 999 is typed over the stored number, and the description really changes, so the post has
    // something to store.
    retype(o.edit(o.k.number), QStringLiteral("999"));
    retype(o.edit(o.k.description), QStringLiteral("Renamed"));
    // After this button the committed values are read back, as after a save.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));

    // Both the edit and the stored column keep the original number, while the description change
    // is stored.
    QCOMPARE(o.edit(o.k.number)->text(), number);
    QCOMPARE(o.stored(o.k.number, key).toString(), number);
    QCOMPARE(o.stored(o.k.description, key).toString(), QStringLiteral("Renamed"));
    // No change is left pending in the project group once the post is done.
    QVERIFY(!o.world.module->pendingChanges(data::Group::Project));
}

void TestLogWindows::emptyNewEntryIsRefusedForItsFirstRequiredField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fill");       // fields given before saving
    QTest::addColumn<QString>("message");
    // Each message names the first required field that is missing. The third row types a
    // description so that the check moves on to Raised by Role.
    QTest::newRow("issue, nothing chosen") << "issue" << "" << "Field 'Issue Type' must have a value";
    QTest::newRow("risk, no description") << "risk" << "" << "Field 'Description' must have a value";
    QTest::newRow("risk, nobody raised it") << "risk" << "description"
                                            << "Field 'Raised by Role' must have a value";
}

void TestLogWindows::emptyNewEntryIsRefusedForItsFirstRequiredField()
{
    QFETCH(QString, kind);
    QFETCH(QString, fill);
    QFETCH(QString, message);
    Opened o;
    QVERIFY(o.open(kind));
    // Count taken before the new entry, so the cancelled insert can be shown to leave no row
    // behind.
    const int before = o.ds().recordCount();
    // After this button the dataset is expected to be in Insert, as checked next.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    QCOMPARE(o.ds().state(), DataSetState::Insert);
    if (fill == QLatin1String("description"))
        retype(o.edit(o.k.description), QStringLiteral("Unowned"));

    // The script answers the one message box with OK and records its text in texts.
    ModalScript script;
    script.answer(QStringLiteral("OK"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QTRY_VERIFY(script.done());
    // Exactly one message is shown: the refusal stops at the first missing field and does not list
    // the others.
    QCOMPARE(script.texts, QStringList{message});
    // A refused post leaves the dataset in Insert and the window open, so the user can fill the
    // field.
    QCOMPARE(o.ds().state(), DataSetState::Insert);
    QVERIFY(o.window->isVisible());
    closeWithoutSaving(o.window.get());
    // Closing without saving drops the insert, so the count returns to its earlier value.
    QCOMPARE(o.ds().recordCount(), before);
}

void TestLogWindows::projectWithoutRolesOffersEmptyPickLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("issue") << "issue";
    QTest::newRow("risk") << "risk";
}

void TestLogWindows::projectWithoutRolesOffersEmptyPickLists()
{
    QFETCH(QString, kind);
    Opened o;
    // Key 0 keeps the first entry, and the project is Borealis instead of the default Apollo.
    QVERIFY(o.open(kind, 0, key::Borealis));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    // The raiser's lists are empty with no blank entry, unlike the owner's lists checked next.
    QCOMPARE(itemsOf(o.lookup(QStringLiteral("RAISED_BY_ROLE_ID"))), QStringList());
    QCOMPARE(itemsOf(o.lookup(QStringLiteral("RAISED_BY_PERSONNEL_ID"))), QStringList());
    // The owner's lists hold only the blank that empties them.
    QCOMPARE(itemsOf(o.lookup(QStringLiteral("OWNER_ROLE_ID"))), QStringList{QString()});
    QCOMPARE(itemsOf(o.lookup(QStringLiteral("OWNER_PERSONNEL_ID"))), QStringList{QString()});
    closeWithoutSaving(o.window.get());
}

void TestLogWindows::roleLimitsThePeopleOffered_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::newRow("issue") << "issue" << 800051;
    QTest::newRow("risk") << "risk" << 800061;
}

void TestLogWindows::roleLimitsThePeopleOffered()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    Opened o;
    QVERIFY(o.open(kind, key));
    QComboBox *role = o.lookup(QStringLiteral("RAISED_BY_ROLE_ID"));
    QComboBox *person = o.lookup(QStringLiteral("RAISED_BY_PERSONNEL_ID"));
    // In the seed the lead raised this entry, so the person list holds only the people assigned to
    // that role.
    QCOMPARE(role->currentText(), QStringLiteral("Test Lead"));
    QCOMPARE(itemsOf(person), QStringList{QStringLiteral("Dr Ann Lee")});
    QCOMPARE(person->currentText(), QStringLiteral("Dr Ann Lee"));

    // Ann's time as analyst has ended: only Tom is offered. The person
    // raised by the lead is not kept behind a blank drop-down.
    QVERIFY(choose(role, QStringLiteral("Test Analyst")));
    // Extra gives Tom an open analyst assignment and Ann one with END_DATE set. Only Tom is
    // listed, so assignments with an end date are left out.
    QCOMPARE(itemsOf(person), QStringList{QStringLiteral("Mr Tom Hill")});
    // The person is cleared in both the combo and the dataset field, since the former person is
    // not among those offered for the new role.
    QCOMPARE(person->currentText(), QString());
    QVERIFY(o.ds().fieldByName(QStringLiteral("RAISED_BY_PERSONNEL_ID"))->isNull());
    QVERIFY(choose(person, QStringLiteral("Mr Tom Hill")));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    // The committed ids match the names picked, so the combos store the ids behind the text they
    // show.
    QCOMPARE(o.stored(QStringLiteral("RAISED_BY_ROLE_ID"), key).toInt(), key::Analyst);
    QCOMPARE(o.stored(QStringLiteral("RAISED_BY_PERSONNEL_ID"), key).toInt(), key::Tom);

    // The owner's pair follows its own role, not the raiser's.
    QVERIFY(choose(o.lookup(QStringLiteral("OWNER_ROLE_ID")), QStringLiteral("Test Lead")));
    // The owner's person list starts with the blank entry that empties it, then the lead's people.
    QCOMPARE(itemsOf(o.lookup(QStringLiteral("OWNER_PERSONNEL_ID"))),
             (QStringList{QString(), QStringLiteral("Dr Ann Lee")}));
    // The raiser's person list still shows only Tom after the owner's role changed.
    QCOMPARE(itemsOf(person), QStringList{QStringLiteral("Mr Tom Hill")});
    // Closing without saving drops the owner change made after the post.
    closeWithoutSaving(o.window.get());
}

void TestLogWindows::endedAssignmentBlankInTheWindowNamedElsewhere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("paneRow");   // of the entry in its list pane (which shows the owner), newest first
    QTest::newRow("issue") << "issue" << 800055 << 0;
    // Keys of the rows Extra adds with Ann as raiser and owner under her ended analyst assignment.
    QTest::newRow("risk") << "risk" << 800062 << 0;
}

void TestLogWindows::endedAssignmentBlankInTheWindowNamedElsewhere()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, paneRow);
    Opened o;
    QVERIFY(o.open(kind, key));
    QCOMPARE(o.lookup(QStringLiteral("RAISED_BY_ROLE_ID"))->currentText(), QStringLiteral("Test Analyst"));
    // The combo is blank because Ann is not offered under the role, yet the field still holds her
    // id. The window does not clear a stored value it cannot list.
    QCOMPARE(o.lookup(QStringLiteral("RAISED_BY_PERSONNEL_ID"))->currentText(), QString());
    QCOMPARE(o.ds().fieldByName(QStringLiteral("RAISED_BY_PERSONNEL_ID"))->asInteger(), key::Ann);
    QCOMPARE(o.lookup(QStringLiteral("OWNER_ROLE_ID"))->currentText(), QStringLiteral("Test Analyst"));
    QCOMPARE(o.lookup(QStringLiteral("OWNER_PERSONNEL_ID"))->currentText(), QString());
    QCOMPARE(o.ds().fieldByName(QStringLiteral("OWNER_PERSONNEL_ID"))->asInteger(), key::Ann);

    QTemporaryDir dir;
    // The printed sheet names her all the same, so the print reads the stored person and not the
    // pick list.
    const QString pdf = printToPdf(*o.window, dir, kind);
    QVERIFY(!pdf.isEmpty());
    const QString text = pdfprobe::text(pdf);
    // \s+ allows any run of spaces or line breaks that pdftotext puts between label and name.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Raised by:\\s+Dr Ann Lee"))), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Owner:\\s+Dr Ann Lee"))), qPrintable(text));
    QVERIFY(o.window->close());

    o.world.main->findChild<QToolButton *>(o.k.listButton)->click();
    auto *grid = named<controls::DataGrid>(o.world.main.get(), o.k.listGrid);
    QStringList row;
    // Every column of the row is gathered, so the check holds wherever the owner column sits.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        row << grid->model()->index(paneRow, c).data().toString();
    QVERIFY2(row.contains(QStringLiteral("Dr Ann Lee")), qPrintable(row.join(u'|')));
}

void TestLogWindows::ownerMayBeEmptiedAgain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::newRow("issue") << "issue" << 800051;
    QTest::newRow("risk") << "risk" << 800061;
}

void TestLogWindows::ownerMayBeEmptiedAgain()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    Opened o;
    QVERIFY(o.open(kind, key));
    // The entry starts with no owner role stored, so the first pick sets the pair from nothing.
    QVERIFY(o.stored(QStringLiteral("OWNER_ROLE_ID"), key).isNull());
    QComboBox *role = o.lookup(QStringLiteral("OWNER_ROLE_ID"));
    QComboBox *owner = o.lookup(QStringLiteral("OWNER_PERSONNEL_ID"));
    QVERIFY(choose(role, QStringLiteral("Test Lead")));
    QVERIFY(choose(owner, QStringLiteral("Dr Ann Lee")));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(o.stored(QStringLiteral("OWNER_PERSONNEL_ID"), key).toInt(), key::Ann);

    // The blank of the owner's role empties the pair.
    QVERIFY(choose(role, QString()));
    // Choosing the blank role clears the person combo too, and both columns go back to null.
    QCOMPARE(owner->currentText(), QString());
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QVERIFY(o.stored(QStringLiteral("OWNER_ROLE_ID"), key).isNull());
    QVERIFY(o.stored(QStringLiteral("OWNER_PERSONNEL_ID"), key).isNull());

    // And the owner alone.
    QVERIFY(choose(role, QStringLiteral("Test Lead")));
    QVERIFY(choose(owner, QStringLiteral("Dr Ann Lee")));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    // Blanking only the person keeps the role: the stored role stays key::Lead while the person
    // becomes null.
    QVERIFY(choose(owner, QString()));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(o.stored(QStringLiteral("OWNER_ROLE_ID"), key).toInt(), key::Lead);
    QVERIFY(o.stored(QStringLiteral("OWNER_PERSONNEL_ID"), key).isNull());
    // After the last post nothing is left pending in the project group.
    QVERIFY(!o.world.module->pendingChanges(data::Group::Project));
}

void TestLogWindows::citedIssueIsNotDeleted()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("issue"), 800051));
    // open() built an FrmIssue for the kind "issue", so the window is cast to reach its pages and
    // change-request list.
    auto *issue = static_cast<records::FrmIssue *>(o.window.get());
    // The third tab is shown first, and its title is checked to confirm it is the change-request
    // page.
    issue->pages()->setCurrentIndex(2);
    QCOMPARE(issue->pages()->tabText(2), QStringLiteral("Change Requests"));
    QAbstractItemModel *lines = issue->changeRequests()->model();
    QCOMPARE(lines->rowCount(), 1);
    // The single line is the change request that Extra links to this issue in
    // CHANGE_REQUEST_ISSUE.
    QCOMPARE(lines->index(0, 0).data().toString(), QStringLiteral("800071"));
    QCOMPARE(lines->index(0, 1).data().toString(), QStringLiteral("Faster build"));
    QStringList titles;
    for (int c = 0; c < lines->columnCount(); ++c)
        titles << lines->headerData(c, Qt::Horizontal).toString();
    // Eight columns, the last with an empty title.
    QCOMPARE(titles, (QStringList{"CR No.", "Description", "Date Raised", "Priority", "Status", "Owner Role",
                                  "Owner", ""}));

    ModalScript script;
    // Two boxes are answered in order: Yes to the first, then OK to the second. texts[1] is
    // therefore the refusal.
    script.answer(QStringLiteral("Yes")).answer(QStringLiteral("OK"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton977"));
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts.size(), 2);
    // The refusal is shown in place of a deletion. The window stays on the same issue, and the row
    // is still counted once in the database.
    QCOMPARE(script.texts[1], QStringLiteral("Issue is in use, Deletion not allowed"));
    QCOMPARE(o.ds().fieldByName(QStringLiteral("ISSUE_ID"))->asInteger(), 800051);
    QCOMPARE(committed(o.world, QStringLiteral("select count(*) from ISSUE where ISSUE_ID = 800051")).toInt(), 1);
    closeWithoutSaving(o.window.get());
}

void TestLogWindows::richTextTypedOrPastedReadsBackUnchanged()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("issue"), 800052));
    auto *description = named<controls::DBRichEdit>(o.window.get(), QStringLiteral("DBRichEditISSUE_DETAILED_DESCRIPTION"));
    QTextEdit *editor = description->editor();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    // Ctrl+B is pressed on, the words are typed, and Ctrl+B is pressed again, so " then plain."
    // goes in unbolded. Return then starts the second paragraph for the paste.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Bold words"));
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(" then plain."));
    QTest::keyClick(editor, Qt::Key_Return);

    // A word processor's or a browser's copy arrives as HTML.
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<p><i>Pasted italic</i> and <u>underlined</u></p>"));
    // A plain-text form is supplied beside the HTML, as real copies carry both.
    mime->setText(QStringLiteral("Pasted italic and underlined"));
    QApplication::clipboard()->setMimeData(mime);
    // This button is expected to paste: the second paragraph checked below holds the HTML's italic
    // and underlined runs.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton976"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));

    // Casting to varchar with character set octets returns the stored bytes unconverted, so isRtf
    // sees exactly what was written.
    const QByteArray stored =
        committed(o.world, QStringLiteral("select cast(ISSUE_DETAILED_DESCRIPTION as varchar(8000) character set "
                                          "octets) from ISSUE where ISSUE_ID = 800052"))
            .toByteArray();
    // On failure the message prints the stored bytes themselves.
    QVERIFY2(richtext::isRtf(stored), stored.constData());

    // Another window reads the stored text back with its formats.
    QVERIFY(o.window->close());
    // A second window is built on the same module. It shows the text as read back from the stored
    // value, not the first window's document.
    records::FrmIssue again(*o.world.module, o.world.main.get());
    again.show();
    QTextDocument *doc = named<controls::DBRichEdit>(&again, QStringLiteral("DBRichEditISSUE_DETAILED_DESCRIPTION"))
                             ->editor()
                             ->document();
    // The text with a mark where its format changes: [b]old, [i]talic,
    // [u]nderlined, [] plain; paragraphs separated by '|'.
    QStringList paragraphs;
    // Each block becomes one string. Fragments are marked where their bold, italic or underline
    // flags change.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QString marked;
        QString current;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString flags = QString(f.fontWeight() >= QFont::Bold ? "b" : "") + (f.fontItalic() ? "i" : "")
                                  + (f.fontUnderline() ? "u" : "");
            // A mark is also written at the start of each paragraph. A plain start therefore gives
            // "[]", and fragments "Pasted italic"(i), " and "(plain), "underlined"(u) give
            // "[i]Pasted italic[] and [u]underlined".
            if (flags != current || marked.isEmpty())
                marked += u'[' + flags + u']';
            current = flags;
            marked += it.fragment().text();
        }
        paragraphs << marked;
    }
    // value() yields an empty string for a missing paragraph, so a lost paragraph fails the
    // compare rather than indexing out of range.
    QCOMPARE(paragraphs.value(1), QStringLiteral("[i]Pasted italic[] and [u]underlined"));
    QCOMPARE(paragraphs.value(0), QStringLiteral("[b]Bold words[] then plain."));
    QVERIFY(!o.world.module->pendingChanges(data::Group::Project));

    QTemporaryDir dir;
    const QString pdf = printToPdf(again, dir, QStringLiteral("rich"));
    const QString text = pdfprobe::text(pdf);
    QVERIFY2(text.contains(QStringLiteral("Bold words then plain.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Pasted italic and underlined")), qPrintable(text));
    // The printed sheet holds the rendered words and not the raw rtf1 control word.
    QVERIFY(!text.contains(QStringLiteral("rtf1")));
    again.close();
}

// A save re-reads the record; a rich text whose stored value did not change
// stays as the reader has it (same text, same place), while one typed into
// and then cancelled shows the stored text again.
void TestLogWindows::savingAnotherFieldLeavesTheRichTextAsTheReaderHasIt()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("issue"), 800052));
    auto *rich = named<controls::DBRichEdit>(o.window.get(), QStringLiteral("DBRichEditISSUE_DETAILED_DESCRIPTION"));
    QTextEdit *editor = rich->editor();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("Relay room survey booked."));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    // The plain text after the first save is the reference for the rest of the test.
    const QString stored = editor->toPlainText();
    QCOMPARE(stored, QStringLiteral("Relay room survey booked."));

    QTextCursor cursor = editor->textCursor();
    // Position 6 is set inside the rich text so that the second save can be shown to keep the
    // cursor there.
    cursor.setPosition(6);
    editor->setTextCursor(cursor);
    auto *description = named<QLineEdit>(o.window.get(), QStringLiteral("DBEditISSUE_DESCRIPTION"));
    description->setFocus();
    QTRY_VERIFY(description->hasFocus());
    // selectAll before typing makes the keystrokes replace the whole description.
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Survey of the relay room"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(committed(o.world, QStringLiteral("select ISSUE_DESCRIPTION from ISSUE where ISSUE_ID = 800052")).toString(),
             QStringLiteral("Survey of the relay room"));
    // The second save re-read the record, yet the rich text and its cursor are as they were, since
    // its stored value did not change.
    QCOMPARE(editor->toPlainText(), stored);
    QCOMPARE(editor->textCursor().position(), 6);

    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("XYZ"));
    QVERIFY(editor->toPlainText() != stored);
    // Cancelling the group drops the typed XYZ, and the editor shows the stored text again.
    o.world.module->cancelGroup(data::Group::Project);
    QCOMPARE(editor->toPlainText(), stored);
    closeWithoutSaving(o.window.get());
}

namespace {

// Tells whether one fragment carries the named format. Any name not listed falls to the colour
// check, which compares with (200, 0, 0), the colour the dialog script picks below.
bool hasFormat(const QTextCharFormat &f, const QString &format, const QString &family)
{
    if (format == QLatin1String("bold"))
        return f.fontWeight() >= QFont::Bold;
    if (format == QLatin1String("italic"))
        return f.fontItalic();
    if (format == QLatin1String("underline"))
        return f.fontUnderline();
    // 20 points, the size the size combo is sent in that case.
    if (format == QLatin1String("size"))
        return qFuzzyCompare(f.fontPointSize(), 20.0);
    if (format == QLatin1String("font"))
        return f.fontFamilies().toStringList().contains(family);
    return f.foreground().color() == QColor(200, 0, 0);
}

// The first paragraph with each run of the format in <angle brackets>.
QString markedRuns(QTextDocument *doc, const QString &format, const QString &family)
{
    QString marked;
    bool inside = false;
    for (auto it = doc->begin().begin(); !it.atEnd(); ++it) {
        const bool formatted = hasFormat(it.fragment().charFormat(), format, family);
        // Brackets are written only where the format starts or stops. A run that reaches the end
        // is closed at the return.
        if (formatted != inside)
            marked += formatted ? u'<' : u'>';
        inside = formatted;
        marked += it.fragment().text();
    }
    return inside ? marked + u'>' : marked;
}

} // namespace

void TestLogWindows::formatActsOnTheSelectionOrOnWhatIsTypedNext_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("selected");   // "alpha" selected; otherwise the cursor at its end
    QTest::addColumn<QString>("marked");
    // Six formats, each with and without a selection, give twelve rows.
    for (const char *format : {"bold", "italic", "underline", "size", "font", "colour"}) {
        // With nothing selected, the format applies to what is typed next, including the leading
        // space of " beta".
        QTest::addRow("%s at the end of a word", format) << format << false << "alpha< beta>";
        QTest::addRow("%s on a selection", format) << format << true << "<alpha> beta";
    }
}

void TestLogWindows::formatActsOnTheSelectionOrOnWhatIsTypedNext()
{
    QFETCH(QString, format);
    QFETCH(bool, selected);
    QFETCH(QString, marked);

    Opened o;
    QVERIFY(o.open(QStringLiteral("issue"), 800052));
    auto *field = named<controls::DBRichEdit>(o.window.get(), QStringLiteral("DBRichEditISSUE_DETAILED_DESCRIPTION"));
    QTextEdit *editor = field->editor();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    // The selection case types both words, so the format must stay on "alpha" alone.
    QTest::keyClicks(editor, selected ? QStringLiteral("alpha beta") : QStringLiteral("alpha"));
    if (selected) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(0);
        // Anchor at 0 and position at 5 select exactly "alpha".
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }

    // A family other than the one the text is in.
    QString family;
    // The first family that differs from the editor's current one and is not private. It stays
    // empty if none exists, which only the font case checks.
    for (const QString &candidate : QFontDatabase::families())
        if (candidate != editor->currentFont().family() && !QFontDatabase::isPrivateFamily(candidate)) {
            family = candidate;
            break;
        }
    ModalScript script;
    if (format == QLatin1String("bold"))
        QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    else if (format == QLatin1String("italic"))
        QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    else if (format == QLatin1String("underline"))
        QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
    else if (format == QLatin1String("size"))
        emit named<QComboBox>(field, QStringLiteral("FontSize"))->textActivated(QStringLiteral("20"));
    else if (format == QLatin1String("font")) {
        QVERIFY(!family.isEmpty());
        emit named<QFontComboBox>(field, QStringLiteral("FontName"))->textActivated(family);
    } else {
        // The handler is set up before the action is triggered, because the colour dialog runs
        // modally. It sets the colour and accepts.
        script.on<QColorDialog>({}, [](QColorDialog *dialog) {
            dialog->setCurrentColor(QColor(200, 0, 0));
            dialog->accept();
        });
        QAction *colour = field->findChild<QAction *>(QStringLiteral("FormatColour"));
        QVERIFY(colour);
        colour->trigger();
        QTRY_VERIFY(script.done());
    }
    // In the unselected case " beta" is typed after the format, so it must carry the format while
    // "alpha" does not.
    if (!selected)
        QTest::keyClicks(editor, QStringLiteral(" beta"));
    QCOMPARE(markedRuns(editor->document(), format, family), marked);
    closeWithoutSaving(o.window.get());
}

void TestLogWindows::issueSheet()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("issue"), 800051));
    // Read before printing, so that the sheet can be checked for the stored number.
    const QString number = o.stored(QStringLiteral("ISSUE_NBR"), 800051).toString();
    QTemporaryDir dir;
    const QString pdf = printToPdf(*o.window, dir, QStringLiteral("issue"));
    QVERIFY(!pdf.isEmpty());
    // The seeded issue fits on one page.
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    const QString text = pdfprobe::text(pdf);
    // simplified() collapses the layout's runs of spaces and line breaks, so a label and its value
    // compare with one space between them.
    for (const QString &expected :
         {QStringLiteral("Corvadel - Issue"), QStringLiteral("Project:"), QStringLiteral("Apollo"),
          QStringLiteral("In Progress"), QStringLiteral("Issue No. ") + number, QStringLiteral("10 Jan 2024"),
          QStringLiteral("Description: Slow build"), QStringLiteral("Raised by Role: Test Lead"),
          QStringLiteral("Raised by: Dr Ann Lee"), QStringLiteral("Owner Role:"), QStringLiteral("Page 1 of 1")})
        QVERIFY2(text.simplified().contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    // The type is not printed.
    QVERIFY(!text.contains(QStringLiteral("Issue Type")));

    // Top to bottom: the two texts, then the change requests citing it.
    const auto words = pdfprobe::words(pdf);
    // Word positions: a larger y lies lower on the page, so the comparisons below check
    // top-to-bottom order.
    const pdfprobe::Word *detailed = pdfprobe::find(words, QStringLiteral("Detailed"));
    const pdfprobe::Word *outcome = pdfprobe::find(words, QStringLiteral("Outcome:"));
    const pdfprobe::Word *requests = pdfprobe::find(words, QStringLiteral("Requests"));
    const pdfprobe::Word *cited = pdfprobe::find(words, QStringLiteral("800071"));
    const pdfprobe::Word *citedName = pdfprobe::find(words, QStringLiteral("Faster"));
    QVERIFY(detailed && outcome && requests && cited && citedName);
    QVERIFY(detailed->y < outcome->y);
    QVERIFY(outcome->y < requests->y);
    QVERIFY(requests->y < cited->y);
    // The change request's number and its description print on the same line.
    QCOMPARE(cited->y, citedName->y);
    QVERIFY(text.contains(QStringLiteral("Priority")));

    // A new issue, never posted, has nothing to print.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    // The print UI is returned through the out parameter, so its message count can be read.
    std::shared_ptr<reports::HeadlessPrintUi> ui;
    printToPdf(*o.window, dir, QStringLiteral("none"), &ui);
    QCOMPARE(ui->noDataMessages(), 1);
    QCOMPARE(o.ds().state(), DataSetState::Insert);
    closeWithoutSaving(o.window.get());
}

void TestLogWindows::riskSheetWithEmptyTextsPrintsTheFourHeadings()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("risk"), 800061));
    QTemporaryDir dir;
    const QString pdf = printToPdf(*o.window, dir, QStringLiteral("risk"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    const QString text = pdfprobe::text(pdf);
    QVERIFY2(text.contains(QStringLiteral("Corvadel - Risk")), qPrintable(text));
    QVERIFY2(text.simplified().contains(QStringLiteral("Description: Supplier late")), qPrintable(text));
    const auto words = pdfprobe::words(pdf);
    // y holds the last heading's position, and each heading must lie strictly below it.
    double y = 0;
    for (const QString &heading : {QStringLiteral("Description:"), QStringLiteral("Likelihood:"),
                                   QStringLiteral("Impact:"), QStringLiteral("Countermeasures:")}) {
        // The detailed description's heading, not the one-line description's.
        const pdfprobe::Word *w = pdfprobe::find(words, heading, 1, heading == QLatin1String("Description:") ? 0 : y);
        if (heading == QLatin1String("Description:"))
            w = pdfprobe::find(words, heading, 1, w->y + 1);
        QVERIFY2(w, qPrintable(heading));
        // A strictly larger y keeps the four headings in the order listed.
        QVERIFY2(w->y > y, qPrintable(heading));
        y = w->y;
    }
}

void TestLogWindows::longTextsKeepTheRegionsInOrderOverPages()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("risk"), 800061));
    auto *risk = static_cast<records::FrmRisk *>(o.window.get());
    // fields[i] and marks[i] go together. Tab i is shown before its editor gets focus and text.
    const char *const fields[] = {"RISK_DETAILED_DESCRIPTION", "LIKELIHOOD", "IMPACT", "COUNTERMEASURES"};
    const char *const marks[] = {"DETAILMARK", "LIKELYMARK", "IMPACTMARK", "COUNTERMARK"};
    for (int i = 0; i < 4; ++i) {
        risk->pages()->setCurrentIndex(i);
        auto *rich = named<controls::DBRichEdit>(risk, QStringLiteral("DBRichEdit") + QLatin1String(fields[i]));
        QStringList lines;
        // 45 lines per text, 180 in all, each line starting with its region's mark word.
        for (int n = 1; n <= 45; ++n)
            lines << QStringLiteral("%1 line %2 of a long assessment.").arg(QLatin1String(marks[i])).arg(n);
        rich->editor()->setFocus();
        QTRY_VERIFY(rich->editor()->hasFocus());
        // The lines are joined with newlines and inserted at the cursor as plain text.
        rich->editor()->insertPlainText(lines.join(u'\n'));
    }
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));

    QTemporaryDir dir;
    const QString pdf = printToPdf(*o.window, dir, QStringLiteral("long"));
    QVERIFY(!pdf.isEmpty());
    const int pages = pdfprobe::pageCount(pdf);
    // The page count is printed if fewer than three pages come out.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const auto words = pdfprobe::words(pdf);
    // Every line of each text comes after all lines of the one above it.
    int lastPage = 0;
    double lastY = -1;
    for (const char *mark : marks) {
        int seen = 0;
        for (const pdfprobe::Word &w : words) {
            if (w.text != QLatin1String(mark))
                continue;
            ++seen;
            // A word on a later page always counts as later. On the same page it needs a larger y,
            // e.g. page 2 at any y follows page 1, while page 2 at y 100 does not follow page 2 at
            // y 300.
            QVERIFY2(w.page > lastPage || (w.page == lastPage && w.y > lastY), mark);
            lastPage = w.page;
            lastY = w.y;
        }
        // Each mark is seen exactly 45 times, so no line is lost or doubled at a page break.
        QCOMPARE(seen, 45);
    }
    // Every page carries the sheet's heading and its own "Page n of N" footer.
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfprobe::text(pdf, page);
        QVERIFY2(text.contains(QStringLiteral("Corvadel - Risk")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)), qPrintable(text));
    }
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestLogWindows)
#include "tst_logwindows.moc"
