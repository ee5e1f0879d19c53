#pragma once

#include <QDialog>

class QAction;
class QToolBar;

namespace corvadel::data {
class TDModBase;
class DataSource;
} // namespace corvadel::data

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
class StatePane;
} // namespace corvadel::controls

namespace corvadel::admin {

// The list of the system's users, read-only. New and a double-click open the
// user window for a systems manager; Ctrl+Delete removes a user and the
// user's server account.
class FrmSystemUserBrowse : public QDialog
{
    Q_OBJECT

public:
    FrmSystemUserBrowse(data::TDModBase &module, QWidget *parent = nullptr);

    controls::DataGrid *grid() const { return m_grid; }

    // The toolbar's New: a new user in the user window.
    bool newUser();
    // The grid's double-click: the current user in the user window.
    bool openUser();

    static QString noRightsText()
    {
        return QStringLiteral("You do not have Systems Administrator Rights, Amendment not Allowed.");
    }

private:
    bool hasRight();

    data::TDModBase &m_module;
    data::DataSource *m_source;
    QToolBar *m_toolBar = nullptr;
    controls::RecordNavigator *m_navigator = nullptr;
    controls::DataGrid *m_grid = nullptr;
    controls::StatePane *m_statePane = nullptr;
};

} // namespace corvadel::admin
