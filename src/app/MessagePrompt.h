#pragma once

#include "data/ConnectionLoss.h"
#include "data/Prompt.h"

class QWidget;

namespace corvadel::app {

// The record rules' questions as real message boxes, over whichever window
// is active: a warning with an OK button, a confirmation as a warning with
// Yes and No where Esc answers No. A lost connection is told once, with the
// choice to reconnect or to quit; quitting ends the program's event loop.
class MessagePrompt : public data::Prompt, public data::ConnectionLossPrompt
{
public:
    void warning(const QString &text) override;
    bool confirm(const QString &text) override;
    SaveAnswer askSave(const QString &text) override;
    Choice connectionLost(const QString &text) override;

    // The object names the boxes carry, so that tooling can find them.
    static constexpr const char *WarningName = "RecordWarning";
    static constexpr const char *ConfirmName = "RecordConfirmation";
    static constexpr const char *SaveName = "SaveQuestion";
    static constexpr const char *ConnectionLostName = "ConnectionLost";
};

} // namespace corvadel::app
