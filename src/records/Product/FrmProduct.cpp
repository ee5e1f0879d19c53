/*
 * Builds the product editor: header fields for type, description, owner role, owner and location,
 * over a tab set with two list pages (quality reviews and change requests) and a properties page,
 * plus the product's printable record sheet. The tab set and its grids enter the typing order in
 * the constructor before header() builds the fields, so Tab visits the pages first and the header
 * after them. applyTypingOrder runs only once every widget is in. Each list page pairs a navigator
 * and audit rows over one data source with a grid over another. browseLocation commits pending
 * edits, asks the chooser for a path and writes it into the main dataset's LOCATION.
 */
#include "records/Product/FrmProduct.h"

#include "controls/AuditRows.h"
#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "controls/RecordNavigator.h"
#include "controls/StatePane.h"
#include "data/DataModule.h"
#include "editor/ModalWindow.h"
#include "editor/ToolbarArt.h"
#include "records/FieldPlacement.h"
#include "records/PageParts.h"
#include "records/Product/ProductSheet.h"
#include "records/ProductType/FrmProductType.h"
#include "records/SheetQuery.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::Control;
using editor::FieldRow;

namespace {

// In typing order, which comes after the pages.
std::vector<FieldRow> headerRows()
{
    // Another owner role empties the owner, whom the new role's list would
    // not show although the product would still be saved with them.
    return {
        {.label = "Product Type:", .control = Control::Lookup, .field = "PRODUCT_TYPE_ID", .list = "DSProductType",
         .listKey = "PRODUCT_TYPE_ID", .listField = "PRODUCT_TYPE_DESCRIPTION"},
        {.label = "Description:", .field = "PRODUCT_DESCRIPTION"},
        {.label = "Owner Role:", .control = Control::Lookup, .field = "ROLE_ID", .list = "DSLkupProjectRole1",
         .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .moveList = true,
         .clears = {QStringLiteral("OWNER_PERSONNEL_ID")}},
        {.label = "Owner Name:", .control = Control::Lookup, .field = "OWNER_PERSONNEL_ID",
         .list = "DSLkupProjectRolePerson1", .listKey = "PERSONNEL_ID", .listField = "PERSON_NAME"},
        {.label = "Review Type:", .field = "REVIEW_TYPE", .greyed = true},
        {.label = "Location:", .field = "LOCATION"},
    };
}

// Grid columns for the quality reviews page; only QR_ID is given its own heading, and the others
// pass an empty one.
QList<controls::GridColumn> reviewColumns()
{
    return {{QStringLiteral("QR_ID"), QStringLiteral("QR No.")},
            {QStringLiteral("SCHEDULED_REVIEW_DATE"), {}},
            {QStringLiteral("VERSION_FOR_REVIEW"), {}},
            {QStringLiteral("ACTUAL_REVIEW_DATE"), {}},
            {QStringLiteral("SIGNED_OFF_VERSION"), {}},
            {QStringLiteral("SIGN_OFF_DATE"), {}},
            {QStringLiteral("QR_STATUS"), {}},
            {QStringLiteral("PERSON_NAME"), {}}};
}

// The product as stored in PRODUCT, with its project's name and status, type description and
// review type, role description and owner's name joined in. The left outer joins keep the product
// row even when any of those keys is null or matches nothing.
const char *const SheetSelect =
    "select PRJ.PRJ_NAME, PRJ.PRJ_STATUS, P.PRODUCT_ID, P.PRODUCT_DESCRIPTION, P.PRODUCT_TYPE_ID, "
    "PT.PRODUCT_TYPE_DESCRIPTION, PT.REVIEW_TYPE, P.PRJ_ID, P.ROLE_ID, R.ROLE_DESCRIPTION, P.OWNER_PERSONNEL_ID, "
    "OP.PERSON_NAME, P.LOCATION, P.CREATE_DATE, P.CREATE_TIME, P.CREATED_BY, P.UPDATE_DATE, P.UPDATE_TIME, "
    "P.UPDATED_BY "
    "from PRODUCT P "
    "left outer join PROJECT PRJ on PRJ.PRJ_ID = P.PRJ_ID "
    "left outer join PRODUCT_TYPE PT on PT.PRODUCT_TYPE_ID = P.PRODUCT_TYPE_ID "
    "left outer join ROLES R on R.ROLE_ID = P.ROLE_ID "
    "left outer join PERSONNEL OP on OP.PERSONNEL_ID = P.OWNER_PERSONNEL_ID "
    "where P.PRODUCT_ID = :PRODUCT_ID";

// The default LocationChooser; QFileDialog returns an empty string when the user cancels, which
// browseLocation treats as no choice.
QString openFileDialog(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select Objects Location"));
}

} // namespace

// The chooser starts as the platform dialog; setLocationChooser can replace it at any time after
// construction.
FrmProduct::FrmProduct(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmProduct"), QStringLiteral("Product"), QStringLiteral("IBDSProduct"),
                            data::Group::Project},
                   parent),
      m_chooseLocation(openFileDialog)
{
    // Opens the product type window, whose types fill the Product Type lookup.
    addMaintenanceButton(QStringLiteral("ToolbarButtonProductTypes"), QStringLiteral("Product Types"),
                         QStringLiteral("Maintain Product Types"), editor::factoryOf<FrmProductType>());

    // The pages come first in the typing order, the header after them.
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Entered before header() runs, so the tab set precedes every header field in Tab order.
    m_form.addToTypingOrder(m_pages);
    // listPage stores the new grid in m_qualityReviews through its reference parameter, and adds
    // that grid to the typing order.
    editor::addPage(m_pages, QStringLiteral("Quality Reviews"), QStringLiteral("TabSheetQualityReviews"),
                    listPage(QStringLiteral("DSQualityReview"), QStringLiteral("DSProductQualityReview"),
                             QStringLiteral("DBGridQualityReviews"), reviewColumns(), m_qualityReviews));
    editor::addPage(m_pages, QStringLiteral("Change Requests"), QStringLiteral("TabSheetChangeRequests"),
                    listPage(QStringLiteral("DSChangeRequest"), QStringLiteral("DSProductChangeRequest"),
                             QStringLiteral("DBGridChangeRequests"), changeRequestColumns(), m_changeRequests));
    editor::addPropertiesPage(m_pages, mainSource());
    // The window opens on the Quality Reviews tab, the first page added.
    m_pages->setCurrentIndex(0);

    // header() is called only here, after both list pages, so its fields and the browse button
    // come last in the typing order.
    content()->addWidget(header());
    content()->addSpacing(6);
    content()->addWidget(m_pages, 1);
    // Must run after header(), which adds the last Tab stop, the browse button.
    m_form.applyTypingOrder();

    // The sheet's product lines come from SheetSelect, a read of the PRODUCT table and its joins,
    // not from the dataset being edited.
    m_sheetQuery = std::make_unique<SheetQuery>(module, QStringLiteral("IBQFrmRepProduct"),
                                                QString::fromLatin1(SheetSelect),
                                                SheetQuery::withProject(module, QStringLiteral("IBDSProduct")),
                                                mainSource());
    // Both line datasets must exist in the module: the pointers returned by dataSet are
    // dereferenced with no check.
    m_reviewLines = std::make_unique<reports::DatasetRecordSource>(
        *module.dataSet(QStringLiteral("IBQProductQualityReview")));
    m_requestLines = std::make_unique<reports::DatasetRecordSource>(
        *module.dataSet(QStringLiteral("IBQProductChangeRequest")));
    // The three record sources are members, so they live as long as the window and the sheet that
    // refers to them.
    setSheet(productSheet(m_sheetQuery->source(), *m_reviewLines, *m_requestLines));
    resize(820, 520);
}

FrmProduct::~FrmProduct() = default;

QWidget *FrmProduct::header()
{
    // buildFields creates the controls inside a throwaway container that is deleted when header()
    // returns; each control survives only because placing it in grid reparents it to panel.
    const std::unique_ptr<QWidget> built(editor::buildFields(*this, headerRows(), m_form));
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    // label, field, gap, label, field, browse button
    placeField(grid, m_form, QStringLiteral("PRODUCT_TYPE_ID"), 0, 0);
    placeField(grid, m_form, QStringLiteral("REVIEW_TYPE"), 0, 3);
    // Description and location each have a row of their own and take a span, so they reach across
    // the right-hand pair of columns.
    placeField(grid, m_form, QStringLiteral("PRODUCT_DESCRIPTION"), 1, 0, 4);
    placeField(grid, m_form, QStringLiteral("ROLE_ID"), 2, 0);
    placeField(grid, m_form, QStringLiteral("OWNER_PERSONNEL_ID"), 2, 3);
    placeField(grid, m_form, QStringLiteral("LOCATION"), 3, 0, 4);
    // The gap column is kept at least 12 pixels wide, and the two field columns share any extra
    // width equally.
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    m_browse = new QToolButton(panel);
    m_browse->setObjectName(QStringLiteral("LocationBrowseButton"));
    m_browse->setAutoRaise(true);
    m_browse->setIcon(editor::toolIcon(editor::ToolGlyph::Ellipsis));
    m_browse->setToolTip(QStringLiteral("Select Objects Location"));
    m_browse->setAccessibleName(QStringLiteral("Select Objects Location"));
    // The bool returned by browseLocation is ignored here; a cancel or a failed commit simply
    // leaves LOCATION as it was.
    connect(m_browse, &QToolButton::clicked, this, [this] { browseLocation(); });
    grid->addWidget(m_browse, 3, 5);
    // Added after buildFields has entered the header fields, so the browse button is the last Tab
    // stop.
    m_form.addToTypingOrder(m_browse);
    return panel;
}

// `navigated` drives the navigator and the audit rows, and `listed` fills the grid; `grid`
// receives the new grid for the caller's member.
QWidget *FrmProduct::listPage(const QString &navigated, const QString &listed, const QString &gridName,
                              const QList<controls::GridColumn> &columns, controls::DataGrid *&grid)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    // The navigator walks all of the project's reviews (or requests), whose
    // audit columns show below; the grid lists those of this product.
    data::DataSource *walked = source(navigated);
    auto *navigator = new controls::RecordNavigator(page);
    // mid(6) drops the six letters of "DBGrid", so DBGridQualityReviews gives
    // DBNavigatorQualityReviews.
    navigator->setObjectName(QStringLiteral("DBNavigator") + gridName.mid(6));
    navigator->setDataSource(walked);
    // Each navigator button first runs commitEdits, so edits pending in the window are settled
    // before the walked dataset moves.
    navigator->setBeforeAction([this] { return commitEdits(); });
    connect(navigator, &controls::RecordNavigator::buttonClicked, this,
            [this, walked] { statePane()->setDataSource(walked); });
    layout->addWidget(navigator, 0, Qt::AlignLeft);

    grid = new controls::DataGrid(source(listed), page);
    grid->setObjectName(gridName);
    grid->setColumns(columns);
    // Called after setColumns, so the widths apply to the columns just set.
    grid->applyDisplayWidths();
    layout->addWidget(grid, 1);
    m_form.addToTypingOrder(grid);

    // Bound to the walked source, not the listed one, so the audit columns follow the navigator's
    // record.
    layout->addWidget(new controls::AuditRows(walked, page));
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return page;
}

// Returns false when the commit fails, when no chooser is set or when the choice is empty;
// otherwise returns runAction's result.
bool FrmProduct::browseLocation()
{
    if (!commitEdits())
        return false;
    // An empty std::function installed through setLocationChooser counts as a cancel instead of
    // being called.
    const QString chosen = m_chooseLocation ? m_chooseLocation(this) : QString();
    if (chosen.isEmpty())
        return false;
    data::Dataset &products = mainDataSet();
    return controls::runAction(this, [&products, chosen] {
        // edit() runs only when the dataset is not already in edit, so edits already pending are
        // kept and posted together with the new location.
        if (!products.isEditing())
            products.edit();
        data::Field *location = products.fieldByName(QStringLiteral("LOCATION"));
        // The column holds only so much of a long path: its start is kept.
        const int size = location->def().size;
        // QFileDialog returns forward slashes; on Windows this turns them into backslashes before
        // storing.
        const QString path = QDir::toNativeSeparators(chosen);
        location->setValue(size > 0 ? path.left(size) : path);
    });
}

} // namespace corvadel::records
