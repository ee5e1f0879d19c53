#pragma once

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

// The query a window's record sheet reads its one record from. It belongs to
// the window, runs in the Project transaction whatever the window's group
// (so a sheet shows what is posted, not what is still being typed) and takes
// its key parameter from the record current in `master`. The sheet opens it
// for a run and closes it after, so between runs it costs nothing and never
// follows the user's moves.
class SheetQuery
{
public:
    SheetQuery(data::TDModBase &module, const QString &name, const QString &select,
               const std::vector<data::FieldDef> &fields, data::DataSource *master);
    ~SheetQuery();
    SheetQuery(const SheetQuery &) = delete;
    SheetQuery &operator=(const SheetQuery &) = delete;

    data::Dataset &dataSet() const { return *m_query; }
    reports::DatasetRecordSource &source() const { return *m_source; }

    // The fields of a project-scoped dataset of the module followed by the
    // project's name and status, which every project sheet's header shows.
    static std::vector<data::FieldDef> withProject(const data::TDModBase &module, const QString &dataSetName);

private:
    std::unique_ptr<data::Dataset> m_query;
    std::unique_ptr<reports::DatasetRecordSource> m_source;
};

} // namespace corvadel::records
