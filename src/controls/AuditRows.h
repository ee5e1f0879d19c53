#pragma once

#include <QWidget>

namespace corvadel::data {
class DataSource;
}

namespace corvadel::controls {

// The record's audit columns, read-only on the greyed background:
//   Created by: CREATED_BY  CREATE_DATE  CREATE_TIME
//   Updated by: UPDATED_BY  UPDATE_DATE  UPDATE_TIME
// as every record window's "Properties" page and the Active Project pane
// show them.
class AuditRows : public QWidget
{
    Q_OBJECT

public:
    explicit AuditRows(data::DataSource *source, QWidget *parent = nullptr);
};

} // namespace corvadel::controls
