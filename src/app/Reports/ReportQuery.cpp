#include "app/Reports/ReportQuery.h"

#include "data/DataModule.h"
#include "data/DataSource.h"
#include "data/fb/Error.h"
#include "reports/DatasetRecordSource.h"

namespace corvadel::app {

ReportQuery::ReportQuery(data::TDModBase &module, const QString &name, const QString &select,
                         const std::vector<data::FieldDef> &fields, data::DataSource *master, data::Group group)
    : m_query(std::make_unique<data::Dataset>(name, module.IBDb(), module.transaction(group)))
{
    m_query->setFields(fields);
    data::Statements sql;
    sql.select = select;
    m_query->setStatements(sql);
    m_query->setMaster(master);
    // After a lost connection the module re-prepares its own datasets only;
    // this query's statement belonged to the old connection and goes too.
    data::Dataset *query = m_query.get();
    m_query->setConnectionLossHandler([&module, query](const fb::Error &error) {
        query->dropStatements();
        module.connectionFailed(error);
    });
    m_dataSource = std::make_unique<data::DataSource>(QStringLiteral("DS") + name, m_query.get());
    m_source = std::make_unique<reports::DatasetRecordSource>(*m_query);
}

ReportQuery::~ReportQuery()
{
    m_source.reset();
    m_query->setMaster(nullptr);
}

} // namespace corvadel::app
