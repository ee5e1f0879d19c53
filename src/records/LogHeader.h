#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace corvadel::editor {
class Form;
}

namespace corvadel::records {

// The fields above the pages of a log entry (an issue, a risk), by name.
struct LogHeaderFields
{
    QString number;        // grey, at the top of the left column
    QStringList lines;     // one per line below it, across the left column
    QString date;          // the last line, with its date button...
    QString status;        // ...and the status beside them
    QStringList parties;   // right of the groove: raised-by role and person, owner role and person
};

// Takes the built controls of a log entry's header into one panel in two
// columns separated by a vertical groove. The typing order stays the form's.
QWidget *logHeader(const editor::Form &form, const LogHeaderFields &fields);

} // namespace corvadel::records
