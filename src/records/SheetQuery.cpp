#include "records/SheetQuery.h"

#include "data/DataModule.h"
#include "data/DataSource.h"
#include "data/fb/Error.h"
#include "reports/DatasetRecordSource.h"

namespace corvadel::records {

SheetQuery::SheetQuery(data::TDModBase &module, const QString &name, const QString &select,
                       const std::vector<data::FieldDef> &fields, data::DataSource *master, data::Group group)
    : m_query(std::make_unique<data::Dataset>(name, module.IBDb(), module.transaction(group)))
{
    m_query->setFields(fields);
    data::Statements sql;
    sql.select = select;
    m_query->setStatements(sql);
    m_query->setMaster(master);
    // The module re-prepares only its own datasets after a lost connection;
    // this query's statement belonged to the old one and is dropped too.
    data::Dataset *query = m_query.get();
    m_query->setConnectionLossHandler([&module, query](const fb::Error &error) {
        query->dropStatements();
        module.connectionFailed(error);
    });
    m_dataSource = std::make_unique<data::DataSource>(QStringLiteral("DS") + name, m_query.get());
    m_source = std::make_unique<reports::DatasetRecordSource>(*m_query);
}

SheetQuery::~SheetQuery()
{
    m_source.reset();
    // Off the master's list of details before it goes.
    m_query->setMaster(nullptr);
}

std::vector<data::FieldDef> SheetQuery::withProject(const data::TDModBase &module, const QString &dataSetName)
{
    std::vector<data::FieldDef> fields;
    if (const data::DatasetDef *def = module.definition(dataSetName))
        fields = def->fields;
    fields.push_back(data::stringField(QStringLiteral("PRJ_NAME"), 80, QStringLiteral("Project Name")));
    fields.push_back(data::stringField(QStringLiteral("PRJ_STATUS"), 20, QStringLiteral("Status")));
    return fields;
}

} // namespace corvadel::records
