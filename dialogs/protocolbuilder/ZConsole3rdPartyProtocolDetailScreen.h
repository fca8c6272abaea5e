#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderComponentListener.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageList.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "gui/ZTextEditor.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

class ZGenericProtocolDefinition;
class ZGUIBuilderMessage;
class ZGUIBuilderMessagePolling;
class ZGUIBuilderParameterKey;
class ZGUIBuilderStringLookupTable;

/** The protocol builder's page for one generic protocol: its identity, transport and framing in
    fixed fields above eight sections of rows (key and device parameters, string lookup tables,
    messages, TCP start, TCP periodic and UDP periodic messages), each row a builder widget the
    screen owns, with its delete (and, for a message, copy) button.

    The screen works on a definition it owns: a copy of the library's protocol, or a new protocol
    handed over by the dialog. The library changes only when the protocol is saved. The screen
    sizes itself from its rows and is shown inside a scroll window. Message thread only.
*/
class ZConsole3rdPartyProtocolDetailScreen : public ZGUIBuilderComponentListener,
                                             public juce::Component,
                                             public juce::ComboBox::Listener,
                                             public juce::Button::Listener,
                                             public juce::TextEditor::Listener,
                                             private ZGUIBuilderMessageList
{
public:
    /** A section's place, as the layout pass leaves it for the painting. */
    struct Section
    {
        int top = 0, height = 0;
    };

    enum SectionIndex
    {
        identitySection,
        transportSection,
        framingSection,
        keySection,
        deviceSection,
        tableSection,
        messageSection,
        tcpStartSection,
        tcpPeriodicSection,
        udpPeriodicSection,
        numSections
    };

    /** The three start and periodic lists, in screen order. */
    enum PollingList
    {
        tcpStartList,
        tcpPeriodicList,
        udpPeriodicList,
        numPollingLists
    };

    static constexpr int minimumWidth = 1020;
    static constexpr const char* newProtocolName = "NewProtocol";
    static constexpr juce::uint32 deleteColour = 0xFFFFC0CB;

    /** PARAM_NUM, which names a parameter definition, is a signed byte in the file. */
    static constexpr int maximumParameterDefinitions = 128;
    /** The message text of a port outside 1 to 65535. */
    static constexpr int invalidPortMessage = 143;

    // The texts shown in the boxes; the builder's texts are English.
    static constexpr const char* duplicateNameText = "Duplicate Protocol name detected. Please select a different name";
    static constexpr const char* messageLengthText = "Message length cannot be less than 0";
    static constexpr const char* byteListTooLongText = "Too many bytes: the byte list must fit in 30 characters.";
    static constexpr const char* tooManyParametersText = "A protocol can have at most 128 parameter definitions.";
    static constexpr const char* nonCustomText = "Not able to save non-custom protocol.";
    static constexpr const char* replaceRefusedText = "Not able to replace old protocol ID :";
    static constexpr const char* savedText = "Protocol saved successfully.";
    static constexpr const char* saveErrorText = "Error saving custom XML file";

    ZConsole3rdPartyProtocolDetailScreen();
    ~ZConsole3rdPartyProtocolDetailScreen() override;

    /** Loads a copy of the definition into an empty screen (call ZclearProtocolDefinition first);
        a system protocol's copy becomes a custom one with the next free custom id, which is taken
        for good only when the copy is saved. `makeUniqueName` names the protocol after its NAME,
        or "NewProtocol", made unique among the library's protocols. */
    void ZsetProtocolDefinition(const ZGenericProtocolDefinition* definition, bool editable, bool makeUniqueName);
    /** The same for a definition the screen takes over and edits itself (a new protocol). */
    void ZsetProtocolDefinition(std::unique_ptr<ZGenericProtocolDefinition> definition, bool editable,
                                bool makeUniqueName);
    /** Deletes the working definition and every row; the fixed fields keep their texts. */
    void ZclearProtocolDefinition();

    //==============================================================================
    void ZbuilderComponentSizeChanged() override { zupdateLayout(); }
    void ZbuilderParameterKeyNameChanged() override;
    void ZbuilderParameterKeyDefaultChanged() override { zupdateDefaultParamID(); }
    void ZbuilderCheckSumFieldChanged() override {}

    void paint(juce::Graphics& g) override;
    void resized() override {}

    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override { zcommitTextField(editor); }
    void textEditorFocusLost(juce::TextEditor& editor) override { zcommitTextField(editor); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { zupdateFieldsFromDefinition(); }

    /** Stores the fixed field's text by its rules, or warns and keeps the stored value; the
        fields show the stored values afterwards either way. */
    void zcommitTextField(juce::TextEditor& editor);

    /** Renumbers the protocol's keys, device parameters, tables and messages from their row order,
        puts a copy into the protocol library and rewrites the user's custom protocol file; the
        outcome is shown to the user. True when the library holds the copy and the file was
        written. The screen keeps its working definition either way. */
    bool ZsaveProtocolDefinition();

    /** The ID of the first message row that the program sends; 0 when none does. */
    int zgetFirstOutgoingMessageID() const;

    //==============================================================================
    void zupdateDefaultParamID();
    void zupdateFieldsFromDefinition();
    void zupdateEditability();
    void zupdateLayout();
    void zrefreshAllKeyParameterChoices();
    void zrefreshAllDeviceParameterChoices();
    void zrefreshAllLookupTableChoices();
    void zrefreshPollingMessageChoices();

    //==============================================================================
    ZGenericProtocolDefinition* ZgetWorkingDefinition() const noexcept { return working.get(); }
    /** The library's protocol the working copy was made from, looked up again by its id when the
        library has changed since the load; null when it is gone, and for a protocol the screen
        was handed (a new one, which the library does not hold). */
    const ZGenericProtocolDefinition* ZgetSourceDefinition();
    bool ZisEditable() const noexcept { return editable; }
    const ZDSPGenericParameterID& ZgetTestParameterID() const noexcept { return testParameterID; }
    Section ZgetSection(SectionIndex index) const noexcept { return sections[(size_t) index]; }

    int ZgetHighestKeyID() const noexcept { return key.highestID; }
    int ZgetHighestDeviceID() const noexcept { return device.highestID; }
    int ZgetHighestTableID() const noexcept { return highestTableID; }
    int ZgetHighestMessageID() const noexcept { return highestMessageID; }
    const std::vector<int>& ZgetKeyIDs() const noexcept { return key.ids; }
    const std::vector<int>& ZgetDeviceIDs() const noexcept { return device.ids; }
    const std::vector<int>& ZgetTableIDs() const noexcept { return tableIDs; }
    const std::vector<int>& ZgetMessageIDs() const noexcept { return messageIDs; }

    int ZgetNumKeyRows() const noexcept { return (int) key.widgets.size(); }
    ZGUIBuilderParameterKey& ZgetKeyRow(int i) const { return *key.widgets[(size_t) i]; }
    int ZgetNumDeviceRows() const noexcept { return (int) device.widgets.size(); }
    ZGUIBuilderParameterKey& ZgetDeviceRow(int i) const { return *device.widgets[(size_t) i]; }
    int ZgetNumTableRows() const noexcept { return (int) tableWidgets.size(); }
    ZGUIBuilderStringLookupTable& ZgetTableRow(int i) const { return *tableWidgets[(size_t) i]; }
    int ZgetNumMessageRows() const noexcept { return (int) messageWidgets.size(); }
    ZGUIBuilderMessage& ZgetMessageRow(int i) const { return *messageWidgets[(size_t) i]; }
    int ZgetNumPollingRows(PollingList list) const noexcept { return (int) polling[(size_t) list].widgets.size(); }
    ZGUIBuilderMessagePolling& ZgetPollingRow(PollingList list, int i) const
    {
        return *polling[(size_t) list].widgets[(size_t) i];
    }

    /** Every delete and copy button of the rows, in section order. */
    std::vector<juce::TextButton*> ZgetRowButtons() const;
    /** The seven add buttons: key, device, table, message, TCP start, TCP periodic, UDP periodic. */
    std::array<juce::TextButton*, 7> ZgetAddButtons();

    juce::Label& ZgetTitleLabel() noexcept { return labels[0]; }
    ZTextEditor& ZgetNameEditor() noexcept { return nameEditor; }
    ZTextEditor& ZgetDescriptionEditor() noexcept { return descriptionEditor; }
    ZTextEditor& ZgetManufacturerEditor() noexcept { return manufacturerEditor; }
    ZTextEditor& ZgetIDEditor() noexcept { return idEditor; }
    juce::ComboBox& ZgetTransportBox() noexcept { return transportBox; }
    ZTextEditor& ZgetRemotePortEditor() noexcept { return remotePortEditor; }
    ZTextEditor& ZgetLocalPortEditor() noexcept { return localPortEditor; }
    juce::ToggleButton& ZgetUDPServerToggle() noexcept { return udpServerToggle; }
    ZTextEditor& ZgetUDPServerPortEditor() noexcept { return udpServerPortEditor; }
    juce::ToggleButton& ZgetKeepAliveToggle() noexcept { return keepAliveToggle; }
    juce::ComboBox& ZgetFramingBox() noexcept { return framingBox; }
    ZTextEditor& ZgetStartBytesEditor() noexcept { return startBytesEditor; }
    ZTextEditor& ZgetStopBytesEditor() noexcept { return stopBytesEditor; }
    ZTextEditor& ZgetMessageLengthEditor() noexcept { return messageLengthEditor; }
    /** The fixed fields that follow the editable flag, in screen order. */
    std::vector<juce::Component*> ZgetEditableFields();

private:
    /** The key or the device parameter section. */
    struct ParameterSection
    {
        juce::TextButton addButton;
        std::vector<std::unique_ptr<ZGUIBuilderParameterKey>> widgets;
        std::vector<std::unique_ptr<juce::TextButton>> deleteButtons;
        int highestID = -1;
        std::vector<int> ids;
    };

    struct PollingSection
    {
        juce::TextButton addButton;
        std::vector<std::unique_ptr<ZGUIBuilderMessagePolling>> widgets;
        std::vector<std::unique_ptr<juce::TextButton>> deleteButtons;
    };

    int ZgetNumBuilderMessages() const override;
    int ZgetBuilderMessageID(int position) const override;
    const ZGenericMessageDescription* ZgetBuilderMessageDescription(int position) const override;

    void load(bool makeUniqueName);
    void clearRows();
    void appendParameterRow(ParameterSection& section, ZGenericParamIDDefinition* definition);
    void appendTableRow(ZGenericStringToValueTable* table);
    void appendMessageRow(ZGenericMessageDescription* message);
    void appendPollingRow(PollingList list, ZGenericOutMessage* entry);

    void commitPort(juce::TextEditor& editor);
    void chooseFraming(int item);
    void addParameter(ParameterSection& section);
    void addPollingEntry(PollingList list);
    /** Adds a message with the next id: a new one, or a copy of the source. */
    void addMessage(const ZGenericMessageDescription* source);
    /** Handles a click on a row's delete or copy button; false for a button of no row. */
    bool rowButtonClicked(juce::Button* button);
    void deleteParameterRow(ParameterSection& section, size_t index);
    void deleteTableRow(size_t index);
    void deleteMessageRow(size_t index);
    void deletePollingRow(PollingList list, size_t index);

    /** Numbers the section's definitions from 0 in list order; the map from old to new ids. */
    std::map<int, int> renumberParameters(ParameterSection& section,
                                          const ZGenericProtocolDescription::Definitions& definitions);
    void clearDanglingParameterNumbers(const std::map<int, int>& newIDs, bool deviceKeys);
    void zrenumberKeyParamIDs();
    void zrenumberDeviceParamIDs();
    void zrenumberStringTables();
    void zrenumberMessages();
    /** Shows the renumbered ids in every row and refills the choices that name them. */
    void showRenumberedRows();
    std::unique_ptr<juce::TextButton> makeRowButton(const juce::String& text, bool pink);
    void layoutParameterSection(ParameterSection& section, const Section& place, int captionIndex);
    void layoutPollingSection(PollingList list, const Section& place, bool shown, int captionIndex);
    void placeCaption(int index, juce::Rectangle<int> bounds, bool shown = true);

    const ZGenericProtocolDefinition* source = nullptr;
    int sourceID = 0;
    juce::uint64 sourceRevision = 0;
    std::unique_ptr<ZGenericProtocolDefinition> working;
    ZDSPGenericParameterID testParameterID;
    bool editable = false;

    /** The title, then the captions by role (see the .cpp). */
    std::array<juce::Label, 30> labels;

    ZTextEditor nameEditor, descriptionEditor, manufacturerEditor, idEditor;
    juce::ComboBox transportBox;
    ZTextEditor remotePortEditor, localPortEditor;
    juce::ToggleButton udpServerToggle;
    ZTextEditor udpServerPortEditor;
    juce::ToggleButton keepAliveToggle;
    juce::ComboBox framingBox;
    ZTextEditor startBytesEditor, stopBytesEditor, messageLengthEditor;

    ParameterSection key, device;

    juce::TextButton addTableButton;
    std::vector<std::unique_ptr<ZGUIBuilderStringLookupTable>> tableWidgets;
    std::vector<std::unique_ptr<juce::TextButton>> tableDeleteButtons;
    int highestTableID = 0;
    std::vector<int> tableIDs;

    juce::TextButton addMessageButton;
    std::vector<std::unique_ptr<ZGUIBuilderMessage>> messageWidgets;
    std::vector<std::unique_ptr<juce::TextButton>> messageCopyButtons, messageDeleteButtons;
    int highestMessageID = 0;
    std::vector<int> messageIDs;

    std::array<PollingSection, numPollingLists> polling;

    std::array<Section, numSections> sections {};
    bool layingOut = false;
    // A warning shown from a commit takes the focus from the field, which would commit it again
    // while the box is up.
    bool committing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyProtocolDetailScreen)
};
