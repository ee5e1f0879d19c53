#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QTabWidget;

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
} // namespace corvadel::controls

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// The project-role window: a role the active project staffs, its daily rate
// and the role's flags, and the people assigned to it with their dates. The
// role is chosen once, when the project role is created.
class FrmProjectRole : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmProjectRole(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmProjectRole() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    controls::DataGrid *peopleGrid() const { return m_people; }
    controls::RecordNavigator *peopleNavigator() const { return m_peopleNavigator; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildPeoplePage();
    void rereadPickLists();

    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    controls::DataGrid *m_people = nullptr;
    controls::RecordNavigator *m_peopleNavigator = nullptr;
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
};

} // namespace corvadel::records
