// What screen readers learn of the controls the program draws, through ATK.
#include <gtk/gtk-a11y.h>

#include "platform/gtk/gtk_internal.h"

namespace tk {

GType CanvasAccessibleType() {
    return GTK_TYPE_WIDGET_ACCESSIBLE;
}

GType ImageViewAccessibleType() {
    return GTK_TYPE_WIDGET_ACCESSIBLE;
}

void AnnounceFocusedElement(Control*) {}

void DescribeCanvas(Control* canvas, const AccessibleGrid& grid) {
    if (!canvas || canvas->kind != ControlKind::Canvas) return;
    delete canvas->grid;
    canvas->grid = new AccessibleGrid(grid);
}

void AnnounceSelection(Control*) {}
void AnnounceValueChange(Control*, int) {}
void AnnounceDescriptionChange(Control*, int) {}

void SetAccessibleName(Control* imageView, const std::string& name) {
    if (imageView) imageView->accessibleName = name;
}

}  // namespace tk
