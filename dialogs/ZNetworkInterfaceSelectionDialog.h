#pragma once

#include "dialogs/detail/ZScreenDialog.h"
#include "gui/ZDialogSingleton.h"

class ZNetworkInterfaceSelectionScreen;

/** The choice of one of the computer's network addresses: the choice page in a scroll window
    above "Ok", which closes with the chosen entry's list id (its position in the offered list + 1);
    the window's close button closes with 0, none chosen. One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZNetworkInterfaceSelectionDialog final
    : public ZScreenDialog,
      public ZDialogSingleton<ZNetworkInterfaceSelectionDialog, ZConsoleDialogSlot::networkInterfaceSelection>
{
public:
    static constexpr int dialogWidth = 460;
    static constexpr int dialogHeight = 250;

    /** The page of the dialog; null while there is no dialog. */
    static ZNetworkInterfaceSelectionScreen* ZgetScreen() noexcept;

    ZNetworkInterfaceSelectionDialog();
    ~ZNetworkInterfaceSelectionDialog() override;

    /** Shows the prompt and offers the texts: each non-empty one with list id = its position in
        `interfaces` + 1, so a result names the entry of the caller's own list. Selects the first. */
    void ZsetChoices(const juce::String& prompt, const juce::StringArray& interfaces);

    /** The chosen entry's list id, 0 with nothing chosen. */
    int ZgetSelectedId() const;

protected:
    int zgetOkCode() const override { return ZgetSelectedId(); }

private:
    ZNetworkInterfaceSelectionScreen& page() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNetworkInterfaceSelectionDialog)
};
