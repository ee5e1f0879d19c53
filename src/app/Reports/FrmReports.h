#pragma once

#include "app/Reports/Reports.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QToolBar;

namespace corvadel::data {
class TDModBase;
}

namespace corvadel::reports {
class PrintUi;
enum class Device;
} // namespace corvadel::reports

namespace corvadel::app {

// "Corvadel Reporting": the reports over the active project and the
// reference lists. A toolbar (Help, Print, Preview) over the "Select
// Report:" group; Print runs the chosen report on the printer, Preview on
// the screen. Object names: the window "FrmReports", the buttons
// "ToolbarButton978" (Help), "ToolbarButton979" (Print) and
// "ToolbarButton9710" (Preview), the group "RadioGroupReports" and one radio
// button per report (reportEntries()).
class FrmReports : public QDialog
{
    Q_OBJECT

public:
    FrmReports(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmReports() override;

    ReportChoice choice() const;
    void choose(ReportChoice choice);

    // The dialogs a run shows; by default the real ones.
    void setPrintUi(std::shared_ptr<reports::PrintUi> ui) { m_printUi = std::move(ui); }

    // Runs the chosen report on the device: true when it printed or showed.
    bool run(reports::Device device);

private:
    QToolBar *buildToolBar();

    data::TDModBase &m_module;
    QButtonGroup *m_choices = nullptr;
    std::shared_ptr<reports::PrintUi> m_printUi;
};

} // namespace corvadel::app
