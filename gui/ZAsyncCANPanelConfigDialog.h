#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZCANControllerContainer;
class ZControlPanelCANContainer;

/** The CAN panel prompt: name, layout and CAN bus id of a new or an existing CAN control panel of
    a device's CAN controller container. A bus id that another panel uses is refused (message 428)
    and a name in use is replaced by the container's proposal when the user agrees (message 121).
    "Ok" gives 0, "Cancel", the close button and Escape 1; the values stay as edited. The
    requester reads `ZgetResult` after 0. Message thread only. */
class ZAsyncCANPanelConfigDialog
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public juce::TextEditor::Listener,
      public juce::ComboBox::Listener,
      public ZDialogSingleton<ZAsyncCANPanelConfigDialog, ZConsoleDialogSlot::asyncCANPanelConfig>
{
public:
    static constexpr int okCode = 0;
    static constexpr int cancelCode = 1;
    static constexpr int busIdInUseMessage = 428;
    static constexpr int nameInUseMessage = 121;

    ZAsyncCANPanelConfigDialog();
    ~ZAsyncCANPanelConfigDialog() override;

    /** Fills the dialog from the panel (its name without its bus-id suffix, its layout, its bus
        id; the layout fixed) or, without one, for a new panel (the default name, the first
        layout, the container's lowest free bus id). Neither pointer is owned; both must outlive
        the showing. */
    void Zsetup(ZCANControllerContainer* container, ZControlPanelCANContainer* panel, const juce::String& defaultName);

    /** The name, layout resource name (one of the CAN panel layouts of app/ZPickLists.h, list id =
        row + 1) and CAN bus id as edited. */
    void ZgetResult(juce::String& name, juce::String& layoutResource, juce::uint8& busId) const;

    juce::ComboBox& ZgetTypeList() noexcept { return typeList; }
    juce::ComboBox& ZgetBusIdList() noexcept { return busIdList; }
    ZTextEditor& ZgetNameField() noexcept { return nameField; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    void commitName();
    bool isBusIdAvailable(int id) const;

    juce::ComboBox typeList, busIdList;
    ZTextEditor nameField;
    juce::TextButton okButton, cancelButton;
    ZCANControllerContainer* container = nullptr;
    ZControlPanelCANContainer* panel = nullptr;
    juce::String name;
    juce::String layoutResource;
    juce::uint8 busId = 0;
    juce::String titleText, nameLabel, typeLabel, busIdLabel;
    float titleHeight = 18.0f;
    float labelHeight = 15.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAsyncCANPanelConfigDialog)
};
