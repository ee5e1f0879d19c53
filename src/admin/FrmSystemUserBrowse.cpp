/*
 * Builds a modal list of the system's users, bound to the module's DSSystemUser source. The
 * toolbar's New button, the record navigator, the grid and the state pane all share that one
 * source, so moving or editing in any of them shows in the others. New and a double-click both go
 * through hasRight, which checks the module's systemsManager flag. They then open FrmSystemUser
 * through editor::runModal on the source's current row. newUser inserts the row before opening the
 * window, and when runModal returns false it cancels the insert and puts the RefData group's
 * pending flag back as it was.
 */
#include "admin/FrmSystemUserBrowse.h"

#include "admin/FrmSystemUser.h"
#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "controls/RecordNavigator.h"
#include "controls/StatePane.h"
#include "data/DataModule.h"
#include "editor/ModalWindow.h"
#include "editor/ToolbarArt.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace corvadel::admin {

namespace {

// The module must have a data source by this name, or the constructor throws.
const QString UsersSource = QStringLiteral("DSSystemUser");

QList<controls::GridColumn> columns()
{
    QList<controls::GridColumn> list;
    // Grid columns in display order; the second member of each GridColumn is left at its default.
    for (const char *field : {"USER_NAME", "FORENAME_FIRST", "FORENAME_SECOND", "SURNAME", "NBR_LOGINS",
                              "LAST_LOGIN_DATE", "SYSTEMS_MANAGER"})
        list.append({QLatin1String(field), {}});
    return list;
}

} // namespace

FrmSystemUserBrowse::FrmSystemUserBrowse(data::TDModBase &module, QWidget *parent)
    : QDialog(parent), m_module(module), m_source(module.dataSource(UsersSource))
{
    // Throwing here stops construction before any control is bound to a null source.
    if (!m_source)
        throw std::runtime_error("No data source DSSystemUser");
    setObjectName(QStringLiteral("FrmSystemUserBrowse"));
    setWindowTitle(QStringLiteral("System User Administration"));
    setModal(true);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(21, 21));
    auto *newAction = new QAction(editor::toolIcon(editor::ToolGlyph::BlankPage), QStringLiteral("New"), this);
    newAction->setObjectName(QStringLiteral("ActionToolbarButtonNew"));
    m_toolBar->addAction(newAction);
    QWidget *newButton = m_toolBar->widgetForAction(newAction);
    newButton->setObjectName(QStringLiteral("ToolbarButtonNew"));
    newButton->setAccessibleName(QStringLiteral("New"));
    // With no focus policy, clicking New leaves keyboard focus where it was, for example on the
    // grid.
    newButton->setFocusPolicy(Qt::NoFocus);
    connect(newAction, &QAction::triggered, this, &FrmSystemUserBrowse::newUser);
    m_toolBar->addSeparator();
    m_navigator = new controls::RecordNavigator(m_toolBar);
    m_navigator->setObjectName(QStringLiteral("DBNavigator1"));
    m_navigator->setDataSource(m_source);
    m_navigator->setFocusPolicy(Qt::NoFocus);
    m_toolBar->addWidget(m_navigator);
    layout->addWidget(m_toolBar);

    m_grid = new controls::DataGrid(m_source, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("System Users"));
    m_grid->setColumns(columns());
    m_grid->setAllowDelete(true);
    connect(m_grid, &controls::DataGrid::recordDoubleClicked, this, &FrmSystemUserBrowse::openUser);
    layout->addWidget(m_grid, 1);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    m_statePane = new controls::StatePane(statusBar);
    m_statePane->setFrameShape(QFrame::StyledPanel);
    m_statePane->setAccessibleName(QStringLiteral("State"));
    m_statePane->setDataSource(m_source);
    statusBar->addPermanentWidget(m_statePane);
    layout->addWidget(statusBar);

    resize(760, 360);
}

bool FrmSystemUserBrowse::hasRight()
{
    // The right comes only from the module's flag; without it, a warning is shown and nothing is
    // changed.
    if (m_module.systemsManager)
        return true;
    m_module.prompt().warning(noRightsText());
    return false;
}

bool FrmSystemUserBrowse::newUser()
{
    if (!hasRight())
        return false;
    data::Dataset *users = m_source->dataSet();
    // Saved before the insert marks the group, so a failed open can restore the flag to what it
    // was.
    const bool wasPending = m_module.pendingChanges(data::Group::RefData);
    // If the insert fails, nothing has changed yet, so there is nothing to undo.
    if (!controls::runAction(this, [users] { users->insert(); }))
        return false;
    if (editor::runModal(m_module, editor::factoryOf<FrmSystemUser>(), this))
        return true;
    // No window to save or cancel the new row: it goes, and the group is as
    // it was.
    if (users->state() == data::DataSetState::Insert)
        controls::runAction(this, [users] { users->cancel(); });
    m_module.restorePendingChanges(data::Group::RefData, wasPending);
    return false;
}

bool FrmSystemUserBrowse::openUser()
{
    // With no rows there is no current user, so a double-click on an empty grid opens nothing.
    if (!hasRight() || m_source->dataSet()->isEmpty())
        return false;
    return editor::runModal(m_module, editor::factoryOf<FrmSystemUser>(), this);
}

} // namespace corvadel::admin
