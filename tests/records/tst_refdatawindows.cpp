// The three reference-list windows (skills, roles, product types) over a real
// database after a real login: how the Maintenance menu opens them, their
// search boxes, in-place grids with pick lists, the role check boxes, the
// immediate commit of skills and product types against the pending role
// changes, the in-use warnings, and the printed lists read back from PDF.

#include "editor/EditorWorld.h"
#include "reports/PdfProbe.h"

#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "records/ProductType/FrmProductType.h"
#include "records/Role/FrmRole.h"
#include "records/Skill/FrmSkills.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;

// QtTest runs these private slots in declaration order; each slot ending in _data fills a table,
// and the slot of the same name without it then runs once per row of that table, reading the row
// with QFETCH.
class TestRefDataWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls this once before any test, so both requirements are checked once for the whole
    // class rather than repeated in every test.
    void initTestCase()
    {
        CORVADEL_REQUIRE_SERVER();
        CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                      "pdftotext/pdfinfo (poppler-utils) are needed to read the printed sheets back");
    }

    void maintenanceMenuOpensEachList_data();
    void maintenanceMenuOpensEachList();
    void searchBoxFindsByTheListsColumn_data();
    void searchBoxFindsByTheListsColumn();
    void pickListOffersItemsAndTakesOtherText_data();
    void pickListOffersItemsAndTakesOtherText();
    void postedRowIsCommittedWhileRoleChangesWaitForSave_data();
    void postedRowIsCommittedWhileRoleChangesWaitForSave();
    // This test and the last one have no _data table, so each runs exactly once.
    void roleCheckBoxesStoreYesOrNoOnlyWhenTouched();
    void deletingARowInUseWarns_data();
    void deletingARowInUseWarns();
    void printedLists_data();
    void printedLists();
    void printedListsShowCommittedWorkOnly();
};

namespace {

// The shared seed, a skill Ann holds and a role whose flags are written in
// other ways than the windows write them.
QString seed()
{
    // The extra rows use ids of their own and end with commit, so they are part of the committed
    // state that the tests later read back. The Odd Flags role mixes 'yes', 'No', null and 'Yes'
    // so the printed list can show that only the exact text Yes ticks a box.
    return QString::fromLatin1(appSeed()) + QStringLiteral(R"(
insert into SKILL values (800091, 'Cobol', 'Programming');
insert into PERSON_SKILL (PERSONNEL_ID, SKILL_ID) values (800011, 800091);
insert into ROLES values (800023, 'Odd Flags', 'yes', 'No', null, 'Yes');
commit;
)");
}

// Any name other than the two tested falls through to FrmProductType, so a misspelt window name in
// a data row opens the product types rather than failing here.
std::unique_ptr<editor::EditorWindow> makeWindow(const QString &name, data::TDModBase &module, QWidget *parent)
{
    if (name == QLatin1String("FrmSkills"))
        return std::make_unique<records::FrmSkills>(module, parent);
    if (name == QLatin1String("FrmRole"))
        return std::make_unique<records::FrmRole>(module, parent);
    return std::make_unique<records::FrmProductType>(module, parent);
}

// Members are destroyed in reverse order, so dir goes first, then the window, then the world. The
// window is therefore deleted before the world's main window, which is its Qt parent, and before
// the module it was built on.
struct Opened
{
    AppWorld world{seed()};
    std::unique_ptr<editor::EditorWindow> window;
    QTemporaryDir dir;

    // When the login fails, no window is made and the caller's QVERIFY fails on the false result.
    bool open(const QString &name)
    {
        if (!world.showAndLogin())
            return false;
        return reopen(name);
    }
    // Reuses the same world and login, so a second window sees what the first one committed. The
    // new window is built before the assignment destroys the previous one.
    bool reopen(const QString &name)
    {
        window = makeWindow(name, *world.module, world.main.get());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Takes the first DataGrid found among the window's descendants.
    controls::DataGrid *grid() const { return window->findChild<controls::DataGrid *>(); }
    QLineEdit *search() const { return named<QLineEdit>(window.get(), QStringLiteral("EditSearch")); }
    data::Dataset &main() const { return window->mainDataSet(); }
    // The field's value on the dataset's current row, as text; the field must exist because the
    // result of fieldByName is used without a check.
    QString current(const char *field) const { return main().fieldByName(QLatin1String(field))->asString(); }

    // Types into a cell of the current row as a user does: F2, then the
    // text replacing what was there, then Enter.
    void typeIntoCell(int column, const QString &text)
    {
        // Focus comes first so that F2 reaches the grid. The cell is taken from the dataset's
        // current row, so after New this types into the inserted row.
        controls::DataGrid *g = grid();
        g->setFocus(Qt::MouseFocusReason);
        g->setCurrentIndex(g->model()->index(main().currentRow(), column));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        // QVERIFY only returns from this helper. The failure is still recorded, but the calling
        // test goes on to its next line.
        QVERIFY(editor && editor != g && g->isAncestorOf(editor));
        // Ctrl+A selects the old text, so the typed text replaces it instead of being inserted
        // into it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        // Return closes the editor, but the row is not posted yet: the dataset stays in Edit or
        // Insert until leaveGrid.
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Leaves the grid for the search box, which posts a changed row.
    void leaveGrid()
    {
        search()->setFocus(Qt::TabFocusReason);
        // The focus change is handled through events, so the check polls until the search box
        // really holds focus.
        QTRY_VERIFY(search()->hasFocus());
    }
    // Prints the window's list to a PDF and gives its path.
    QString print()
    {
        // Each call gets a fresh print UI and a numbered file (list-1.pdf, list-2.pdf and so on),
        // so several prints in one test never overwrite each other. An empty path means the run or
        // the UI reported a failure, and callers check for it.
        auto ui = std::make_shared<reports::HeadlessPrintUi>();
        const QString pdf = dir.filePath(QStringLiteral("list-%1.pdf").arg(++m_prints));
        ui->setOutputFile(pdf);
        window->setPrintUi(ui);
        if (!window->runSheet(reports::Device::Printer) || !ui->failures().isEmpty())
            return {};
        return pdf;
    }
    // Closes the window, answering the save question if it is asked.
    // Gives the questions asked.
    QStringList close(const QString &answer = QStringLiteral("No"))
    {
        // The answer is queued before close() so that any question the close raises is answered.
        // An empty result means no question was asked.
        ModalScript script;
        script.answer(answer);
        window->close();
        // Without a question, or once it is answered, the window goes.
        if (!QTest::qWaitFor([&] { return !window->isVisible(); }, 2000))
            qWarning("the window stayed open");
        return script.texts;
    }

private:
    // Counts the prints made by this Opened, which numbers the PDF files.
    int m_prints = 0;
};

// The first word of the first line that begins with the words of `start`
// (the title's "Product" is not the heading "Product Type").
const pdfprobe::Word *lineStart(const std::vector<pdfprobe::Word> &words, const QString &start)
{
    // For example, start "Product Type" gives wanted {"Product", "Type"}. A "Product" word matches
    // only if the first two words of its line are exactly these, so a "Product" in the middle of
    // the title line is skipped. The first match in the order of words wins, and nullptr means
    // there is none.
    const QStringList wanted = start.split(QLatin1Char(' '));
    for (const pdfprobe::Word &w : words)
        if (w.text == wanted.first() && pdfprobe::lineOf(words, w).mid(0, wanted.size()) == wanted)
            return &w;
    return nullptr;
}

QStringList lineStartingWith(const QString &pdf, const QString &start)
{
    const auto words = pdfprobe::words(pdf);
    const pdfprobe::Word *word = lineStart(words, start);
    // When the line is missing, a placeholder naming the wanted start is returned, so a failed
    // QCOMPARE shows which line was absent.
    return word ? pdfprobe::lineOf(words, *word) : QStringList{QStringLiteral("(no line %1)").arg(start)};
}

} // namespace

// entry is the position of the action in the Maintenance menu: 0, 1 and 2. The product types
// window differs in its singular caption and in its shorter search label.
void TestRefDataWindows::maintenanceMenuOpensEachList_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("searchLabel");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("checkBoxes");
    QTest::addColumn<QString>("table");
    QTest::newRow("Skills") << 0 << "FrmSkills" << "Skills" << "Search for:" << QStringList{"Skill", "Skill Category"}
                            << QStringList{} << "SKILL";
    QTest::newRow("Roles") << 1 << "FrmRole" << "Roles" << "Search for:" << QStringList{"Role"}
                           << QStringList{"QA Role", "Management Role", "Business Role", "IT Role"} << "ROLES";
    QTest::newRow("Product Types") << 2 << "FrmProductType" << "Product Type" << "Search:"
                                   << QStringList{"Product Type", "Review Type"} << QStringList{} << "PRODUCT_TYPE";
}

void TestRefDataWindows::maintenanceMenuOpensEachList()
{
    QFETCH(int, entry);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, searchLabel);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, checkBoxes);
    QFETCH(QString, table);

    AppWorld world(seed());
    QVERIFY(world.showAndLogin());
    // QList::value returns nullptr for an index out of range, so a missing menu entry fails the
    // QVERIFY instead of crashing.
    QAction *action = world.main->maintenanceMenu()->actions().value(entry);
    QVERIFY(action && action->isEnabled());

    // Everything is recorded inside the handler because the window is closed there. The defaults
    // of -1 and Inactive show up in the comparisons if no grid was found or the handler never ran.
    struct Seen
    {
        QString name, title, label, focused;
        QStringList titles, checks;
        int rows = -1;
        DataSetState state = DataSetState::Inactive;
    } seen;
    ModalScript script;
    script.on<editor::EditorWindow>({}, [&](editor::EditorWindow *w) {
        seen.name = w->objectName();
        seen.title = w->windowTitle();
        seen.state = w->mainDataSet().state();
        auto *search = w->findChild<QLineEdit *>(QStringLiteral("EditSearch"));
        // The search label is the QLabel whose buddy is the search box.
        for (QLabel *label : w->findChildren<QLabel *>())
            if (search && label->buddy() == search)
                seen.label = label->text();
        seen.focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        if (auto *grid = w->findChild<controls::DataGrid *>()) {
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                seen.titles << grid->model()->headerData(c, Qt::Horizontal).toString();
            // A Qt model may load its rows lazily, so all rows are fetched before rowCount is
            // compared with count(*).
            while (grid->model()->canFetchMore({}))
                grid->model()->fetchMore({});
            seen.rows = grid->model()->rowCount();
        }
        for (QCheckBox *box : w->findChildren<QCheckBox *>())
            seen.checks << box->text();
        // Closing here means the final check can expect no editor windows left under the main
        // window.
        w->close();
    });
    action->trigger();
    // trigger() returns before the window's handler has run, so the test waits for the script to
    // finish.
    QTRY_VERIFY(script.done());

    QCOMPARE(seen.name, window);
    QCOMPARE(seen.title, caption);
    QCOMPARE(seen.label, searchLabel);
    QCOMPARE(seen.focused, QStringLiteral("EditSearch"));
    QCOMPARE(seen.titles, columns);
    QCOMPARE(seen.checks, checkBoxes);
    // Nothing inserted: the list as it is, every row of the table.
    QCOMPARE(seen.state, DataSetState::Browse);
    QCOMPARE(seen.rows, committed(world, QStringLiteral("select count(*) from %1").arg(table)).toInt());
    QVERIFY(!world.module->pendingChanges(data::Group::RefData));
    QVERIFY(world.main->findChildren<editor::EditorWindow *>().isEmpty());
}

void TestRefDataWindows::searchBoxFindsByTheListsColumn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("typed");   // one text after another
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("current");
    // In description order: C++ before Cobol, Data Modelling before Database
    // Administration, Project Assurance first of the Project roles.
    QTest::newRow("skills, lower case") << "FrmSkills" << QStringList{"co"} << "SKILL_DESCRIPTION" << "Cobol";
    QTest::newRow("skills, first in order") << "FrmSkills" << QStringList{"DATA"} << "SKILL_DESCRIPTION"
                                            << "Data Modelling";
    // After "data" finds Data Modelling, "qqq" matches nothing and the current row stays where the
    // first search left it.
    QTest::newRow("skills, no match stays") << "FrmSkills" << QStringList{"data", "qqq"} << "SKILL_DESCRIPTION"
                                            << "Data Modelling";
    QTest::newRow("roles") << "FrmRole" << QStringList{"project a"} << "ROLE_DESCRIPTION" << "Project Assurance";
    QTest::newRow("product types") << "FrmProductType" << QStringList{"TEST"} << "PRODUCT_TYPE_DESCRIPTION"
                                   << "Test Plan";
}

void TestRefDataWindows::searchBoxFindsByTheListsColumn()
{
    QFETCH(QString, window);
    QFETCH(QStringList, typed);
    QFETCH(QString, field);
    QFETCH(QString, current);
    Opened o;
    QVERIFY(o.open(window));
    for (const QString &text : typed) {
        // Clearing before each text makes every search start from an empty box.
        o.search()->clear();
        QTest::keyClicks(o.search(), text);
    }
    QCOMPARE(o.main().fieldByName(field)->asString(), current);
    // The grid shows the row found.
    QCOMPARE(o.grid()->currentIndex().row(), o.main().currentRow());
    QCOMPARE(o.grid()->currentIndex().data().toString(), current);
    // Searching only moves the current row, so closing asks nothing.
    QCOMPARE(o.close(), QStringList{});
}

void TestRefDataWindows::pickListOffersItemsAndTakesOtherText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("sql");   // the first row's column, committed
    QTest::newRow("skill categories")
        << "FrmSkills"
        << QStringList{"O/S", "Programming", "RDBMS", "Analysis and Design", "Networking", "IT Support", ""}
        << "select SKILL_CATEGORY from SKILL where SKILL_DESCRIPTION = 'Business Analysis'";
    QTest::newRow("review types") << "FrmProductType" << QStringList{"Formal", "Informal", "Cyclic"}
                                  << "select REVIEW_TYPE from PRODUCT_TYPE where PRODUCT_TYPE_DESCRIPTION = 'Business Case'";
}

void TestRefDataWindows::pickListOffersItemsAndTakesOtherText()
{
    QFETCH(QString, window);
    QFETCH(QStringList, items);
    QFETCH(QString, sql);
    Opened o;
    QVERIFY(o.open(window));
    controls::DataGrid *grid = o.grid();
    grid->setFocus(Qt::MouseFocusReason);
    // Column 1 of the first row holds the pick list.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    auto *list = grid->findChild<QComboBox *>(QStringLiteral("PickList"));
    QVERIFY(list);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->itemText(i);
    QCOMPARE(offered, items);
    QVERIFY(list->isEditable());
    // Opening the list and leaving it as it was changes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(o.main().state(), DataSetState::Browse);
    QVERIFY(!o.world.module->pendingChanges(data::Group::RefData));

    // A text of the user's own is stored as typed.
    o.typeIntoCell(1, QStringLiteral("Mainframe"));
    QCOMPARE(o.main().state(), DataSetState::Edit);
    o.leaveGrid();
    QCOMPARE(o.main().state(), DataSetState::Browse);
    // Leaving the grid both posts and commits a skill or product type; nothing remains pending
    // afterwards.
    QCOMPARE(committed(o.world, sql).toString(), QStringLiteral("Mainframe"));
    QVERIFY(!o.world.module->pendingChanges(data::Group::RefData));
    QCOMPARE(o.close(), QStringList{});
}

void TestRefDataWindows::postedRowIsCommittedWhileRoleChangesWaitForSave_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");   // typed into the pick-list column
    QTest::addColumn<QString>("sql");
    QTest::newRow("a skill") << "FrmSkills" << "RDBMS"
                             << "select SKILL_CATEGORY from SKILL where SKILL_DESCRIPTION = 'Zeta'";
    QTest::newRow("a product type") << "FrmProductType" << "Cyclic"
                                    << "select REVIEW_TYPE from PRODUCT_TYPE where PRODUCT_TYPE_DESCRIPTION = 'Zeta'";
}

void TestRefDataWindows::postedRowIsCommittedWhileRoleChangesWaitForSave()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QString, sql);
    Opened o;
    QVERIFY(o.open(window));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));   // New
    QCOMPARE(o.main().state(), DataSetState::Insert);
    // An inserted reference row counts as a pending change until it is posted.
    QVERIFY(o.world.module->pendingChanges(data::Group::RefData));
    o.typeIntoCell(0, QStringLiteral("Zeta"));
    o.typeIntoCell(1, item);
    o.leaveGrid();
    // Both cells were typed while the row was in Insert; leaving the grid posts it.
    QCOMPARE(o.main().state(), DataSetState::Browse);
    QCOMPARE(committed(o.world, sql).toString(), item);
    // Committed: closing asks nothing.
    QCOMPARE(o.close(), QStringList{});

    // A role renamed and posted stays pending; No at the close takes it back
    // and leaves the committed row alone.
    QVERIFY(o.reopen(QStringLiteral("FrmRole")));
    // The search selects Test Analyst, so typeIntoCell renames that row.
    QTest::keyClicks(o.search(), QStringLiteral("Test An"));
    QCOMPARE(o.current("ROLE_DESCRIPTION"), QStringLiteral("Test Analyst"));
    o.typeIntoCell(0, QStringLiteral("Test Auditor"));
    o.leaveGrid();
    QCOMPARE(o.main().state(), DataSetState::Browse);
    // The row with this id still holds the old name in the database: a posted role is not
    // committed the way skills and product types are.
    QCOMPARE(committed(o.world, QStringLiteral("select ROLE_DESCRIPTION from ROLES where ROLE_ID = 800022")).toString(),
             QStringLiteral("Test Analyst"));
    QCOMPARE(o.close(QStringLiteral("No")), QStringList{QStringLiteral("Do you want to Save changes?")});
    // The IBDSRole dataset in memory also gives the old name, so answering No undid the rename
    // there as well, not only in the database.
    QCOMPARE(o.world.ds(QStringLiteral("IBDSRole")).lookup({QStringLiteral("ROLE_ID")}, {key::Analyst},
                                                          QStringLiteral("ROLE_DESCRIPTION")).toString(),
             QStringLiteral("Test Analyst"));
    QCOMPARE(committed(o.world, QStringLiteral("select ROLE_DESCRIPTION from ROLES where ROLE_ID = 800022")).toString(),
             QStringLiteral("Test Analyst"));
    // The row committed in the first window survives the No given for the role window.
    QCOMPARE(committed(o.world, sql).toString(), item);
}

void TestRefDataWindows::roleCheckBoxesStoreYesOrNoOnlyWhenTouched()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("FrmRole")));
    // Each flag's check box is named DBCheckBox followed by the field name.
    auto box = [&](const char *field) {
        return named<QCheckBox>(o.window.get(), QStringLiteral("DBCheckBox") + QLatin1String(field));
    };

    // The boxes show the current role: Test Lead is a QA and an IT role.
    QTest::keyClicks(o.search(), QStringLiteral("test l"));
    QVERIFY(box("QA_ROLE")->isChecked());
    QVERIFY(!box("MGT_ROLE")->isChecked());
    QVERIFY(!box("BUS_ROLE")->isChecked());
    QVERIFY(box("IT_ROLE")->isChecked());

    // A role named and left alone keeps four empty flags.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    o.typeIntoCell(0, QStringLiteral("Scribe"));
    // A new role starts with every box clear.
    for (const char *flag : {"QA_ROLE", "MGT_ROLE", "BUS_ROLE", "IT_ROLE"})
        QVERIFY2(!box(flag)->isChecked(), flag);
    o.leaveGrid();

    // Another one: QA ticked; management ticked and cleared again.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    o.typeIntoCell(0, QStringLiteral("Auditor"));
    QTest::mouseClick(box("QA_ROLE"), Qt::LeftButton);
    QCOMPARE(o.main().state(), DataSetState::Edit);   // posted on leaving the grid, then edited by the tick
    QTest::mouseClick(box("MGT_ROLE"), Qt::LeftButton);
    // Two clicks leave the management box unchecked, but the field now holds No instead of null
    // because the box was touched.
    QTest::mouseClick(box("MGT_ROLE"), Qt::LeftButton);
    QCOMPARE(o.current("QA_ROLE"), QStringLiteral("Yes"));
    QCOMPARE(o.current("MGT_ROLE"), QStringLiteral("No"));
    // Save commits both new roles at once; until then neither of them is committed.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));   // Save

    // coalesce turns null into '-', and '/' joins the four flags into one text. For example,
    // Auditor has Yes, No, null, null, which gives "Yes/No/-/-".
    const QString flags = QStringLiteral(
        "select coalesce(QA_ROLE, '-') || '/' || coalesce(MGT_ROLE, '-') || '/' || coalesce(BUS_ROLE, '-') || '/' "
        "|| coalesce(IT_ROLE, '-') from ROLES where ROLE_DESCRIPTION = '%1'");
    QCOMPARE(committed(o.world, flags.arg(QStringLiteral("Scribe"))).toString(), QStringLiteral("-/-/-/-"));
    QCOMPARE(committed(o.world, flags.arg(QStringLiteral("Auditor"))).toString(), QStringLiteral("Yes/No/-/-"));
    QCOMPARE(o.close(), QStringList{});
}

// Each row names an item that other rows refer to; Cobol, for example, is held through the
// PERSON_SKILL row in the seed. The sql counts the item by its id, which must still be 1
// afterwards.
void TestRefDataWindows::deletingARowInUseWarns_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("sql");
    QTest::newRow("a skill a person holds") << "FrmSkills" << "Cobol" << "Skill is in use, Deletion not allowed"
                                            << "select count(*) from SKILL where SKILL_ID = 800091";
    QTest::newRow("a role a project staffs") << "FrmRole" << "Test Lead" << "Role is in use, Deletion not allowed"
                                             << "select count(*) from ROLES where ROLE_ID = 800021";
    QTest::newRow("a product type of a product")
        << "FrmProductType" << "Test Script" << "Product Type is in use, Deletion not allowed"
        << "select count(*) from PRODUCT_TYPE where PRODUCT_TYPE_ID = 800031";
}

void TestRefDataWindows::deletingARowInUseWarns()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    QFETCH(QString, sql);
    Opened o;
    QVERIFY(o.open(window));
    QTest::keyClicks(o.search(), name);
    const int row = o.main().currentRow();
    ModalScript script;
    // The answers are used in order: Yes to the delete question, then OK to the warning.
    script.answer(QStringLiteral("Yes")).answer(QStringLiteral("OK"));
    // This is the button whose click asks the delete question checked below.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton977"));
    QTRY_VERIFY(script.done());
    // Both messages are compared in the order they were asked, including the space before the
    // question mark.
    QCOMPARE(script.texts, (QStringList{QStringLiteral("Are you sure you want to delete %1 ?").arg(name), warning}));
    QCOMPARE(script.icons.back(), QMessageBox::Warning);
    QCOMPARE(o.main().currentRow(), row);
    // The refused delete leaves the same name on the same grid row.
    QCOMPARE(o.grid()->model()->index(row, 0).data().toString(), name);
    o.close();
    // The row is still in the database after the window has closed.
    QCOMPARE(committed(o.world, sql).toInt(), 1);
}

void TestRefDataWindows::printedLists_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstHeading");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("line");
    // Headings and lines are given word by word because the PDF text is read as separate words:
    // "Product Type" becomes "Product", "Type".
    QTest::newRow("skills") << "FrmSkills" << "Corvadel - Skills" << "Skill" << QStringList{"Skill", "Category"}
                            << "Cobol" << QStringList{"Cobol", "Programming"};
    QTest::newRow("product types") << "FrmProductType" << "Corvadel - Product Types" << "Product Type"
                                   << QStringList{"Product", "Type", "Review", "Type"} << "Test Script"
                                   << QStringList{"Test", "Script", "Formal"};
    // Only "Yes" ticks a box: not "yes", not "No", not empty.
    QTest::newRow("roles, Yes/No/No/Yes") << "FrmRole" << "Corvadel - Roles" << "Role"
                                          << QStringList{"Role", "QA", "Mgt.", "Bus.", "IT"} << "Test Lead"
                                          << QStringList{"Test", "Lead", "☑", "☐", "☐", "☑"};
    // The seed wrote 'yes', 'No', null, 'Yes' for this role, and only the IT box, the one with
    // exactly Yes, is ticked.
    QTest::newRow("roles, yes/No/null/Yes") << "FrmRole" << "Corvadel - Roles" << "Role"
                                            << QStringList{"Role", "QA", "Mgt.", "Bus.", "IT"} << "Odd Flags"
                                            << QStringList{"Odd", "Flags", "☐", "☐", "☐", "☑"};
}

void TestRefDataWindows::printedLists()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, firstHeading);
    QFETCH(QStringList, headings);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, line);
    Opened o;
    QVERIFY(o.open(window));
    // Remembered so the test can show that printing does not move the window's current row.
    const int current = o.main().currentRow();
    const QString pdf = o.print();
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    const QString text = pdfprobe::text(pdf);
    QVERIFY2(text.contains(title), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    QCOMPARE(lineStartingWith(pdf, firstHeading), headings);
    QCOMPARE(lineStartingWith(pdf, firstLine), line);
    // Every row of the table, once each.
    const auto words = pdfprobe::words(pdf);
    // The table counted must match the window printed.
    const QString table = window == QLatin1String("FrmSkills") ? QStringLiteral("SKILL")
                          : window == QLatin1String("FrmRole") ? QStringLiteral("ROLES")
                                                               : QStringLiteral("PRODUCT_TYPE");
    // The footer is the first word "Page" found.
    const pdfprobe::Word *heading = lineStart(words, firstHeading);
    const pdfprobe::Word *footer = pdfprobe::find(words, QStringLiteral("Page"));
    QVERIFY(heading && footer);
    std::vector<double> lines;
    // A list line is counted by its first word: a word starting within 1 pt of the heading's left
    // edge, lying below the heading and above the footer by more than 2 pt. Later words such as
    // "Lead" in "Test Lead" start further right, so each row counts once.
    for (const pdfprobe::Word &w : words)
        if (w.y > heading->y + 2 && w.y < footer->y - 2 && std::abs(w.x - heading->x) < 1)
            lines.push_back(w.y);
    QCOMPARE(int(lines.size()), committed(o.world, QStringLiteral("select count(*) from %1").arg(table)).toInt());
    // One line under the other, as closely as the roles with their boxes:
    // 5.5 mm apart.
    std::sort(lines.begin(), lines.end());
    // 5.5 mm is 5.5 / 25.4 × 72 ≈ 15.59 pt, and a gap within 1 pt of that passes.
    for (size_t i = 1; i < lines.size(); ++i)
        QVERIFY2(std::abs(lines[i] - lines[i - 1] - 5.5 / 25.4 * 72) < 1,
                 qPrintable(QStringLiteral("line %1 is %2 pt below the one before").arg(i).arg(lines[i] - lines[i - 1])));
    // The window's list is where the user left it.
    QCOMPARE(o.main().currentRow(), current);
    QCOMPARE(o.main().state(), DataSetState::Browse);
    o.close();
}

void TestRefDataWindows::printedListsShowCommittedWorkOnly()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("FrmSkills")));
    // A skill posted in the window is committed, so the list printed next
    // holds it.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    o.typeIntoCell(0, QStringLiteral("Zeta"));
    o.typeIntoCell(1, QStringLiteral("RDBMS"));
    o.leaveGrid();
    QString pdf = o.print();
    QVERIFY(!pdf.isEmpty());
    // The newly posted skill is already on the list.
    QCOMPARE(lineStartingWith(pdf, QStringLiteral("Zeta")), (QStringList{"Zeta", "RDBMS"}));
    o.close();

    // A role renamed and posted but not saved is not on the list yet.
    QVERIFY(o.reopen(QStringLiteral("FrmRole")));
    QTest::keyClicks(o.search(), QStringLiteral("Test An"));
    o.typeIntoCell(0, QStringLiteral("Test Auditor"));
    o.leaveGrid();
    pdf = o.print();
    QVERIFY(!pdf.isEmpty());
    // Only committed rows are printed, so the old name appears with the QA box as its only tick.
    QCOMPARE(lineStartingWith(pdf, QStringLiteral("Test Analyst")), (QStringList{"Test", "Analyst", "☑", "☐", "☐", "☐"}));
    // The unsaved name must not appear anywhere on the page.
    QVERIFY(!pdfprobe::text(pdf).contains(QStringLiteral("Auditor")));
    // Save commits the pending rename, so the next print shows the new name.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));   // Save
    pdf = o.print();
    QCOMPARE(lineStartingWith(pdf, QStringLiteral("Test Auditor")), (QStringList{"Test", "Auditor", "☑", "☐", "☐", "☐"}));
    // After the save nothing is pending, so closing asks nothing.
    QCOMPARE(o.close(), QStringList{});
}

// QTEST_MAIN supplies main() and the application object. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRefDataWindows)
#include "tst_refdatawindows.moc"
