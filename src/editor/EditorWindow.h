#pragma once

#include "data/DatasetDef.h"
#include "editor/ModalWindow.h"

#include <QDialog>

#include <memory>

class QToolBar;
class QVBoxLayout;
class QAction;
class QStatusBar;
class QLineEdit;

namespace corvadel::data {
class TDModBase;
class Dataset;
class DataSource;
} // namespace corvadel::data

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
class StatePane;
} // namespace corvadel::controls

namespace corvadel::reports {
class PrintUi;
class Sheet;
enum class Device;
struct RunOutcome;
} // namespace corvadel::reports

namespace corvadel::editor {

// What every editor window shares: the editor toolbar (New, Save, the record
// navigator, Print, Preview, Cut, Copy, Paste, Undo, Delete), an optional
// maintenance toolbar, the content, and a status bar whose state pane shows
// the main dataset (or a detail dataset while its grid is in use). Closing
// the window while its group has pending changes asks whether to save them.
//
// The window holds no record state of its own: records, edit states and the
// group's pending-changes flag live in the data module and outlive it.
class EditorWindow : public QDialog
{
    Q_OBJECT

public:
    struct Setup
    {
        QString name;          // object name: FrmProject, FrmSkills, ...
        QString caption;       // the title bar's text
        QString mainDataSet;   // IBDSProject, ...
        data::Group group = data::Group::Project;
    };

    EditorWindow(data::TDModBase &module, const Setup &setup, QWidget *parent = nullptr);
    ~EditorWindow() override;

    data::TDModBase &module() const { return m_module; }
    data::Dataset &mainDataSet() const { return *m_main; }
    data::DataSource *mainSource() const { return m_mainSource; }
    data::DataSource *source(const QString &name) const;
    data::Group group() const { return m_group; }

    // Where the window's own controls go, between the toolbars and the
    // status bar.
    QVBoxLayout *content() const { return m_content; }
    QToolBar *toolBar() const { return m_toolBar; }
    controls::RecordNavigator *navigator() const { return m_navigator; }
    controls::StatePane *statePane() const { return m_statePane; }
    QStatusBar *statusBar() const { return m_statusBar; }

    // A captioned button on the maintenance toolbar (created with the first
    // one) that opens another editor window modally.
    void addMaintenanceButton(const QString &objectName, const QString &caption, const QString &hint,
                              WindowFactory factory);
    // The maintenance toolbar's title, "Maintenance" unless a window names
    // it otherwise (after its first button); null before that button.
    void setMaintenanceBarTitle(const QString &title);
    QToolBar *maintenanceBar() const;

    // The search box of a list window, above its grid: each change of the
    // text moves the main dataset to the first record whose `column` begins
    // with it, ignoring case; without a match the current record stays.
    QLineEdit *addSearchBox(const QString &label, const QString &column);
    // Windows without a record sheet show no Print and Preview buttons.
    void removeSheetButtons();

    // A detail grid of the main dataset: leaving it posts its pending row,
    // and the state pane shows its dataset while it has the focus (or, with
    // `followFocus` off, once its navigator has been used).
    void attachDetailGrid(controls::DataGrid *grid, controls::RecordNavigator *gridNavigator = nullptr,
                          bool followFocus = true);

    // The record sheet that Print and Preview run; owned by the window.
    void setSheet(std::unique_ptr<reports::Sheet> sheet);
    reports::Sheet *sheet() const { return m_sheet.get(); }
    // The dialogs a sheet run shows; the real ones unless a test sets others.
    void setPrintUi(std::shared_ptr<reports::PrintUi> ui);

    // --- the toolbar's commands, also for tests and outside tools ---------
    // Writes a value still being typed into the focused control.
    bool commitEdits();
    virtual bool newRecord();
    bool save();
    bool deleteRecord();
    bool runSheet(reports::Device device);

    // Whether the window may close now: asks to save the group's pending
    // changes and acts on the answer. False when the window must stay.
    bool settleBeforeClose();

    static QString saveQuestion() { return QStringLiteral("Do you want to Save changes?"); }

protected:
    // Runs before Save or the close prompt's Yes saves the group: a window
    // checks and hands over what the save needs. False (the user has been
    // told why) saves nothing and keeps the window open.
    virtual bool beforeSave() { return true; }

    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    QAction *addButton(const QString &objectName, const QString &hint, int glyph, const QKeySequence &keys = {});
    void updateButtons();

    data::TDModBase &m_module;
    data::Dataset *m_main;
    data::DataSource *m_mainSource;
    data::Group m_group;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_maintenanceBar = nullptr;
    QVBoxLayout *m_content = nullptr;
    QStatusBar *m_statusBar = nullptr;
    controls::RecordNavigator *m_navigator = nullptr;
    controls::StatePane *m_statePane = nullptr;
    QAction *m_print = nullptr;
    QAction *m_preview = nullptr;
    QAction *m_new = nullptr;
    QAction *m_delete = nullptr;
    std::unique_ptr<reports::Sheet> m_sheet;
    std::shared_ptr<reports::PrintUi> m_printUi;
    bool m_closing = false;
    bool m_focusPlaced = false;
};

} // namespace corvadel::editor
