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

namespace corvadel::records {

// A read-only query a sheet or report reads its records from. It belongs to
// the window or report that prints, never to the data module, so printing
// leaves the shared datasets (their current records, their open edits) as
// they were. It runs in the transaction of a group, the Project one unless
// told otherwise, whatever the window's group (so it shows what is posted,
// not what is still being typed), and takes its parameters from the record
// current in `master`: a data source of the module or of another such query.
// The sheet opens it for a run and closes it after, so between runs it costs
// nothing and never follows the user's moves.
class SheetQuery
{
public:
    SheetQuery(data::TDModBase &module, const QString &name, const QString &select,
               const std::vector<data::FieldDef> &fields, data::DataSource *master,
               data::Group group = data::Group::Project);
    ~SheetQuery();
    SheetQuery(const SheetQuery &) = delete;
    SheetQuery &operator=(const SheetQuery &) = delete;

    data::Dataset &dataSet() const { return *m_query; }
    // For queries that follow this one's current record.
    data::DataSource &dataSource() const { return *m_dataSource; }
    reports::DatasetRecordSource &source() const { return *m_source; }

    // The fields of a project-scoped dataset of the module followed by the
    // project's name and status, which every project sheet's header shows.
    static std::vector<data::FieldDef> withProject(const data::TDModBase &module, const QString &dataSetName);

private:
    std::unique_ptr<data::Dataset> m_query;
    std::unique_ptr<data::DataSource> m_dataSource;
    std::unique_ptr<reports::DatasetRecordSource> m_source;
};

} // namespace corvadel::records
