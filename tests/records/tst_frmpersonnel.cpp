// The personnel window over a real database after a real login: the name and
// initials composed on saving, skill rows and their lookup, and the person's
// record sheet read back from the PDF it prints.

#include "RecordWindows.h"
#include "reports/PdfProbe.h"

#include "controls/DBComboBox.h"
#include "controls/RecordNavigator.h"
#include "records/Personnel/FrmPersonnel.h"

#include <QAction>
#include <QToolBar>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using controls::RecordNavigator;
using data::DataSetState;
using records::FrmPersonnel;

namespace {

// Tom holds one skill; a second skill is there to be chosen.
const char *const Skills = R"(
update PERSONNEL set APPOINTMENT = 'Tester', TEL_NBR = '0161 496 0000' where PERSONNEL_ID = 800012;
insert into SKILL values (800091, 'Rust', 'Programming');
insert into SKILL values (800092, 'Cobol', 'Programming');
insert into PERSON_SKILL (PERSONNEL_ID, SKILL_ID, QUALIFICATION_DATE) values (800012, 800091, '2020-05-01');
commit;
)";

using Opened = OpenedWindow<FrmPersonnel>;

// Used as the setup step passed to open(), so the window first shows with the personnel dataset on
// Tom. The result of locate is not checked, so a missing row leaves the dataset where it was.
void onTom(AppWorld &world)
{
    world.ds(QStringLiteral("IBDSPersonnel")).locate(QStringLiteral("PERSONNEL_ID"), key::Tom);
}

// Editors are found by "DBEdit" plus the field name. For example, "APPOINTMENT" finds the widget
// named DBEditAPPOINTMENT.
QLineEdit *edit(QWidget *window, const char *field)
{
    return named<QLineEdit>(window, QStringLiteral("DBEdit") + QLatin1String(field));
}

// Fills in the name parts of the person the window stands on; empty parts
// are left untouched.
void typeName(QWidget *window, const QStringList &parts)
{
    // parts are, in order: title, first forename, second forename, surname and suffix.
    // QStringList::value returns an empty string past the end, so a shorter list leaves the later
    // parts untouched.
    auto *title = named<controls::DBComboBox>(window, QStringLiteral("DBComboBoxTITLE"));
    // The title is typed into the combo box's line edit, not picked from its list. This is how a
    // title outside the list, such as "Sir", gets entered.
    if (!parts.value(0).isEmpty())
        retype(title->lineEdit(), parts.value(0));
    // fields[i] pairs with parts[i + 1], because parts[0] is the title handled above.
    const char *const fields[] = {"FORENAME_FIRST", "FORENAME_SECOND", "SURNAME", "NAME_SUFFIX"};
    for (int i = 0; i < 4; ++i)
        if (!parts.value(i + 1).isEmpty())
            retype(edit(window, fields[i]), parts.value(i + 1));
}

} // namespace

class TestFrmPersonnel : public QObject
{
    Q_OBJECT

private slots:
    // Every slot here needs the server. The PDF tools are required once for the whole class,
    // although only the sheet test reads a PDF back.
    void initTestCase()
    {
        CORVADEL_REQUIRE_SERVER();
        CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                      "pdftotext/pdfinfo (poppler-utils) are needed to read the printed sheets back");
    }

    void newPersonIsStoredWithComposedNameAndInitials_data();
    void newPersonIsStoredWithComposedNameAndInitials();
    void skillRowOnAPersonNotYetPosted_data();
    void skillRowOnAPersonNotYetPosted();
    void lookupChangesTheSkillOfAStoredRow();
    void typedSkillDescriptionIsNotStored_data();
    void typedSkillDescriptionIsNotStored();
    void sheetPrintsThePersonAsSaved_data();
    void sheetPrintsThePersonAsSaved();
    void skillsButtonOpensTheSkillsList();
};

void TestFrmPersonnel::newPersonIsStoredWithComposedNameAndInitials_data()
{
    // The five entries are passed to typeName as they are. An empty entry means that part is not
    // typed.
    QTest::addColumn<QStringList>("typed");   // title, forename 1, forename 2, surname, suffix
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    // The name is the title, first forename and surname joined by spaces, then a space and the
    // suffix. An empty suffix therefore leaves a trailing space, as in "Ms. Jo Park ". The second
    // forename is left out of the name but gives the second initial: "J K".
    QTest::newRow("title and two forenames, no suffix")
        << QStringList{"Ms.", "Jo", "Kim", "Park", ""} << "Ms. Jo Park " << "J K";
    // With no second forename the initials are the first initial followed by a space: "T ".
    QTest::newRow("no second forename, a suffix")
        << QStringList{"Mr.", "Tom", "", "Hill", "Jr."} << "Mr. Tom Hill Jr." << "T ";
    QTest::newRow("a title outside the list") << QStringList{"Sir", "Ian", "", "Holm", ""} << "Sir Ian Holm " << "I ";
    // "Prof. " (6 characters) + 40 + 1 + 40 gives 87 characters before the suffix. The expected
    // name is this cut to 80, so " Jr." never shows.
    const QString forename(40, QLatin1Char('F'));
    const QString surname(40, QLatin1Char('S'));
    QTest::newRow("longer than 80 is cut")
        << QStringList{"Prof.", forename, "", surname, "Jr."}
        << (QStringLiteral("Prof. ") + forename + u' ' + surname).left(80) << "F ";
}

// The new person is made through the NewPersonnel action after a real login. The window is modal,
// so all work on it runs inside the ModalScript callback.
void TestFrmPersonnel::newPersonIsStoredWithComposedNameAndInitials()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, name);
    QFETCH(QString, initials);

    AppWorld world;
    QVERIFY(world.showAndLogin());
    // After login the action must exist and be enabled. Otherwise trigger() below would open
    // nothing.
    auto *entry = world.main->findChild<QAction *>(QStringLiteral("NewPersonnel"));
    QVERIFY(entry && entry->isEnabled());

    QString caption;
    DataSetState stateWhenShown = DataSetState::Inactive;
    QVariant key;
    bool saved = false;
    ModalScript script;
    // The callback runs while the modal window is up. Caption, state and key are copied into
    // locals before typing, because the window is closed at the end of the callback.
    script.on<FrmPersonnel>(QStringLiteral("FrmPersonnel"), [&](FrmPersonnel *window) {
        caption = window->windowTitle();
        stateWhenShown = window->mainDataSet().state();
        // The key is read while the window is still in Insert, before anything is typed, so the id
        // exists before saving. It is the id used below to query the committed row.
        key = window->mainDataSet().fieldByName(QStringLiteral("PERSONNEL_ID"))->value();
        typeName(window, typed);
        saved = window->save();
        window->close();
    });
    // trigger() opens the modal window. QTRY_VERIFY then waits until the script callback has run.
    entry->trigger();
    QTRY_VERIFY(script.done());
    QCOMPARE(caption, QStringLiteral("Personnel"));
    QCOMPARE(stateWhenShown, DataSetState::Insert);
    QVERIFY(saved);
    const QString where = QStringLiteral(" from PERSONNEL where PERSONNEL_ID = %1").arg(key.toInt());
    // The checks read committed data, so they prove the composed name and initials were stored,
    // not just shown.
    QCOMPARE(committedText(world, QStringLiteral("select PERSON_NAME") + where), name);
    QCOMPARE(committedText(world, QStringLiteral("select INITIALS") + where), initials);
    // The stored title is exactly what was typed, including a title outside the list.
    QCOMPARE(committedText(world, QStringLiteral("select TITLE") + where), typed.first());
}

void TestFrmPersonnel::skillRowOnAPersonNotYetPosted_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    // An empty message means no dialog is expected.
    QTest::newRow("complete: the person is posted first") << QStringList{"Dr.", "Eve", "", "Stone", ""} << "";
    QTest::newRow("no surname: no skill row is started")
        << QStringList{"Dr.", "Eve", "", "", ""} << "Field 'Surname' must have a value";
}

// Presses Insert on the skills navigator while the person is still being inserted. If the name is
// complete, the person is posted first and the skill row takes the person's id. If the surname is
// missing, the required-field message shows and neither dataset moves.
void TestFrmPersonnel::skillRowOnAPersonNotYetPosted()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);

    Opened o;
    QVERIFY(o.open());
    data::Dataset &people = o.ds(QStringLiteral("IBDSPersonnel"));
    data::Dataset &skills = o.ds(QStringLiteral("IBDSPersonSkill"));
    // As the next check confirms, this toolbar button puts the personnel dataset into Insert.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    QCOMPARE(people.state(), DataSetState::Insert);
    typeName(o.window.get(), typed);

    ModalScript script;
    // The message box is queued an OK only when one is expected. Without that queued answer,
    // script.done() has nothing to wait for.
    if (!message.isEmpty())
        script.answer(QStringLiteral("OK"));
    o.window->skillsNavigator()->press(RecordNavigator::Insert);
    QTRY_VERIFY(script.done());

    // Exactly the one expected message, or none at all.
    QCOMPARE(script.texts, message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty()) {
        QCOMPARE(people.state(), DataSetState::Browse);
        QCOMPARE(skills.state(), DataSetState::Insert);
        QCOMPARE(skills.fieldByName(QStringLiteral("PERSONNEL_ID"))->value(),
                 people.fieldByName(QStringLiteral("PERSONNEL_ID"))->value());
        // The composed name is already on the record after the post, before any save.
        QCOMPARE(people.fieldByName(QStringLiteral("PERSON_NAME"))->asString(), QStringLiteral("Dr. Eve Stone "));
    } else {
        QCOMPARE(people.state(), DataSetState::Insert);
        QCOMPARE(skills.state(), DataSetState::Browse);
        QCOMPARE(skills.recordCount(), 0);
    }
    // Leaves without saving, so none of the typing reaches the database.
    o.closeWithoutSaving();
}

void TestFrmPersonnel::lookupChangesTheSkillOfAStoredRow()
{
    // The Skills setup gives Tom the Rust skill (800091) and leaves Cobol (800092) free to be
    // chosen.
    Opened o(QString::fromLatin1(Skills));
    QVERIFY(o.open(onTom));
    controls::DataGrid *grid = o.window->skillsGrid();
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Rust"));
    grid->setFocus();
    // The cell button acts on the current cell, so focus and the current index are set on row 0,
    // column 0 first.
    grid->setCurrentIndex(grid->model()->index(0, 0));

    LookupSeen seen;
    ModalScript script;
    // The lookup is answered by typing "cob" and pressing OK. seen records the lookup's caption
    // and prompt.
    answerLookup(script, QStringLiteral("cob"), QStringLiteral("OK"), seen);
    grid->pressCellButton(0);
    QTRY_VERIFY(script.done());
    QCOMPARE(seen.caption, QStringLiteral("Skills Lookup"));
    QCOMPARE(seen.prompt, QStringLiteral("Select Skill for Person"));
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Cobol"));

    // Clicking this button saves; the queries below read back what was committed. The pick
    // replaced the skill on Tom's existing row: still one row, now 800092, with the 2020-05-01
    // qualification date kept.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    const QString tomsSkills = QStringLiteral("from PERSON_SKILL where PERSONNEL_ID = 800012");
    QCOMPARE(committed(o.world, QStringLiteral("select count(*) ") + tomsSkills).toInt(), 1);
    QCOMPARE(committed(o.world, QStringLiteral("select SKILL_ID ") + tomsSkills).toInt(), 800092);
    QCOMPARE(committed(o.world, QStringLiteral("select QUALIFICATION_DATE ") + tomsSkills).toDate(),
             QDate(2020, 5, 1));
}

void TestFrmPersonnel::typedSkillDescriptionIsNotStored_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::newRow("a new row is refused for Skill") << true;
    QTest::newRow("a stored row keeps its skill") << false;
}

// Typing a description into the skill cell changes only the shown text, never the stored skill id.
// On a new row, the post is refused with the Skill message and SKILL_ID stays null. On a stored
// row, the post goes through but the row keeps Rust.
void TestFrmPersonnel::typedSkillDescriptionIsNotStored()
{
    QFETCH(bool, newRow);

    Opened o(QString::fromLatin1(Skills));
    QVERIFY(o.open(onTom));
    data::Dataset &skills = o.ds(QStringLiteral("IBDSPersonSkill"));
    controls::DataGrid *grid = o.window->skillsGrid();
    RecordNavigator *navigator = o.window->skillsNavigator();
    if (newRow)
        navigator->press(RecordNavigator::Insert);
    // In the stored-row case, currentRow is Tom's only row, row 0.
    typeIntoCell(grid, skills.currentRow(), 0, QStringLiteral("Cobol"));
    QCOMPARE(grid->model()->index(skills.currentRow(), 0).data().toString(), QStringLiteral("Cobol"));
    QCOMPARE(skills.state(), newRow ? DataSetState::Insert : DataSetState::Edit);

    ModalScript script;
    // Only the new row produces a message, so only then is an OK queued.
    if (newRow)
        script.answer(QStringLiteral("OK"));
    navigator->press(RecordNavigator::Post);
    QTRY_VERIFY(script.done());

    if (newRow) {
        QCOMPARE(script.texts, QStringList{QStringLiteral("Field 'Skill' must have a value")});
        QCOMPARE(skills.state(), DataSetState::Insert);
        QVERIFY(skills.fieldByName(QStringLiteral("SKILL_ID"))->value().isNull());
        o.closeWithoutSaving();
        return;
    }
    QVERIFY(script.texts.isEmpty());
    QCOMPARE(skills.state(), DataSetState::Browse);
    // Refresh rereads the row, so the grid shows the stored skill rather than the typed text.
    navigator->press(RecordNavigator::Refresh);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Rust"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(committed(o.world, QStringLiteral("select SKILL_ID from PERSON_SKILL where PERSONNEL_ID = 800012")).toInt(),
             800091);
    // The typing renamed neither SKILL row.
    QCOMPARE(committedText(o.world, QStringLiteral("select SKILL_DESCRIPTION from SKILL where SKILL_ID = 800092")),
             QStringLiteral("Cobol"));
    QCOMPARE(committedText(o.world, QStringLiteral("select SKILL_DESCRIPTION from SKILL where SKILL_ID = 800091")),
             QStringLiteral("Rust"));
}

void TestFrmPersonnel::sheetPrintsThePersonAsSaved_data()
{
    QTest::addColumn<bool>("newPerson");
    QTest::newRow("posted but not saved prints as last saved") << false;
    QTest::newRow("a new person not yet saved has no data") << true;
}

// The sheet prints what is saved. A posted but unsaved appointment ("Chief") is not on it. A
// posted but unsaved new person gives one no-data message and a blank page.
void TestFrmPersonnel::sheetPrintsThePersonAsSaved()
{
    QFETCH(bool, newPerson);

    Opened o(QString::fromLatin1(Skills));
    QVERIFY(o.open(onTom));
    data::Dataset &people = o.ds(QStringLiteral("IBDSPersonnel"));
    if (newPerson) {
        clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
        typeName(o.window.get(), {QStringLiteral("Dr."), QStringLiteral("Eve"), {}, QStringLiteral("Stone"), {}});
    } else {
        retype(edit(o.window.get(), "APPOINTMENT"), QStringLiteral("Chief"));
    }
    // commitEdits pushes the widget values into the dataset before the post. A false result fails
    // the test.
    QVERIFY(o.window->commitEdits());
    people.post();

    // HeadlessPrintUi stands in as the window's print UI, so printing runs without dialogs. It
    // also counts the no-data messages checked below.
    auto ui = std::make_shared<reports::HeadlessPrintUi>();
    o.window->setPrintUi(ui);
    // print returns the PDF's path; an empty path means nothing was produced.
    const QString pdf = o.print(*ui);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    const QString text = pdfprobe::text(pdf);
    if (newPerson) {
        QCOMPARE(ui->noDataMessages(), 1);
        QVERIFY2(text.trimmed().isEmpty(), qPrintable(text));
    } else {
        QCOMPARE(ui->noDataMessages(), 0);
        // "Tester", the telephone number, Rust and its 2020-05-01 date come from the Skills setup.
        // The date shows in the sheet's "01 May 2020" form.
        for (const char *expected : {"Corvadel - Person", "Person: Mr Tom Hill", "Appointment: Tester",
                                     "Contact Details:", "Telephone No. 0161 496 0000", "Skills", "Skill",
                                     "Qualification Date", "Rust", "01 May 2020", "Page 1 of 1"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + u'\n' + text));
        QVERIFY(!text.contains(QStringLiteral("Chief")));
        // The window still stands on Tom and his skill.
        QCOMPARE(people.fieldByName(QStringLiteral("PERSONNEL_ID"))->asInteger(), key::Tom);
        // Printing leaves the window on Tom, with his one skill row.
        QCOMPARE(o.ds(QStringLiteral("IBDSPersonSkill")).recordCount(), 1);
    }
    o.closeWithoutSaving();
}

void TestFrmPersonnel::skillsButtonOpensTheSkillsList()
{
    Opened o;
    QVERIFY(o.open());
    // The helper presses the named button and reports back: the buttons on the maintenance bar,
    // which window opened, its caption, whether it was modal and its dataset state.
    const MaintenanceSeen seen = pressMaintenanceButton(o.window.get(), QStringLiteral("ToolbarButtonSkills"));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("Skills (Maintain Skills)")});
    QCOMPARE(o.window->maintenanceBar()->windowTitle(), QStringLiteral("Maintenance Toolbar"));
    QCOMPARE(seen.opened, QStringLiteral("FrmSkills"));
    QCOMPARE(seen.caption, QStringLiteral("Skills"));
    QVERIFY(seen.modal);
    // The list as it is: nothing inserted.
    QCOMPARE(seen.state, DataSetState::Browse);
    QCOMPARE(seen.left, QStringList{});
    QVERIFY(o.window->isVisible());
    // Opening the list leaves no unsaved reference-data changes behind.
    QVERIFY(!o.world.module->pendingChanges(data::Group::RefData));
}

QTEST_MAIN(TestFrmPersonnel)
#include "tst_frmpersonnel.moc"
