#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace corvadel::data {
class TDModBase;
}

namespace corvadel::editor {

// Creates one editor window (or other modal window) over the data module.
using WindowFactory = std::function<std::unique_ptr<QDialog>(data::TDModBase &module, QWidget *parent)>;

template<typename W>
WindowFactory factoryOf()
{
    return [](data::TDModBase &module, QWidget *parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<W>(module, parent);
    };
}

// Creates the window, shows it modally and destroys it when it has closed,
// also when creating or showing it fails; the error is then shown to the
// user. Returns whether the window was shown.
bool runModal(data::TDModBase &module, const WindowFactory &factory, QWidget *parent,
              const QString &windowName = {});

} // namespace corvadel::editor
