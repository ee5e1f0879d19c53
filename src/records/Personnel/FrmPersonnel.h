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

// The personnel window: a person's name parts, appointment and contact
// details, the skills the person holds with their qualification dates, free
// notes, and the audit columns. The composed name and initials have no field
// here: the record rules set them when the person is posted.
class FrmPersonnel : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmPersonnel(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmPersonnel() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    controls::DataGrid *skillsGrid() const { return m_skills; }
    controls::RecordNavigator *skillsNavigator() const { return m_skillsNavigator; }

private:
    QWidget *buildSkillsPage();

    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    controls::DataGrid *m_skills = nullptr;
    controls::RecordNavigator *m_skillsNavigator = nullptr;
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
    std::unique_ptr<reports::DatasetRecordSource> m_skillsSource;
};

} // namespace corvadel::records
