#include "dialogs/detail/ZCentredDialogScreen.h"

#include <algorithm>

ZCentredDialogScreen::ZCentredDialogScreen(int initialWidth, int initialHeight)
    : width(initialWidth), contentHeight(initialHeight)
{
    setSize(width, contentHeight);
}

ZCentredDialogScreen::~ZCentredDialogScreen() = default;

void ZCentredDialogScreen::ZsetWidth(int newWidth)
{
    width = newWidth;
    // The parent is the scroll window's view area; a page in none is as high as its content.
    const auto* view = getParentComponent();
    const int viewHeight = view != nullptr ? view->getHeight() : 0;
    const int needed = zgetNeededHeight();
    contentHeight = std::max(needed, viewHeight);
    topOffset = needed < viewHeight ? (viewHeight - needed) / 2 : 0;
    const auto before = getBounds();
    setSize(width, contentHeight);
    // The content moves with the offset also when the page keeps its size.
    if (getBounds() == before)
        resized();
}

void ZCentredDialogScreen::parentSizeChanged()
{
    // Scroll bars that come or go change the view's height.
    ZsetWidth(width);
}
