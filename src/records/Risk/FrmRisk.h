#pragma once

#include "records/LogWindow.h"

namespace corvadel::records {

// The risk window: one entry of the active project's risk log with who
// raised it and who owns it, and its detailed description, impact,
// likelihood and countermeasures as rich text.
class FrmRisk : public LogWindow
{
    Q_OBJECT

public:
    FrmRisk(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmRisk() override;
};

} // namespace corvadel::records
