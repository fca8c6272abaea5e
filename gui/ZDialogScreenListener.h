#pragma once

/** What a dialog's screen (a separate component that a dialog hosts) tells the dialog that hosts
    it: one of the screen's buttons was pressed. A screen holds plain pointers to its listeners; a
    dialog adds itself when it makes the screen and removes itself before it goes. Message thread
    only. */
class ZDialogScreenListener
{
public:
    virtual ~ZDialogScreenListener() = default;

    /** The button code of the screen, which the dialog usually closes itself with. */
    virtual void ZscreenResult(int code) = 0;
};
