/*
 * The destructor is defined where SheetQuery is complete, so unique_ptr can delete it.
 */
#include "records/LogWindow.h"

#include "records/SheetQuery.h"

namespace corvadel::records {

LogWindow::~LogWindow() = default;

} // namespace corvadel::records
