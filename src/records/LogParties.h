#pragma once

#include "editor/FormBuilder.h"

#include <QStringList>

#include <vector>

namespace corvadel::records {

// The two role-then-person pairs of a log entry (an issue, a risk): who
// raised it, over the first pair of pick lists, and who owns it, over the
// second, which may be emptied. Each person list follows its role list.
std::vector<editor::FieldRow> logParties();
QStringList logPartyFields();

} // namespace corvadel::records
