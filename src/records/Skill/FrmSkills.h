#pragma once

#include "records/ListWindow.h"

namespace corvadel::records {

// The skills list: every skill with its category. A posted skill is
// committed at once.
class FrmSkills : public ListWindow
{
    Q_OBJECT

public:
    FrmSkills(data::TDModBase &module, QWidget *parent = nullptr);
};

} // namespace corvadel::records
