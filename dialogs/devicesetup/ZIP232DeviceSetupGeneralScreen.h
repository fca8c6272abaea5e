#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"

/** The General page of the bridge setup dialog: the bridge's name, and its MAC address, model and
    firmware version.

    "Modify" opens the name for editing and becomes "Apply"; Apply or Return checks the new name
    (unchanged, blank or taken by another device are refused) and asks before renaming. A bridge's
    protocol carries no name, so a confirmed rename cannot reach it: the page says so (message 50)
    and shows the bridge's name again. Message thread only. */
class ZIP232DeviceSetupGeneralScreen : public ZDeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    static constexpr int pageHeight = 190;

    ZIP232DeviceSetupGeneralScreen();
    ~ZIP232DeviceSetupGeneralScreen() override;

    void ZsetDevice(ZPhysicalDevice* device) override;
    void ZdetachDevice() override;

    bool ZisEditing() const noexcept { return editing; }
    int ZgetNameTop() const noexcept { return nameY; }
    int ZgetIdentityTop() const noexcept { return identityY; }
    /** The identity rows as drawn: MAC, model and firmware version texts. */
    juce::StringArray ZgetIdentityTexts() const;

    juce::TextEditor& ZgetNameField() noexcept { return nameField; }
    juce::TextButton& ZgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

private:
    void startEditing();
    /** Checks the typed name and asks; false when the name was refused. */
    bool applyName();
    /** Leaves the edit and shows the bridge's name again. */
    void restoreName();

    bool nameShown = false, identityShown = false;
    int nameY = 0, identityY = 0;
    bool editing = false;

    juce::TextEditor nameField;
    juce::TextButton modifyButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE(ZIP232DeviceSetupGeneralScreen)
};
