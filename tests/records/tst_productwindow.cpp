// The product window over a real database after a real login: the required
// type, the location chosen in the file dialog, the owner's pick lists, the
// read-only lists of the product's reviews and change requests, the refused
// deletion, and the landscape sheet read back from its PDF.

#include "WindowWorld.h"

#include "controls/DataGrid.h"
#include "records/Product/FrmProduct.h"

#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;
using records::FrmProduct;

namespace {

// The window is opened on this PRODUCT_ID in every test. The stored() helper queries the PRODUCT
// row with this key, and the deletion test expects it to still be the current row afterwards.
constexpr int MasterPlan = 800041;   // a test script of Apollo with one quality review

// The Master Plan is named by the change request too.
const char *const Extra = R"(
insert into CHANGE_REQUEST_PRODUCT (CR_ID, PRODUCT_ID, PRJ_ID, COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID)
  values (800071, 800041, 800001, 800021, 800011);
commit;
)";

// Each test builds its own Opened, so its database starts from the shared seed plus Extra. The
// helpers dereference window, so open() has to succeed before edit, lookup or clickButton are
// used.
struct Opened
{
    // Extra is appended after appSeed, so the product's change-request row exists before login.
    // The change-request list below expects exactly that one row, 800071.
    AppWorld world{QString::fromLatin1(appSeed()) + QString::fromLatin1(Extra)};
    std::unique_ptr<FrmProduct> window;
    int asked = 0;   // times the file dialog was shown

    // The order matters: log in first, then make the Master Plan the current IBDSProduct row, and
    // only then build the window over it. Any failing step returns false, so QVERIFY(o.open())
    // stops the test. The answer becomes what the file dialog returns, and the default empty
    // string is the cancelled case.
    bool open(const QString &answer = {})
    {
        if (!world.showAndLogin())
            return false;
        if (!world.ds(QStringLiteral("IBDSProduct")).locate(QStringLiteral("PRODUCT_ID"), MasterPlan))
            return false;
        window = std::make_unique<FrmProduct>(*world.module, world.main.get());
        // The lambda stands in for the file dialog. It captures answer by value and this by
        // pointer, counts each call in asked, and ignores the parent widget it is given.
        window->setLocationChooser([this, answer](QWidget *) {
            ++asked;
            return answer;
        });
        window->show();
        // The result is false if the window is not exposed within the qWaitForWindowExposed
        // timeout.
        return QTest::qWaitForWindowExposed(window.get());
    }
    // This is the dataset the window edits, read by the tests for its state and current field
    // values.
    data::Dataset &products() const { return world.ds(QStringLiteral("IBDSProduct")); }
    // Edits are found by object name, DBEdit followed by the column, e.g. DBEditLOCATION.
    QLineEdit *edit(const QString &field) const { return named<QLineEdit>(window.get(), "DBEdit" + field); }
    // Pick lists are found by object name, DBLookupComboBox followed by the column, e.g.
    // DBLookupComboBoxROLE_ID.
    QComboBox *lookup(const QString &field) const
    {
        return named<QComboBox>(window.get(), "DBLookupComboBox" + field);
    }
    // The column text is spliced into the select unquoted, so an expression works as well as a
    // name. productInUseIsNotDeleted passes count(*) to count the product's rows.
    QVariant stored(const QString &column)
    {
        return committed(world, QStringLiteral("select %1 from PRODUCT where PRODUCT_ID = %2").arg(column).arg(MasterPlan));
    }
};

// Returns the display text of each cell of one row, in column order.
QStringList rowOf(const QAbstractItemModel *model, int row)
{
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data().toString();
    return cells;
}

// Returns the horizontal header texts in order. A column with no title gives an empty string, as
// the change-request list's last column does.
QStringList titlesOf(const QAbstractItemModel *model)
{
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    return titles;
}

} // namespace

class TestProductWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newProductWithoutATypeIsRefused();
    void locationFromTheFileDialog_data();
    void locationFromTheFileDialog();
    void ownerFollowsTheOwnerRole();
    void listsOfTheProductsReviewsAndRequests();
    void productInUseIsNotDeleted();
    void productTypesButtonOpensTheirWindow();
    void productSheet();
};

// Both prerequisites are checked once before any test. The PDF tools are needed because
// productSheet reads its printout back.
void TestProductWindow::initTestCase()
{
    CORVADEL_REQUIRE_SERVER();
    CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                  "pdftotext/pdfinfo (poppler-utils) are needed to read the printed sheets back");
}

void TestProductWindow::newProductWithoutATypeIsRefused()
{
    Opened o;
    QVERIFY(o.open());
    // After this button the dataset is expected in Insert, with an empty type and an empty review
    // type.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    QCOMPARE(o.products().state(), DataSetState::Insert);
    QCOMPARE(o.lookup(QStringLiteral("PRODUCT_TYPE_ID"))->currentText(), QString());
    QCOMPARE(o.edit(QStringLiteral("REVIEW_TYPE"))->text(), QString());

    // Answers are given in order, one OK for each of the two refusals the two saves below produce.
    ModalScript script;
    script.answer(QStringLiteral("OK")).answer(QStringLiteral("OK"));
    // The first save has nothing filled in, so the expected refusal names the description.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    retype(o.edit(QStringLiteral("PRODUCT_DESCRIPTION")), QStringLiteral("Test Strategy"));
    // The second save has a description but still no type, so the refusal names PRODUCT_TYPE_ID
    // and the record stays in Insert.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts, (QStringList{QStringLiteral("Field 'Product Description' must have a value"),
                                        QStringLiteral("Field 'PRODUCT_TYPE_ID' must have a value")}));
    QCOMPARE(o.products().state(), DataSetState::Insert);

    // With a type it goes in, and the re-read brings the type's review type.
    QVERIFY(choose(o.lookup(QStringLiteral("PRODUCT_TYPE_ID")), QStringLiteral("Test Script")));
    // With the type chosen the save succeeds and the dataset returns to Browse.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(o.products().state(), DataSetState::Browse);
    // The review type was never typed in; it shows after the save, coming from the chosen type.
    QCOMPARE(o.edit(QStringLiteral("REVIEW_TYPE"))->text(), QStringLiteral("Formal"));
    // The query also pins type key 800031 and a null owner, since no owner was picked for the new
    // product.
    QCOMPARE(committed(o.world, QStringLiteral("select count(*) from PRODUCT where PRODUCT_DESCRIPTION = 'Test Strategy' "
                                               "and PRODUCT_TYPE_ID = 800031 and OWNER_PERSONNEL_ID is null"))
                 .toInt(),
             1);
    // A new product has no reviews and no change requests.
    QCOMPARE(o.window->qualityReviews()->model()->rowCount(), 0);
    // The new product's grids are empty, unlike the Master Plan's one review and one request.
    QCOMPARE(o.window->changeRequests()->model()->rowCount(), 0);
}

// Each row gives the dialog's answer and the expected field. The deep path is 43 characters of
// directories, 60 x's and a 16-character file name, 119 in all, so only its first 80 characters
// are expected.
void TestProductWindow::locationFromTheFileDialog_data()
{
    QTest::addColumn<QString>("chosen");     // what the dialog answers; empty: cancelled
    QTest::addColumn<QString>("location");   // the field afterwards; "-": unchanged (null)
    const QString deep = QStringLiteral("/srv/projects/apollo/deliverables/planning/") + QString(60, u'x')
                         + QStringLiteral("/master-plan.ods");
    QTest::newRow("cancelled") << "" << "-";
    QTest::newRow("a path") << "/srv/plans/master.ods" << "/srv/plans/master.ods";
    // deep.left(80) keeps the 43-character prefix and 37 of the x's.
    QTest::newRow("longer than the column") << deep << deep.left(80);
}

void TestProductWindow::locationFromTheFileDialog()
{
    QFETCH(QString, chosen);
    QFETCH(QString, location);
    Opened o;
    // open(chosen) makes the stubbed chooser return this row's answer.
    QVERIFY(o.open(chosen));
    QVERIFY(o.window->browseButton()->isVisible());
    QTest::mouseClick(o.window->browseButton(), Qt::LeftButton);
    // One click shows the dialog exactly once.
    QCOMPARE(o.asked, 1);
    // A cancelled dialog leaves the record in Browse, with no pending Project change and an empty
    // LOCATION.
    if (location == QLatin1String("-")) {
        QCOMPARE(o.products().state(), DataSetState::Browse);
        QVERIFY(!o.world.module->pendingChanges(data::Group::Project));
        QCOMPARE(o.edit(QStringLiteral("LOCATION"))->text(), QString());
        // close() returning true shows that nothing was left to ask about.
        QVERIFY(o.window->close());   // nothing to ask
        return;
    }
    // A chosen path starts an edit, and the Project group then reports pending changes.
    QCOMPARE(o.products().state(), DataSetState::Edit);
    QVERIFY(o.world.module->pendingChanges(data::Group::Project));
    // QDir::toNativeSeparators turns slashes into backslashes on Windows and leaves them as they
    // are elsewhere. The field is expected in that form, truncated in the long case.
    QCOMPARE(o.edit(QStringLiteral("LOCATION"))->text(), QDir::toNativeSeparators(location));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    // After the save, the database holds the same native-separator text the edit showed.
    QCOMPARE(o.stored(QStringLiteral("LOCATION")).toString(), QDir::toNativeSeparators(location));
}

void TestProductWindow::ownerFollowsTheOwnerRole()
{
    Opened o;
    QVERIFY(o.open());
    QComboBox *role = o.lookup(QStringLiteral("ROLE_ID"));
    QComboBox *owner = o.lookup(QStringLiteral("OWNER_PERSONNEL_ID"));
    QCOMPARE(role->currentText(), QString());
    // Every role of the project, in the list's own (unordered) order, and
    // no blank to empty the drop-down with.
    QStringList roles = itemsOf(role);
    // The pick list's order is not fixed, so it is sorted before comparing. The comparison also
    // shows there is no blank entry.
    roles.sort();
    QCOMPARE(roles, (QStringList{QStringLiteral("Test Analyst"), QStringLiteral("Test Lead")}));
    QVERIFY(choose(role, QStringLiteral("Test Lead")));
    // The owner list holds only the people in the chosen role, here exactly one.
    QCOMPARE(itemsOf(owner), QStringList{QStringLiteral("Dr Ann Lee")});
    QVERIFY(choose(owner, QStringLiteral("Dr Ann Lee")));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    // Both the role key and the person key reach the database after the save.
    QCOMPARE(o.stored(QStringLiteral("ROLE_ID")).toInt(), key::Lead);
    QCOMPARE(o.stored(QStringLiteral("OWNER_PERSONNEL_ID")).toInt(), key::Ann);

    // Nobody is in the analyst role: its owner list is empty.
    QVERIFY(choose(role, QStringLiteral("Test Analyst")));
    // Switching to a role nobody holds leaves the owner list empty.
    QCOMPARE(itemsOf(owner), QStringList());
    // The second role change is discarded; the values saved above stay in the database.
    closeWithoutSaving(o.window.get());
}

void TestProductWindow::listsOfTheProductsReviewsAndRequests()
{
    Opened o;
    QVERIFY(o.open());
    QTabWidget *pages = o.window->pages();
    // The window opens on the first tab, Quality Reviews.
    QCOMPARE(pages->currentIndex(), 0);
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    QCOMPARE(tabs, (QStringList{"Quality Reviews", "Change Requests", "Properties"}));

    QAbstractItemModel *reviews = o.window->qualityReviews()->model();
    QCOMPARE(titlesOf(reviews), (QStringList{"QR No.", "Scheduled Review", "Version for Review", "Actual Review",
                                             "Signed Off Version", "Sign Off Date", "Status", "Owner"}));
    // The one review row is expected; its first cell is the review number, and its date is shown
    // as day, short month and year.
    QCOMPARE(reviews->rowCount(), 1);
    QCOMPARE(rowOf(reviews, 0).first(), QStringLiteral("800081"));
    QCOMPARE(rowOf(reviews, 0).at(1), QStringLiteral("10 Feb 2024"));

    QAbstractItemModel *requests = o.window->changeRequests()->model();
    QCOMPARE(titlesOf(requests), (QStringList{"CR No.", "Description", "Date Raised", "Priority", "Status",
                                              "Owner Role", "Owner", ""}));
    // The single request is the row that Extra inserted.
    QCOMPARE(requests->rowCount(), 1);
    QCOMPARE(rowOf(requests, 0).mid(0, 2), (QStringList{"800071", "Faster build"}));
    // Both grids are read-only.
    QVERIFY(!o.window->changeRequests()->isEditable());
    QVERIFY(!o.window->qualityReviews()->isEditable());
}

void TestProductWindow::productInUseIsNotDeleted()
{
    Opened o;
    QVERIFY(o.open());
    ModalScript script;
    // Yes confirms the deletion prompt, and OK dismisses the refusal that follows it.
    script.answer(QStringLiteral("Yes")).answer(QStringLiteral("OK"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton977"));
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts.size(), 2);
    QCOMPARE(script.texts[0], QStringLiteral("Are you sure you want to delete Master Plan ?"));
    QCOMPARE(script.texts[1], QStringLiteral("Product is in use, Deletion not allowed"));
    // After the refusal the same product is still current and still shown in the window.
    QCOMPARE(o.products().fieldByName(QStringLiteral("PRODUCT_ID"))->asInteger(), MasterPlan);
    QCOMPARE(o.edit(QStringLiteral("PRODUCT_DESCRIPTION"))->text(), QStringLiteral("Master Plan"));
    // stored() with count(*) shows the row is still in the database.
    QCOMPARE(o.stored(QStringLiteral("count(*)")).toInt(), 1);
    closeWithoutSaving(o.window.get());
}

void TestProductWindow::productTypesButtonOpensTheirWindow()
{
    Opened o;
    QVERIFY(o.open());
    auto *button = named<QToolButton>(o.window.get(), QStringLiteral("ToolbarButtonProductTypes"));
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Product Types"));
    QCOMPARE(button->toolTip(), QStringLiteral("Maintain Product Types"));

    // The handler fills Seen while the product-type window is open, because the modal window has
    // to be closed before the click returns.
    struct Seen
    {
        QString name, title;
        bool modal = false;
        DataSetState productState = DataSetState::Inactive;
    } seen;
    // The QPointer is cleared when the widget is destroyed, which lets the test check at the end
    // that the product-type window has been deleted.
    QPointer<QWidget> opened;
    ModalScript script;
    script.on<editor::EditorWindow>(QStringLiteral("FrmProductType"), [&](editor::EditorWindow *w) {
        seen.name = w->objectName();
        seen.title = w->windowTitle();
        seen.modal = w->isModal();
        // The product dataset's state is taken while the other window is open; Browse means
        // opening it started no insert.
        seen.productState = o.products().state();
        opened = w;
        // Closing from the handler lets the button click finish.
        w->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(script.done());
    QCOMPARE(seen.name, QStringLiteral("FrmProductType"));
    QCOMPARE(seen.title, QStringLiteral("Product Type"));
    QVERIFY(seen.modal);
    // It inserts nothing, and the window is gone once it has closed.
    QCOMPARE(seen.productState, DataSetState::Browse);
    // QTRY_VERIFY waits until the widget is actually deleted, which can happen after the close.
    QTRY_VERIFY(opened.isNull());
    QCOMPARE(o.products().state(), DataSetState::Browse);
    QVERIFY(o.window->close());
}

void TestProductWindow::productSheet()
{
    Opened o;
    QVERIFY(o.open());
    QTemporaryDir dir;
    // The PDF is written into the temporary directory, which is removed when the test ends.
    const QString pdf = printToPdf(*o.window, dir, QStringLiteral("product"));
    QVERIFY(!pdf.isEmpty());
    const QSizeF page = pdfprobe::pageSize(pdf);
    // A page wider than it is tall is landscape.
    QVERIFY2(page.width() > page.height(), "the products sheet is landscape");
    // simplified() collapses runs of whitespace, including line breaks, into one space. This lets
    // phrases such as "800081 10 Feb 2024" match whatever spacing the columns had.
    const QString text = pdfprobe::text(pdf).simplified();
    for (const QString &expected :
         {QStringLiteral("Corvadel - Products"), QStringLiteral("Project: Apollo"), QStringLiteral("Status: In Progress"),
          QStringLiteral("Product Type: Test Script"), QStringLiteral("Product Description: Master Plan"),
          QStringLiteral("Review Type: Formal"), QStringLiteral("Quality Reviews"), QStringLiteral("Sched. Rev. Date"),
          QStringLiteral("800081 10 Feb 2024"), QStringLiteral("Change Requests"), QStringLiteral("800071 Faster build"),
          QStringLiteral("Page 1 of 1")})
    {
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    }
    const auto words = pdfprobe::words(pdf);
    const pdfprobe::Word *reviews = pdfprobe::find(words, QStringLiteral("Reviews"));
    const pdfprobe::Word *requests = pdfprobe::find(words, QStringLiteral("Requests"));
    // A larger y is lower on the page, so this requires the Quality Reviews heading to be printed
    // above Change Requests.
    QVERIFY(reviews && requests && reviews->y < requests->y);
}

QTEST_MAIN(TestProductWindow)
#include "tst_productwindow.moc"
