#include "editor/ModalWindow.h"

#include "controls/ErrorReporting.h"

namespace corvadel::editor {

bool runModal(data::TDModBase &module, const WindowFactory &factory, QWidget *parent, const QString &windowName)
{
    // The window is owned here, not by its parent: it goes when this
    // function ends, whichever way it ends.
    std::unique_ptr<QDialog> window;
    bool shown = false;
    const bool ok = controls::runAction(parent, [&] {
        window = factory(module, parent);
        if (!window)
            return;
        if (window->objectName().isEmpty())
            window->setObjectName(windowName);
        window->setWindowModality(Qt::ApplicationModal);
        shown = true;
        window->exec();
    });
    return ok && shown;
}

} // namespace corvadel::editor
