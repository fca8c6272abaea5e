#pragma once

#include "dialogs/detail/ZEditingScreen.h"
#include "dialogs/detail/ZTypedValueRows.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "gui/ZTextEditor.h"

#include <array>
#include <memory>

class ZControlBaseComponent;
class ZGenericProtocolDefinition;

/** The page of the generic control dialog: a control's binding to another maker's device through
    a generic protocol. Four frames: the device's address; the value range and decimals; the
    protocol and the four messages that write and read the value (each with its reply); one row
    per key parameter of the protocol with its typed value.

    Every edit goes to a working copy of the control's parameter; the dialog copies it back on Ok.
    The control and its parameter are referenced, never owned. Message thread only. */
class ZConsoleGenericControlScreen final : public ZEditingScreen, public juce::ComboBox::Listener
{
public:
    static constexpr int initialWidth = 765;
    static constexpr int initialHeight = 370;
    static constexpr std::array<int, 4> frameTops { 10, 75, 165, 330 };

    /** Item ids of the boxes: the protocol box's "None" and the message boxes' "None"/"Unknown". */
    static constexpr int noProtocolItem = 1;
    static constexpr int noMessageItem = -1;

    /** The four message boxes, in their order on the page. */
    enum MessageBox
    {
        writeMessage,
        writeReply,
        readMessage,
        readReply,
        numMessageBoxes
    };

    ZConsoleGenericControlScreen();
    ~ZConsoleGenericControlScreen() override;

    /** Copies the parameter (when given) into the working copy and shows it: the protocols of the
        library, the messages and key rows of the working copy's protocol, the stored values. A
        protocol id the library does not hold shows "None" with empty message boxes and no key
        rows (logged) and stays stored until the user chooses. */
    void ZsetControl(ZControlBaseComponent* control, ZDSPGenericParameterID* parameter);

    /** The working copy into the control's parameter; an unset control range then takes the
        parameter's (step 1). The control is marked modified when either changed. */
    void ZcommitParameter();

    ZDSPGenericParameterID& ZgetWorkingParameter() noexcept { return *working; }
    ZTextEditor& ZgetIPEditor() noexcept { return ipEditor; }
    ZTextEditor& ZgetMaximumEditor() noexcept { return maximumEditor; }
    ZTextEditor& ZgetMinimumEditor() noexcept { return minimumEditor; }
    juce::ComboBox& ZgetDecimalsBox() noexcept { return decimalsBox; }
    juce::ComboBox& ZgetProtocolBox() noexcept { return protocolBox; }
    juce::ComboBox& ZgetMessageBox(MessageBox box) noexcept { return messageBoxes[(size_t) box]; }
    const ZTypedValueRows& ZgetRows() const noexcept { return rows; }
    juce::Label& ZgetLabel(int index) noexcept { return labels[(size_t) index]; }

    void ZrefreshEditorTexts() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    bool zcommitEditor(juce::TextEditor& editor, bool warn) override;

private:
    static const ZGenericProtocolDefinition* findProtocol(juce::uint32 id);
    void fillProtocolBox();
    void fillMessageBoxes(const ZGenericProtocolDefinition* protocol, int emptyTextId, bool withEmptyEntry);
    void showKeyRows(const ZGenericProtocolDefinition* protocol);
    void refreshBoxes();
    void chooseProtocol(juce::uint32 id);
    bool commitRangeText(const juce::String& text, bool maximum, bool warn);

    ZControlBaseComponent* control = nullptr;
    ZDSPGenericParameterID* source = nullptr;
    std::unique_ptr<ZDSPGenericParameterID> working;
    std::array<juce::Label, 9> labels;
    ZTextEditor ipEditor, maximumEditor, minimumEditor;
    juce::ComboBox decimalsBox, protocolBox;
    std::array<juce::ComboBox, numMessageBoxes> messageBoxes;
    ZTypedValueRows rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleGenericControlScreen)
};
