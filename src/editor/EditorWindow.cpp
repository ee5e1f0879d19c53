/*
 * Builds a modal editor dialog around one dataset of the data module, with a toolbar row, a
 * content area and a status bar whose state pane follows the main data source. The constructor
 * resolves the main dataset and its data source by name, builds the toolbar, and connects three
 * signals of the source to updateButtons so New, Delete, Print and Preview follow the dataset.
 * Each toolbar command first commits the focused control's pending value and then runs its data
 * call through controls::runAction. It returns false when either step fails. Closing goes through
 * settleBeforeClose, and m_closing lets any later close event pass without asking again.
 */
#include "editor/EditorWindow.h"

#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "controls/FieldLink.h"
#include "controls/RecordNavigator.h"
#include "controls/StatePane.h"
#include "data/DataModule.h"
#include "editor/EditActions.h"
#include "editor/ToolbarArt.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvadel::editor {

// The main source is found through the dataset definition's dataSource name, not through the
// dataset itself. The definition is looked up twice: once to test it and once to read it.
EditorWindow::EditorWindow(data::TDModBase &module, const Setup &setup, QWidget *parent)
    : QDialog(parent), m_module(module), m_main(module.dataSet(setup.mainDataSet)),
      m_mainSource(module.dataSource(module.definition(setup.mainDataSet)
                                         ? module.definition(setup.mainDataSet)->dataSource
                                         : QString())),
      m_group(setup.group)
{
    // updateButtons and the commands dereference m_main without checking, so a window lacking
    // either the dataset or its source is never built.
    if (!m_main || !m_mainSource)
        throw std::runtime_error(("No dataset " + setup.mainDataSet).toStdString());
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setModal(true);
    setSizeGripEnabled(true);

    // Zero margins and spacing let the toolbar and status bar reach the dialog's edges; only the
    // content body gets padding.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildToolBar creates m_toolBar and the actions that updateButtons uses, so it must run
    // before the toolbar is added and before the first updateButtons call.
    buildToolBar();
    layout->addWidget(m_toolBar);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Content"));
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(10, 8, 10, 8);
    // Stretch 1 gives the body all spare height, so the toolbars and status bar keep their natural
    // size.
    layout->addWidget(body, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_statePane = new controls::StatePane(m_statusBar);
    m_statePane->setFrameShape(QFrame::StyledPanel);
    m_statePane->setAccessibleName(QStringLiteral("State"));
    m_statusBar->addPermanentWidget(m_statePane);
    // The pane starts on the main source; attachDetailGrid switches it to a detail source and
    // back.
    m_statePane->setDataSource(m_mainSource);
    layout->addWidget(m_statusBar);

    connect(m_mainSource, &data::DataSource::stateChanged, this, &EditorWindow::updateButtons);
    connect(m_mainSource, &data::DataSource::currentRowChanged, this, &EditorWindow::updateButtons);
    connect(m_mainSource, &data::DataSource::rowsReset, this, &EditorWindow::updateButtons);
    // Sets the button states once, since none of the three signals has fired yet.
    updateButtons();
}

EditorWindow::~EditorWindow() = default;

data::DataSource *EditorWindow::source(const QString &name) const
{
    return m_module.dataSource(name);
}

// The glyph arrives as an int and is cast back to ToolGlyph. The action gets the name prefixed
// with "Action" (for example, "ToolbarButton972" gives "ActionToolbarButton972"), while the plain
// name and the hint go on the tool button that the toolbar creates for it.
QAction *EditorWindow::addButton(const QString &objectName, const QString &hint, int glyph, const QKeySequence &keys)
{
    auto *action = new QAction(toolIcon(ToolGlyph(glyph)), hint, this);
    action->setObjectName(QStringLiteral("Action") + objectName);
    action->setToolTip(hint);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // WindowShortcut makes the key fire anywhere in this dialog, not only while the toolbar
        // has focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    m_toolBar->addAction(action);
    QWidget *button = m_toolBar->widgetForAction(action);
    button->setObjectName(objectName);
    button->setAccessibleName(hint);
    return action;
}

// Buttons appear in the order they are added here, so this sequence is the toolbar's visual
// layout.
void EditorWindow::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(21, 21));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_new = addButton(QStringLiteral("ToolbarButton971"), QStringLiteral("New"), int(ToolGlyph::BlankPage),
                      QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_new, &QAction::triggered, this, &EditorWindow::newRecord);
    QAction *save = addButton(QStringLiteral("ToolbarButton972"), QStringLiteral("Save"), int(ToolGlyph::Floppy),
                              QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &EditorWindow::save);
    m_toolBar->addSeparator();

    m_navigator = new controls::RecordNavigator(m_toolBar);
    m_navigator->setObjectName(QStringLiteral("DBNavigator1"));
    m_navigator->setDataSource(m_mainSource);
    // A value still being typed belongs to the record being left.
    m_navigator->setBeforeAction([this] { return commitEdits(); });
    m_toolBar->addWidget(m_navigator);
    m_toolBar->addSeparator();

    m_print = addButton(QStringLiteral("ToolbarButton979"), QStringLiteral("Print"), int(ToolGlyph::Printer),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_print, &QAction::triggered, this, [this] { runSheet(reports::Device::Printer); });
    m_preview = addButton(QStringLiteral("ToolbarButton9710"), QStringLiteral("Preview"),
                          int(ToolGlyph::Magnifier));
    connect(m_preview, &QAction::triggered, this, [this] { runSheet(reports::Device::Screen); });
    m_toolBar->addSeparator();

    // The four shared edit actions, with this window's buttons for them.
    EditActions &edit = EditActions::of(&m_module);
    // These actions belong to EditActions and are shared by every window. Each window only adds
    // them to its own toolbar and names the buttons that result.
    const std::pair<QAction *, const char *> shared[] = {
        {edit.cut(), "ToolbarButton973"},
        {edit.copy(), "ToolbarButton975"},
        {edit.paste(), "ToolbarButton976"},
        {edit.undo(), "ToolbarButton974"},
    };
    for (const auto &[action, name] : shared) {
        m_toolBar->addAction(action);
        QWidget *button = m_toolBar->widgetForAction(action);
        button->setObjectName(QLatin1String(name));
        // An action with an empty tooltip gets "Undo" as its button's accessible name.
        button->setAccessibleName(action->toolTip().isEmpty() ? QStringLiteral("Undo") : action->toolTip());
    }
    m_toolBar->addSeparator();

    m_delete = addButton(QStringLiteral("ToolbarButton977"), QStringLiteral("Delete"), int(ToolGlyph::Cross),
                         QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(m_delete, &QAction::triggered, this, &EditorWindow::deleteRecord);
    // No help system exists; the book stays for the toolbar's familiar shape.
    QAction *help = addButton(QStringLiteral("ToolbarButton978"), QStringLiteral("Help"), int(ToolGlyph::HelpBook));
    help->setEnabled(false);

    // Toolbar buttons never take focus. Clicking one therefore leaves the focus in the control
    // being edited, which commitEdits and the shared edit actions act on.
    for (QAction *a : m_toolBar->actions())
        if (QWidget *w = m_toolBar->widgetForAction(a))
            w->setFocusPolicy(Qt::NoFocus);
    // The navigator is embedded as a plain widget and has no action, so it and its inner buttons
    // need the same treatment separately.
    m_navigator->setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : m_navigator->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
}

// New needs an open, writable dataset, and Delete also needs at least one record. Print and
// Preview depend only on whether a sheet is set, which is why setSheet calls this too.
void EditorWindow::updateButtons()
{
    const bool open = m_main->isOpen();
    m_new->setEnabled(open && !m_main->isReadOnly());
    m_delete->setEnabled(open && !m_main->isReadOnly() && !m_main->isEmpty());
    m_print->setEnabled(bool(m_sheet));
    m_preview->setEnabled(bool(m_sheet));
}

void EditorWindow::addMaintenanceButton(const QString &objectName, const QString &caption, const QString &hint,
                                        WindowFactory factory)
{
    // The maintenance bar is created only with the first button. It is inserted at layout index 1,
    // between the editor toolbar and the content body. The cast holds because the constructor
    // installed a QVBoxLayout.
    if (!m_maintenanceBar) {
        m_maintenanceBar = new QToolBar(this);
        m_maintenanceBar->setObjectName(QStringLiteral("ToolBar2"));
        m_maintenanceBar->setWindowTitle(QStringLiteral("Maintenance"));
        m_maintenanceBar->setAccessibleName(m_maintenanceBar->windowTitle());
        m_maintenanceBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_maintenanceBar);
    }
    auto *action = new QAction(caption, this);
    action->setToolTip(hint);
    m_maintenanceBar->addAction(action);
    QWidget *button = m_maintenanceBar->widgetForAction(action);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    button->setFocusPolicy(Qt::NoFocus);
    // The factory is moved into the slot. A pending value is committed before the other window
    // opens modally over this one; if the commit fails, nothing opens.
    connect(action, &QAction::triggered, this, [this, factory = std::move(factory)] {
        if (commitEdits())
            runModal(m_module, factory, this);
    });
}

void EditorWindow::setMaintenanceBarTitle(const QString &title)
{
    // Does nothing before the first maintenance button exists.
    if (!m_maintenanceBar)
        return;
    m_maintenanceBar->setWindowTitle(title);
    m_maintenanceBar->setAccessibleName(title);
}

QToolBar *EditorWindow::maintenanceBar() const
{
    return m_maintenanceBar;
}

QLineEdit *EditorWindow::addSearchBox(const QString &label, const QString &column)
{
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(label, this);
    auto *box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("EditSearch"));
    // A trailing colon is dropped from the accessible name, so "Name:" becomes "Name".
    box->setAccessibleName(label.endsWith(QLatin1Char(':')) ? label.chopped(1) : label);
    caption->setBuddy(box);
    row->addWidget(caption);
    row->addWidget(box, 1);
    // Index 0 puts the search row above anything already in the content layout.
    m_content->insertLayout(0, row);
    connect(box, &QLineEdit::textChanged, this, [this, column](const QString &text) {
        // Empty text and a closed dataset are ignored, so clearing the box leaves the current
        // record where it is.
        if (text.isEmpty() || !m_main->isOpen())
            return;
        controls::runAction(this, [&] {
            // Capturing by reference is sound because runAction runs the lambda before returning.
            // Lookup errors are reported by runAction instead of escaping the slot.
            m_main->locate(column, text, {.caseInsensitive = true, .partialKey = true});
        });
    });
    return box;
}

void EditorWindow::removeSheetButtons()
{
    // Only the buttons leave the toolbar; the actions stay owned by the window.
    for (QAction *a : {m_print, m_preview})
        m_toolBar->removeAction(a);
}

void EditorWindow::attachDetailGrid(controls::DataGrid *grid, controls::RecordNavigator *gridNavigator,
                                    bool followFocus)
{
    // The detail source comes from the grid's table model, not from the module.
    data::DataSource *detail = grid->tableModel()->dataSource();
    if (followFocus)
        connect(grid, &controls::DataGrid::entered, this, [this, detail] { m_statePane->setDataSource(detail); });
    // Leaving the grid always returns the pane to the main source, even with followFocus off.
    connect(grid, &controls::DataGrid::left, this, [this] { m_statePane->setDataSource(m_mainSource); });
    if (gridNavigator) {
        // The grid's navigator gets the same commit-before-move hook as the main navigator.
        gridNavigator->setBeforeAction([this] { return commitEdits(); });
        connect(gridNavigator, &controls::RecordNavigator::buttonClicked, this,
                [this, detail] { m_statePane->setDataSource(detail); });
    }
}

void EditorWindow::setSheet(std::unique_ptr<reports::Sheet> sheet)
{
    m_sheet = std::move(sheet);
    // The print dialogs can be set before or after the sheet; this line and setPrintUi together
    // cover both orders. A null sheet disables Print and Preview.
    if (m_sheet && m_printUi)
        m_sheet->setPrintUi(m_printUi);
    updateButtons();
}

void EditorWindow::setPrintUi(std::shared_ptr<reports::PrintUi> ui)
{
    m_printUi = std::move(ui);
    if (m_sheet)
        m_sheet->setPrintUi(m_printUi);
}

bool EditorWindow::commitEdits()
{
    // False means the focused control refused its value, and each caller stops there.
    return controls::commitFocusedControl(this);
}

bool EditorWindow::newRecord()
{
    // The && chain short-circuits, so a failed commit never inserts.
    return commitEdits() && controls::runAction(this, [this] { m_main->insert(); });
}

bool EditorWindow::save()
{
    // beforeSave sits between the commit and the save, so an override can veto the save after the
    // value is committed.
    return commitEdits() && beforeSave() && controls::runAction(this, [this] { m_module.saveGroup(m_group); });
}

bool EditorWindow::deleteRecord()
{
    return commitEdits() && controls::runAction(this, [this] { m_main->deleteRecord(); });
}

// The device is set on each run because Print and Preview share one sheet.
bool EditorWindow::runSheet(reports::Device device)
{
    if (!m_sheet || !commitEdits())
        return false;
    reports::RunOutcome outcome;
    const bool ran = controls::runAction(this, [&] {
        m_sheet->setDevice(device);
        outcome = m_sheet->print(this);
    });
    // Any outcome status other than Failed counts as success; when runAction fails, the outcome is
    // not consulted.
    return ran && outcome.status != reports::RunOutcome::Status::Failed;
}

bool EditorWindow::settleBeforeClose()
{
    if (!commitEdits())
        return false;
    // Without pending changes in the group, the window closes without a prompt.
    if (!m_module.pendingChanges(m_group))
        return true;
    switch (m_module.prompt().askSave(saveQuestion())) {
    case data::Prompt::SaveAnswer::Yes:
        return beforeSave() && controls::runAction(this, [this] { m_module.saveGroup(m_group); });
    case data::Prompt::SaveAnswer::No:
        // The user chose to drop the work; the window closes even if the
        // server could not undo it (the error has been shown).
        controls::runAction(this, [this] { m_module.cancelGroup(m_group); });
        return true;
    case data::Prompt::SaveAnswer::Cancel:
        return false;
    }
    // Reached only for a value outside the three answers, and keeps the window open.
    return false;
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (!settleBeforeClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    // Ends the modal run with the Rejected result once the close has been settled.
    QDialog::done(QDialog::Rejected);
}

void EditorWindow::reject()
{
    // Esc closes the window as the close box does, through the same prompt.
    close();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is placed only on the first show, not each time the dialog reappears.
    if (m_focusPlaced)
        return;
    m_focusPlaced = true;
    // The typing order starts at the first control that takes the Tab key.
    QWidget *first = nextInFocusChain();
    // Walks the focus chain until it returns to the dialog. It skips widgets outside this window,
    // hidden or disabled widgets, and anything without Tab focus, which excludes the toolbar
    // buttons.
    for (QWidget *w = first; w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

} // namespace corvadel::editor
