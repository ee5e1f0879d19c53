#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace corvadel::app::artwork {

// The program's pictures, drawn rather than loaded, so they scale with the
// screen and need no files at run time.

// The maker's mark: a rounded tile with the program's emblem.
QPixmap logo(int size);
// The banner under the logo on the splash window: the product's name on a
// strip, width by height.
QPixmap banner(int width, int height);
// The window and task-bar icon.
QIcon programIcon();
// The emblem of the logo and the program icon painted on a 24-unit square at
// the painter's origin, for painting it on devices other than a pixmap (the
// scalable icon of the desktop's theme).
void paintEmblem(QPainter &painter);

// The images of the main window's toolbar: one consistent set of flat
// glyphs on a 24-pixel grid.
enum class Glyph {
    New,
    AllProjects,
    ActiveProject,
    ProjectRoles,
    Products,
    Risks,
    Issues,
    QualityReviews,
    ChangeRequests,
    Personnel,
    UserAdmin,
    Maintenance,
    Reports,
};
QIcon toolbarIcon(Glyph glyph);

} // namespace corvadel::app::artwork
