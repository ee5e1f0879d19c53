/*
 * Keeps the editor windows as named factories and opens them on demand. add stores or replaces a
 * factory and emits changed so the main window can re-check its entries. open looks a name up and
 * hands the factory to editor::runModal. openOnNewRecord wraps open with the insert of a new row
 * and undoes that insert when no window was shown. registerWindows fills the map at start-up.
 */
#include "app/Editors/EditorWindows.h"

#include "admin/FrmSystemUserBrowse.h"
#include "admin/FrmUserPasswordAdmin.h"
#include "controls/ErrorReporting.h"
#include "data/DataModule.h"
#include "records/ChangeRequest/FrmChangeRequest.h"
#include "records/Issue/FrmIssue.h"
#include "records/Personnel/FrmPersonnel.h"
#include "records/Product/FrmProduct.h"
#include "records/ProductType/FrmProductType.h"
#include "records/Project/FrmProject.h"
#include "records/ProjectRole/FrmProjectRole.h"
#include "records/QualityReview/FrmQualityReview.h"
#include "records/Risk/FrmRisk.h"
#include "records/Role/FrmRole.h"
#include "records/Skill/FrmSkills.h"

namespace corvadel::app {

EditorWindows::EditorWindows(data::TDModBase &module, QObject *parent) : QObject(parent), m_module(module) {}

void EditorWindows::add(const QString &windowName, WindowFactory factory)
{
    // A second add under the same name replaces the earlier factory, and changed is emitted on
    // every add, replacements included.
    m_factories[windowName] = std::move(factory);
    emit changed();
}

bool EditorWindows::has(const QString &windowName) const
{
    return m_factories.count(windowName) > 0;
}

bool EditorWindows::open(const QString &windowName, QWidget *parent)
{
    const auto it = m_factories.find(windowName);
    // An unregistered name returns false without any message to the user.
    if (it == m_factories.end())
        return false;
    return editor::runModal(m_module, it->second, parent, windowName);
}

bool EditorWindows::openOnNewRecord(const QString &dataSetName, const QString &windowName, QWidget *parent)
{
    data::Dataset *dataSet = m_module.dataSet(dataSetName);
    if (!has(windowName) || !dataSet)
        return false;
    const data::Group group = m_module.groupOf(*dataSet);
    // Taken before the insert so the rollback below can put the flag back as it stood before this
    // call.
    const bool wasPending = m_module.pendingChanges(group);
    if (!controls::runAction(parent, [dataSet] { dataSet->insert(); }))
        return false;
    if (open(windowName, parent))
        return true;
    // The row is cancelled only if the dataset is still in insert state; if it has already left
    // that state there is nothing to cancel.
    if (dataSet->state() == data::DataSetState::Insert)
        controls::runAction(parent, [dataSet] { dataSet->cancel(); });
    m_module.restorePendingChanges(group, wasPending);
    return false;
}

// Windows not added here, such as FrmReports, stay unknown to EditorWindows, and the entries that
// ask for them stay disabled.
void registerWindows(EditorWindows &windows)
{
    // One line per record kind's window. The name is the one the New menu,
    // the list panes and the Maintenance menu ask for (app/Main/PaneTable.h).
    windows.add<records::FrmProject>(QStringLiteral("FrmProject"));
    windows.add<admin::FrmSystemUserBrowse>(QStringLiteral("FrmSystemUserBrowse"));
    windows.add<admin::FrmUserPasswordAdmin>(QStringLiteral("FrmUserPasswordAdmin"));
    windows.add<records::FrmSkills>(QStringLiteral("FrmSkills"));
    windows.add<records::FrmRole>(QStringLiteral("FrmRole"));
    windows.add<records::FrmProductType>(QStringLiteral("FrmProductType"));
    windows.add<records::FrmProjectRole>(QStringLiteral("FrmProjectRole"));
    windows.add<records::FrmPersonnel>(QStringLiteral("FrmPersonnel"));
    windows.add<records::FrmProduct>(QStringLiteral("FrmProduct"));
    windows.add<records::FrmIssue>(QStringLiteral("FrmIssue"));
    windows.add<records::FrmRisk>(QStringLiteral("FrmRisk"));
    windows.add<records::FrmChangeRequest>(QStringLiteral("FrmChangeRequest"));
    windows.add<records::FrmQualityReview>(QStringLiteral("FrmQualityReview"));
}

} // namespace corvadel::app
