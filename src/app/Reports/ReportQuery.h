#pragma once

#include "data/DatasetDef.h"
#include "data/FieldDef.h"

#include <QString>

#include <memory>
#include <vector>

namespace corvadel::data {
class Dataset;
class DataSource;
class TDModBase;
} // namespace corvadel::data

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::app {

// A read-only query a report reads its records from. It belongs to the
// report, never to the data module, so running a report leaves the shared
// datasets (their current records, their open edits) exactly as they were.
// It runs in the transaction of the group that owns its records, so it sees
// what that group has posted, saved or not, and nothing still being typed.
// Its parameters come from the current record of `master` (a data source of
// the module, or of another report query); it stays closed between runs.
class ReportQuery
{
public:
    ReportQuery(data::TDModBase &module, const QString &name, const QString &select,
                const std::vector<data::FieldDef> &fields, data::DataSource *master,
                data::Group group = data::Group::Project);
    ~ReportQuery();
    ReportQuery(const ReportQuery &) = delete;
    ReportQuery &operator=(const ReportQuery &) = delete;

    data::Dataset &dataSet() const { return *m_query; }
    data::DataSource &dataSource() const { return *m_dataSource; }
    reports::DatasetRecordSource &source() const { return *m_source; }

private:
    std::unique_ptr<data::Dataset> m_query;
    std::unique_ptr<data::DataSource> m_dataSource;
    std::unique_ptr<reports::DatasetRecordSource> m_source;
};

} // namespace corvadel::app
