#pragma once

#include "records/LogWindow.h"

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
} // namespace corvadel::controls

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// The issue window: one entry of the active project's issue log with who
// raised it and who owns it, its detailed description and outcome, and the
// change requests that cite it (read-only: they are tied to issues in the
// change request's own window).
class FrmIssue : public LogWindow
{
    Q_OBJECT

public:
    FrmIssue(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmIssue() override;

    controls::DataGrid *changeRequests() const { return m_changeRequests; }
    controls::RecordNavigator *changeRequestNavigator() const { return m_changeRequestNavigator; }

private:
    QWidget *changeRequestPage();

    controls::DataGrid *m_changeRequests = nullptr;
    controls::RecordNavigator *m_changeRequestNavigator = nullptr;
    std::unique_ptr<reports::DatasetRecordSource> m_changeRequestLines;
};

} // namespace corvadel::records
