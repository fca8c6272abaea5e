#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class ZControlBaseComponent;
class ZDSP3rdPartyParameterID;
class ZDSPGenericParameterID;

/** How the control widget views ask for the dialogs that live above them (in dialogs/): one
    operation per dialog, each shown as a modal dialog whose result reaches the modal-dialog result
    listeners under the dialog id named here.

    Each dialog has its own implementation slot, filled at start-up by the folder that holds the
    dialog (`ZregisterDialogClasses`); a slot may stay empty, and a view offers the items of an
    empty slot disabled. An implementation fills one slot and only its own operation is called.
    Message thread only. */
class ZControlDialogRequests
{
public:
    /** The slots, one per dialog. */
    enum Dialog
    {
        thirdPartyControlConfig = 0, // dialogs 2 (create a name) and 3 (change it), title UI 477
        thirdPartyControlElement, // dialog 4, title UI 427
        genericControl, // dialog 5, title UI 427
        nativeControlString, // dialog 6, title UI 660
        numDialogs
    };

    /** The dialog ids under which the results come back. */
    enum DialogId
    {
        createThirdPartyNameDialogId = 2,
        changeThirdPartyNameDialogId = 3,
        thirdPartyControlElementDialogId = 4,
        genericControlDialogId = 5,
        nativeControlStringDialogId = 6
    };

    virtual ~ZControlDialogRequests() = default;

    /** The 3rd-party control object name of the control's parameter: a new one (`change` false,
        dialog 2) or the present one (dialog 3). */
    virtual void ZshowThirdPartyControlConfig(ZControlBaseComponent& control, bool change);

    /** The control's 3rd-party device binding, with the widget's reading and writing flags (dialog 4). */
    virtual void ZshowThirdPartyControlElement(ZControlBaseComponent& control, ZDSP3rdPartyParameterID& parameter,
                                               bool reading, bool writing);

    /** The control's generic-protocol binding (dialog 5). */
    virtual void ZshowGenericControl(ZControlBaseComponent& control, ZDSPGenericParameterID& parameter);

    /** The native command strings of the control's first bound proxy (dialog 6). */
    virtual void ZshowNativeControlString(ZControlBaseComponent& control);

    //==============================================================================
    /** Fills the slot, replacing (and deleting) what it held; null empties it. */
    static void Zinstall(Dialog slot, std::unique_ptr<ZControlDialogRequests> implementation);

    /** Takes the slot's implementation out, leaving it empty (tests put back what they found). */
    static std::unique_ptr<ZControlDialogRequests> Zuninstall(Dialog slot);

    /** The slot's implementation, or null while it is empty. */
    static ZControlDialogRequests* Zfind(Dialog slot);
};
