#pragma once

#include "records/ListWindow.h"

namespace corvadel::records {

// The product types: every product type with the kind of review its
// products receive. A posted type is committed at once.
class FrmProductType : public ListWindow
{
    Q_OBJECT

public:
    FrmProductType(data::TDModBase &module, QWidget *parent = nullptr);
};

} // namespace corvadel::records
