#pragma once

#include <QDate>

namespace corvadel::editor {

// The one date the date picker writes when the user picks a day and every
// caller reads after it has closed. Until the first pick of a run it holds
// the zero date, 30 December 1899.
QDate pickedDate();
void setPickedDate(const QDate &date);
QDate zeroDate();

} // namespace corvadel::editor
