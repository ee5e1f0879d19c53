#pragma once

#include "data/DatasetDef.h"
#include "data/FieldDef.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace corvadel::data {
class DataSource;
class TDModBase;
} // namespace corvadel::data

namespace corvadel::reports {
class Sheet;
}

namespace corvadel::records {
class SheetQuery;
}

namespace corvadel::app {

// The reports the reports window offers, in the order it lists them.
enum class ReportChoice {
    AllProjects,
    ActiveProject,
    Products,
    Risks,
    Issues,
    ChangeRequests,
    QualityReviews,
    Roles,
    Skills,
    ProductTypes,
    ProjectRoles,
};

struct ReportEntry
{
    ReportChoice choice;
    const char *caption;      // the radio button's text
    const char *objectName;   // the radio button's object name
};

const std::vector<ReportEntry> &reportEntries();

// One report ready to run: its sheet and the queries it reads. Built afresh
// for every run, so it always prints the active project of that moment.
class Report
{
public:
    explicit Report(data::TDModBase &module);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    reports::Sheet &sheet() const { return *m_sheet; }
    void setSheet(std::unique_ptr<reports::Sheet> sheet);

    data::TDModBase &module() const { return m_module; }
    // A query of this report, read with parameters from `master`'s current
    // record (null: none).
    records::SheetQuery &query(const QString &name, const QString &select, const std::vector<data::FieldDef> &fields,
                                  data::DataSource *master, data::Group group = data::Group::Project);

    // The costed total of each change request, in ten-thousandths, by CR_ID.
    std::map<int, qint64> &costs() { return m_costs; }

private:
    data::TDModBase &m_module;
    std::vector<std::unique_ptr<records::SheetQuery>> m_queries;
    std::unique_ptr<reports::Sheet> m_sheet;
    std::map<int, qint64> m_costs;
};

std::unique_ptr<Report> buildReport(data::TDModBase &module, ReportChoice choice);

} // namespace corvadel::app
