#pragma once

class ZSelectableDisplay;

/** What a display tells the panel that hosts it. The panels relay the selection and preset changes
    to their own listeners and add the zoom steps to their zoom factor. Displays call their
    listeners from the last registered to the first, on the message thread; a listener may remove
    itself during the call.
*/
class ZSelectableDisplayListener
{
public:
    virtual ~ZSelectableDisplayListener() = default;

    /** The selection of the display changed, or a drop begins on it. */
    virtual void ZselectionChanged(ZSelectableDisplay* display) = 0;

    /** A value of the selection was copied into, or removed from, that module preset. */
    virtual void ZpresetChanged(int presetNumber) = 0;

    /** 0 up, 1 down, 2 left, 3 right. */
    virtual void ZswipeGesture(int direction) = 0;

    /** +0.01 or -0.01. */
    virtual void ZzoomStep(float step) = 0;
};
