#pragma once

#include <QIcon>

namespace corvadel::editor {

// The pictures of the editor windows' toolbars, drawn here so that every
// window shows the same ones whatever the desktop's icon theme.
enum class ToolGlyph {
    BlankPage,     // New
    Floppy,        // Save
    First,
    Prior,
    Next,
    Last,
    Printer,       // Print
    Magnifier,     // Preview
    Scissors,      // Cut
    TwoPages,      // Copy
    Clipboard,     // Paste
    Undo,          // curved arrow
    Cross,         // Delete
    HelpBook,
    Ellipsis,      // date button
    Envelope,      // sending by e-mail
};

QIcon toolIcon(ToolGlyph glyph);

} // namespace corvadel::editor
