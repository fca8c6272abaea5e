#pragma once

#include "gui/ZWorkAreaWindow.h"

/** A dialog page shown in a scroll window whose content keeps to the middle of the view: the page
    takes the view's height when that is more than the content needs, and moves the content down
    by half the difference; otherwise it is as high as the content and scrolls. It follows the view
    when scroll bars come or go. Message thread only. */
class ZCentredDialogScreen : public ZWorkAreaWindow
{
public:
    ~ZCentredDialogScreen() override;

    /** Sets the page width; the page's height follows from the view and the content. */
    void ZsetWidth(int width);

    /** How far the content lies below the page's top, for the width last set. */
    int ZgetTopOffset() const noexcept { return topOffset; }

    void parentSizeChanged() override;

protected:
    ZCentredDialogScreen(int initialWidth, int initialHeight);

    /** The height the content needs. */
    virtual int zgetNeededHeight() const = 0;

    int zgetStoredWidth() const noexcept { return width; }

private:
    int width;
    int contentHeight;
    int topOffset = 0;

    JUCE_DECLARE_NON_COPYABLE(ZCentredDialogScreen)
};
