#pragma once

#include "records/DetailWindow.h"

#include <memory>

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// The personnel window: a person's name parts, appointment and contact
// details, the skills the person holds with their qualification dates, free
// notes, and the audit columns. The composed name and initials have no field
// here: the record rules set them when the person is posted.
class FrmPersonnel : public DetailWindow
{
    Q_OBJECT

public:
    FrmPersonnel(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmPersonnel() override;

    controls::DataGrid *skillsGrid() const { return detailGrid(); }
    controls::RecordNavigator *skillsNavigator() const { return detailNavigator(); }

private:
    std::unique_ptr<reports::DatasetRecordSource> m_skillsSource;
};

} // namespace corvadel::records
