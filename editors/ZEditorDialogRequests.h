#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZBaseDevice;
class ZDocumentContainer;
class ZModalDialogResultListener;
class ZProjectContainer;

/** How the editors ask for the dialogs that live above them (in dialogs/): the project
    information dialog and a device's option-card configuration. Each has its own implementation
    slot, filled at start-up by the folder that holds the dialog; a slot may stay empty, and then the
    editor opens nothing and waits for no result.

    An implementation only prepares its shared dialog (created on first use) for the objects
    handed over and gives back its component, which it keeps owning. The editor side shows it: the
    requester joins the modal-dialog result listeners (once) and the dialog is shown modally under
    the dialog id named here, so the title and the window's manner are the same whoever implements
    the dialog. Message thread only. */
class ZEditorDialogRequests
{
public:
    /** The slots, one per dialog. */
    enum Dialog
    {
        projectInformation = 0,
        optionCardConfig,
        numDialogs
    };

    /** The dialog ids under which the results come back. */
    static constexpr int projectInformationDialogId = 1;
    static constexpr int optionCardConfigDialogId = 2;

    /** UI texts of the window titles. */
    static constexpr int projectInformationTitleText = 105;
    static constexpr int optionCardConfigTitleText = 674;

    virtual ~ZEditorDialogRequests() = default;

    /** The project information dialog set to the project and the displayed document (either may
        be null); null when it cannot be shown. */
    virtual juce::Component* ZprepareProjectInformation(ZProjectContainer* project, ZDocumentContainer* document);

    /** The option-card dialog set to the device; null when it cannot be shown. */
    virtual juce::Component* ZprepareOptionCardConfig(ZBaseDevice& device);

    //==============================================================================
    /** Prepares and shows the project information dialog (resizable, Escape does not close it)
        with the requester registered for its result. False, with nothing registered, when the slot
        is empty or the implementation gives no dialog. */
    static bool ZopenProjectInformation(ZProjectContainer* project, ZDocumentContainer* document,
                                        ZModalDialogResultListener& requester);

    /** As ZopenProjectInformation, for the device's option-card dialog. */
    static bool ZopenOptionCardConfig(ZBaseDevice& device, ZModalDialogResultListener& requester);

    //==============================================================================
    /** Fills the slot, replacing (and deleting) what it held; null empties it. */
    static void Zinstall(Dialog slot, std::unique_ptr<ZEditorDialogRequests> implementation);

    /** Takes the slot's implementation out, leaving it empty (tests put back what they found). */
    static std::unique_ptr<ZEditorDialogRequests> Zuninstall(Dialog slot);

    /** The slot's implementation, or null while it is empty. */
    static ZEditorDialogRequests* Zfind(Dialog slot);
};
