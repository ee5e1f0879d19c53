#pragma once

#include <QString>

namespace corvadel::data {

// How the data module tells the user that the connection to the database
// is gone, and asks what to do: log in again with the same credentials and
// carry on where they were, or end the program. The application answers with
// a real message box (and ends the program itself on Quit); headless tests
// script the answer. The data layer never shows a window.
class ConnectionLossPrompt
{
public:
    enum class Choice { Reconnect, Quit };

    virtual ~ConnectionLossPrompt() = default;
    // text: what was lost and what is kept, in plain words.
    virtual Choice connectionLost(const QString &text) = 0;
};

} // namespace corvadel::data
