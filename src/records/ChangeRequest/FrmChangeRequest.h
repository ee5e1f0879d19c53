#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QLineEdit;
class QTabWidget;

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

// The change-request window: the request's header with who raised and owns
// it, its description pages, the issues behind it, the products it affects,
// the costed resources it needs with their total, and the change-management
// meeting's decision.
class FrmChangeRequest : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmChangeRequest(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmChangeRequest() override;

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    QLineEdit *totalCost() const { return m_totalCost; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showTotalCost();
    void buildSheet();

    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_totalCost = nullptr;
    // The sheet's query, read when the sheet runs, and the sources it prints.
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::vector<std::unique_ptr<reports::DatasetRecordSource>> m_sheetSources;
};

} // namespace corvadel::records
