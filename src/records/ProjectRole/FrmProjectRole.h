#pragma once

#include "records/DetailWindow.h"

namespace corvadel::records {

// The project-role window: a role the active project staffs, its daily rate
// and the role's flags, and the people assigned to it with their dates. The
// role is chosen once, when the project role is created.
class FrmProjectRole : public DetailWindow
{
    Q_OBJECT

public:
    FrmProjectRole(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmProjectRole() override;

    controls::DataGrid *peopleGrid() const { return detailGrid(); }
    controls::RecordNavigator *peopleNavigator() const { return detailNavigator(); }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void rereadPickLists();
};

} // namespace corvadel::records
