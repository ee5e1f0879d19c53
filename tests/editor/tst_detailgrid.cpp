// Detail grids, lookups and the search box of the editor-window frame, on the
// quality-review window's reviewer grid over a real database.

#include "EditorWorld.h"

#include "controls/DataGrid.h"
#include "controls/StatePane.h"
#include "editor/LookupDialog.h"
#include "records/QualityReview/FrmQualityReview.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QLabel>
#include <QtTest>

#include <functional>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;

class TestDetailGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void roleLookup_data();
    void roleLookup();
    void lookupSearchAndArrows();
    void lookupSearchGoesOnFromTheMatchOnlyWhileItStands();
    void personLookupListsThePeopleOfTheRowsRole();
    void leavingTheGridPostsBeforeTheFocusArrives();
    void datePickerInACell();
    void previewLeavesAnUnpostedDetailEditInPlace();
    void searchBoxMovesToTheFirstPrefixMatch_data();
    void searchBoxMovesToTheFirstPrefixMatch();
};

namespace {

struct Opened
{
    AppWorld world;
    std::unique_ptr<records::FrmQualityReview> window;

    bool open()
    {
        if (!world.showAndLogin())
            return false;
        // Apollo is the active project; its review 800081 has no reviewers.
        window = std::make_unique<records::FrmQualityReview>(*world.module, world.main.get());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    controls::DataGrid *grid() const { return window->reviewerGrid(); }
    // A field of the window outside the grid, for the focus to go to.
    QLineEdit *after() const { return window->form().get<QLineEdit>(QStringLiteral("MEETING_LOCATION")); }
    data::Dataset &reviewers() const { return world.ds(QStringLiteral("IBDSQualityReviewInvolvement")); }
    QVariant cell(int column) const
    {
        return grid()->model()->index(reviewers().currentRow(), column).data();
    }
    // A new reviewer row with Ann as the Test Lead, posted.
    void addReviewer()
    {
        reviewers().insert();
        reviewers().fieldByName(QStringLiteral("INVOLVEMENT_ROLE_ID"))->setValue(key::Lead);
        reviewers().fieldByName(QStringLiteral("ROLE_DESCRIPTION"))->setValue(QStringLiteral("Test Lead"));
        reviewers().fieldByName(QStringLiteral("INVOLVEMENT_PERSONNEL_ID"))->setValue(key::Ann);
        reviewers().fieldByName(QStringLiteral("PERSON_NAME"))->setValue(QStringLiteral("Dr Ann Lee"));
        reviewers().post();
    }
    void closeWithoutSaving()
    {
        ModalScript no;
        no.answer(QStringLiteral("No"));
        window->close();
        QTRY_VERIFY(!window->isVisible());
    }
};

struct LookupSeen
{
    QString caption;
    QString prompt;
    bool searchHadFocus = false;
};

// Types into the lookup's search box and ends it with the given button,
// noting what the dialog showed.
void answerLookup(ModalScript &script, const QString &search, const QString &button, LookupSeen &seen)
{
    script.on<editor::LookupDialog>(QStringLiteral("LookupDialog"), [=, &seen](editor::LookupDialog *dialog) {
        seen.caption = dialog->windowTitle();
        seen.prompt = dialog->findChild<QLabel *>(QStringLiteral("SearchPrompt"))->text();
        seen.searchHadFocus = QApplication::focusWidget() == dialog->searchBox();
        QTest::keyClicks(dialog->searchBox(), search);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button") + button), Qt::LeftButton);
    });
}

// The project's role list in a lookup dialog of its own, as the role cell
// opens it: `steps` works the search box and notes into `seen` what the
// list stands on (through `current`); then Cancel ends it.
struct RoleLookupRun
{
    bool chosen = true;
    QStringList seen;
    QString after;   // where the list stands once the dialog has closed
};

using LookupSteps = std::function<void(editor::LookupDialog *dialog, const std::function<QString()> &current,
                                       QStringList &seen)>;

RoleLookupRun runRoleLookup(Opened &o, const LookupSteps &steps)
{
    data::DataSource *roles = o.world.module->dataSource(QStringLiteral("DSLkupProjectRole2"));
    data::Dataset &list = *roles->dataSet();
    const std::function<QString()> current = [&list] {
        return list.fieldByName(QStringLiteral("ROLE_DESCRIPTION"))->asString();
    };
    RoleLookupRun run;
    ModalScript script;
    script.on<editor::LookupDialog>(QStringLiteral("LookupDialog"), [&](editor::LookupDialog *dialog) {
        steps(dialog, current, run.seen);
        QTest::mouseClick(named<QPushButton>(dialog, QStringLiteral("ButtonCancel")), Qt::LeftButton);
    });
    run.chosen = editor::LookupDialog::choose(roles, QStringLiteral("ROLE_DESCRIPTION"), QStringLiteral("Role Lookup"),
                                              QStringLiteral("Select Role"), o.window.get());
    run.after = current();
    return run;
}

} // namespace

void TestDetailGrid::roleLookup_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QVariant>("roleKey");
    QTest::addColumn<QString>("person");
    QTest::newRow("OK writes the role and empties the person")
        << "OK" << "Test Analyst" << QVariant(key::Analyst) << "";
    QTest::newRow("Cancel writes nothing") << "Cancel" << "Test Lead" << QVariant(key::Lead) << "Dr Ann Lee";
}

void TestDetailGrid::roleLookup()
{
    QFETCH(QString, button);
    QFETCH(QString, role);
    QFETCH(QVariant, roleKey);
    QFETCH(QString, person);

    Opened o;
    QVERIFY(o.open());
    o.addReviewer();
    QCOMPARE(o.reviewers().state(), DataSetState::Browse);
    o.grid()->setFocus();
    o.grid()->setCurrentIndex(o.grid()->model()->index(0, 0));

    LookupSeen seen;
    ModalScript script;
    answerLookup(script, QStringLiteral("test a"), button, seen);
    o.grid()->pressCellButton(0);
    QTRY_VERIFY(script.done());

    QCOMPARE(seen.caption, QStringLiteral("Role Lookup"));
    QCOMPARE(seen.prompt, QStringLiteral("Select Role"));
    QVERIFY(seen.searchHadFocus);
    // The cell button put the row into edit, whichever way the lookup ended.
    QCOMPARE(o.reviewers().state(), DataSetState::Edit);
    QCOMPARE(o.cell(0).toString(), role);
    QCOMPARE(o.reviewers().fieldByName(QStringLiteral("INVOLVEMENT_ROLE_ID"))->value(), roleKey);
    QCOMPARE(o.cell(1).toString(), person);
    o.closeWithoutSaving();
}

void TestDetailGrid::lookupSearchAndArrows()
{
    Opened o;
    QVERIFY(o.open());
    const RoleLookupRun run = runRoleLookup(o, [](editor::LookupDialog *dialog, const auto &current, QStringList &seen) {
        QLineEdit *box = dialog->searchBox();
        seen << current();                                       // opens on the first record
        QTest::keyClicks(box, QStringLiteral("TEST A"));        // case does not matter
        seen << current();
        QTest::keyClicks(box, QStringLiteral("zz"));            // no match: stays
        seen << current();
        QTest::keyClick(box, Qt::Key_Up);
        seen << current();
        QTest::keyClick(box, Qt::Key_Down);
        seen << current();
        // The search column comes first in the grid.
        seen << dialog->grid()->model()->headerData(0, Qt::Horizontal).toString();
    });
    QVERIFY(!run.chosen);
    // The project's roles as the server returns them: Test Lead, Test Analyst.
    QCOMPARE(run.seen, (QStringList{QStringLiteral("Test Lead"), QStringLiteral("Test Analyst"),
                                    QStringLiteral("Test Analyst"), QStringLiteral("Test Lead"),
                                    QStringLiteral("Test Analyst"), QStringLiteral("Role")}));
    // Cancel keeps the position the user moved to.
    QCOMPARE(run.after, QStringLiteral("Test Analyst"));
    o.closeWithoutSaving();
}

// Typing on searches from the row the shorter text matched; once the user
// has moved away from that row, a longer text is looked for from the top.
void TestDetailGrid::lookupSearchGoesOnFromTheMatchOnlyWhileItStands()
{
    Opened o;
    QVERIFY(o.open());
    const RoleLookupRun run = runRoleLookup(o, [](editor::LookupDialog *dialog, const auto &current, QStringList &seen) {
        QLineEdit *box = dialog->searchBox();
        QTest::keyClicks(box, QStringLiteral("test"));          // Test Lead, the first row
        seen << current();
        QTest::keyClicks(box, QStringLiteral(" a"));            // further down
        seen << current();
        QTest::keyClicks(box, QStringLiteral("n"));             // still there
        seen << current();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);            // "test"
        QTest::keyClick(box, Qt::Key_Down);                     // away from the match
        QTest::keyClicks(box, QStringLiteral(" l"));            // above where the list stands
        seen << current();
    });
    QVERIFY(!run.chosen);
    QCOMPARE(run.seen, (QStringList{QStringLiteral("Test Lead"), QStringLiteral("Test Analyst"),
                                    QStringLiteral("Test Analyst"), QStringLiteral("Test Lead")}));
    o.closeWithoutSaving();
}

void TestDetailGrid::personLookupListsThePeopleOfTheRowsRole()
{
    Opened o;
    QVERIFY(o.open());
    o.addReviewer();
    // The role list stands elsewhere; the person button moves it to the row's role first.
    data::Dataset &roles = *o.world.module->dataSet(QStringLiteral("IBQLkupProjectRole2"));
    QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::Analyst));
    o.grid()->setCurrentIndex(o.grid()->model()->index(0, 1));

    int listed = -1;
    QString caption;
    ModalScript script;
    script.on<editor::LookupDialog>(QStringLiteral("LookupDialog"), [&](editor::LookupDialog *dialog) {
        caption = dialog->windowTitle();
        listed = dialog->grid()->model()->rowCount();
        QTest::mouseClick(named<QPushButton>(dialog, QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    o.grid()->pressCellButton(1);
    QTRY_VERIFY(script.done());
    QCOMPARE(caption, QStringLiteral("Person in Role Lookup"));
    QCOMPARE(roles.fieldByName(QStringLiteral("ROLE_ID"))->asInteger(), key::Lead);
    QCOMPARE(listed, 1);   // Ann, the only person in the Test Lead role
    QCOMPARE(o.cell(1).toString(), QStringLiteral("Dr Ann Lee"));
    o.closeWithoutSaving();
}

void TestDetailGrid::leavingTheGridPostsBeforeTheFocusArrives()
{
    Opened o;
    QVERIFY(o.open());
    o.addReviewer();
    controls::StatePane *pane = o.window->statePane();
    data::DataSource *reviewersSource = o.world.module->dataSource(QStringLiteral("DSQualityReviewInvolvement"));

    // Typing a note of attendance through the cell's pick list.
    o.grid()->setFocus();
    QTRY_VERIFY(o.grid()->hasFocus());
    QCOMPARE(pane->dataSource(), reviewersSource);
    const QModelIndex attended = o.grid()->model()->index(0, 4);
    o.grid()->setCurrentIndex(attended);
    QVERIFY(o.grid()->writeCell(attended, QStringLiteral("Yes")));
    QCOMPARE(o.reviewers().state(), DataSetState::Edit);

    // What the next control sees when the focus reaches it.
    DataSetState stateOnArrival = DataSetState::Inactive;
    struct Watch : QObject
    {
        std::function<void()> onFocus;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::FocusIn)
                onFocus();
            return false;
        }
    } watch;
    watch.onFocus = [&] { stateOnArrival = o.reviewers().state(); };
    o.after()->installEventFilter(&watch);
    QTest::keyClick(o.grid(), Qt::Key_Tab, Qt::ControlModifier);   // Ctrl+Tab leaves a grid
    if (!o.after()->hasFocus())
        o.after()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(o.after()->hasFocus());
    QCOMPARE(stateOnArrival, DataSetState::Browse);
    QCOMPARE(pane->dataSource(), o.window->mainSource());
    QCOMPARE(pane->text(), QStringLiteral("Browse"));
    o.after()->removeEventFilter(&watch);
    // Posted, not yet committed: the group's save commits it.
    o.window->save();
    QCOMPARE(committed(o.world, QStringLiteral("select ATTENDED_REVIEW from QUALITY_REVIEW_INVOLVEMENT")).toString(),
             QStringLiteral("Yes"));
    o.window->close();
}

void TestDetailGrid::datePickerInACell()
{
    Opened o;
    QVERIFY(o.open());
    o.addReviewer();
    o.grid()->setCurrentIndex(o.grid()->model()->index(0, 2));
    ModalScript script;
    script.on<editor::FrmCalendar>(QStringLiteral("FrmCalendar"),
                                   [](editor::FrmCalendar *picker) { clickDay(picker->calendar(), 12); });
    o.grid()->pressCellButton(2);
    QTRY_VERIFY(script.done());
    const QDate today = QDate::currentDate();
    QCOMPARE(o.reviewers().fieldByName(QStringLiteral("ACCEPTED_INVITATION_DATE"))->asDate(),
             QDate(today.year(), today.month(), 12));
    QCOMPARE(o.reviewers().state(), DataSetState::Edit);
    o.closeWithoutSaving();
}

void TestDetailGrid::previewLeavesAnUnpostedDetailEditInPlace()
{
    Opened o;
    QVERIFY(o.open());
    o.addReviewer();
    data::Dataset &reviewers = o.reviewers();
    reviewers.edit();
    reviewers.fieldByName(QStringLiteral("ATTENDED_REVIEW"))->setValue(QStringLiteral("No"));

    auto ui = std::make_shared<reports::HeadlessPrintUi>();
    const QString pdf = QDir::temp().filePath(QStringLiteral("corvadel-preview-%1.pdf").arg(QCoreApplication::applicationPid()));
    ui->setOutputFile(pdf);
    o.window->setPrintUi(ui);
    QVERIFY(o.window->runSheet(reports::Device::Screen));
    QCOMPARE(ui->previews(), 1);
    QVERIFY(ui->failures().isEmpty());

    QCOMPARE(reviewers.state(), DataSetState::Edit);
    QVERIFY(reviewers.isOpen());   // open before the run, so open after it
    QCOMPARE(reviewers.fieldByName(QStringLiteral("ATTENDED_REVIEW"))->asString(), QStringLiteral("No"));
    QCOMPARE(committed(o.world, QStringLiteral("select count(*) from QUALITY_REVIEW_INVOLVEMENT where ATTENDED_REVIEW is not null"))
                 .toInt(),
             0);
    QFile::remove(pdf);
    o.closeWithoutSaving();
}

void TestDetailGrid::searchBoxMovesToTheFirstPrefixMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("current");
    // Roles in description order: Test Analyst, Test Lead (and the seed's starting roles).
    QTest::newRow("prefix, any case") << "test l" << "Test Lead";
    QTest::newRow("first in order") << "TEST" << "Test Analyst";
    QTest::newRow("no match stays") << "Test Lead|Zzz" << "Test Lead";
}

void TestDetailGrid::searchBoxMovesToTheFirstPrefixMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, current);
    Opened o;
    QVERIFY(o.open());
    // A list window over the roles.
    editor::EditorWindow window(*o.world.module,
                                {QStringLiteral("RolesProbe"), QStringLiteral("Roles"), QStringLiteral("IBDSRole"),
                                 data::Group::RefData},
                                o.window.get());
    QLineEdit *search = window.addSearchBox(QStringLiteral("Search for:"), QStringLiteral("ROLE_DESCRIPTION"));
    window.show();
    data::Dataset &roles = o.world.ds(QStringLiteral("IBDSRole"));
    for (const QString &part : typed.split(QLatin1Char('|'))) {
        search->clear();
        QTest::keyClicks(search, part);
    }
    QCOMPARE(roles.fieldByName(QStringLiteral("ROLE_DESCRIPTION"))->asString(), current);
    window.close();
    o.window->close();
}

QTEST_MAIN(TestDetailGrid)
#include "tst_detailgrid.moc"
