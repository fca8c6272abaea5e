#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolDetailScreen.h"

#include "app/ZAlerts.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessage.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessagePolling.h"
#include "dialogs/protocolbuilder/ZGUIBuilderParameterKey.h"
#include "dialogs/protocolbuilder/ZGUIBuilderStringLookupTable.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "gui/ZLookAndFeel.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"
#include "thirdparty/protocol/ZGenericMessageDescription.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "thirdparty/protocol/ZGenericValueText.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace
{
// Where each caption sits in the label array; the title is label 0.
enum Caption
{
    titleLabel = 0,
    nameCaption,
    descriptionCaption,
    manufacturerCaption,
    idCaption,
    transportCaption,
    remotePortCaption,
    localPortCaption,
    udpServerCaption,
    udpServerPortCaption,
    keepAliveCaption,
    framingCaption,
    startBytesCaption,
    stopBytesCaption,
    messageLengthCaption,
    keyColumnCaptions,
    deviceColumnCaptions = keyColumnCaptions + 3,
    pollingColumnCaptions = deviceColumnCaptions + 3
};

const char* const captionTexts[] = { "Protocol Definition",
                                     "Protocol Name",
                                     "Description",
                                     "Manufacturer",
                                     "Protocol ID",
                                     "Transport",
                                     "Remote Port",
                                     "Local Port",
                                     "UDP Server",
                                     "Server Port",
                                     "Keep TCP Connection",
                                     "Packet Framing",
                                     "Start Bytes",
                                     "Stop Bytes",
                                     "Message Length",
                                     "Key Parameter Name",
                                     "Data Type",
                                     "Default Value",
                                     "Device Parameter Name",
                                     "Data Type",
                                     "Default Value",
                                     "Startup Message",
                                     "Start Offset",
                                     "Send Gap",
                                     "Periodic Message",
                                     "Period",
                                     "Send Gap",
                                     "Periodic Message",
                                     "Period",
                                     "Send Gap" };
static_assert(std::size(captionTexts) == 30);

constexpr int transportTCP = 0, transportUDP = 1;
constexpr int rowStep = 25;

const juce::Colour sectionTextGrey(0xFF808080), sectionFrameGrey(0xFFDDDDDD);

const char* const keySectionText =
    "Parameter definition to uniquely identify each individual UI control object. Protocol "
    "layer will use this unique identity to pass value to and from UI.";
const char* const deviceSectionText = "Parameter definition for each individual device. These device based parameters "
                                      "will be entered at device level and pass to all objects of this device.";
const char* const tableSectionText = "String to Integer lookup table Definition - will convert the UI control object "
                                     "value to a string representation, and vice versa";
const char* const messageSectionText =
    "Protocol Message Definition - Protocol consists of outgoing and incoming messages "
    "that can be associated with UI ob jects.";
const char* const tcpStartSectionText = "TCP Startup Message Definition - message that will be sent when a new TCP "
                                        "connection is created to connect to remote device.";
const char* const tcpPeriodicSectionText =
    "TCP Periodic Message Definition - message that will be sent periodically to "
    "remote device as long as the TCP connection is still connected";
const char* const udpPeriodicSectionText =
    "UDP Periodic Message Definition - message that will be sent periodically to remote device";

juce::String numberText(int value)
{
    return juce::String(value);
}
} // namespace

ZConsole3rdPartyProtocolDetailScreen::ZConsole3rdPartyProtocolDetailScreen()
{
    const auto heights = ZgetStandardFontHeights();
    for (size_t i = 0; i < labels.size(); ++i)
    {
        labels[i].setText(captionTexts[i], juce::dontSendNotification);
        ZBuilderLook::ZstyleLabel(labels[i], i == titleLabel ? heights.h18 : heights.h15,
                                  i == titleLabel ? juce::Justification::centred : juce::Justification::centredLeft);
        addAndMakeVisible(labels[i]);
    }
    labels[titleLabel].setFont(juce::Font(heights.h18, juce::Font::bold));

    for (auto* editor :
         { &nameEditor, &descriptionEditor, &manufacturerEditor, &idEditor, &remotePortEditor, &localPortEditor,
           &udpServerPortEditor, &startBytesEditor, &stopBytesEditor, &messageLengthEditor })
    {
        ZBuilderLook::ZstyleTextEditor(*editor);
        editor->addListener(this);
        addAndMakeVisible(*editor);
    }
    idEditor.setReadOnly(true);
    ZBuilderLook::ZsetEditorEnabled(idEditor, false);
    for (auto* portEditor : { &remotePortEditor, &localPortEditor, &udpServerPortEditor, &messageLengthEditor })
        portEditor->setInputRestrictions(10, "0123456789");
    for (auto* bytesEditor : { &startBytesEditor, &stopBytesEditor })
        bytesEditor->setInputRestrictions(0, "0123456789abcdefABCDEFxX ");

    transportBox.addItem("TCP", transportTCP + 1);
    transportBox.addItem("UDP", transportUDP + 1);
    framingBox.addItem("No Framing", 1);
    framingBox.addItem("Start and Stop Bytes", 2);
    framingBox.addItem("Stop Bytes", 3);
    framingBox.addItem("Fixed Length", 4);
    framingBox.addItem("Message Defined", 5);
    for (auto* box : { &transportBox, &framingBox })
    {
        ZBuilderLook::ZstyleComboBox(*box, juce::Justification::centredLeft);
        box->addListener(this);
        addAndMakeVisible(*box);
    }

    udpServerToggle.setButtonText("Enable");
    keepAliveToggle.setButtonText("Keep Alive");
    for (auto* toggle : { &udpServerToggle, &keepAliveToggle })
    {
        toggle->addListener(this);
        addAndMakeVisible(*toggle);
    }

    key.addButton.setButtonText("Add");
    device.addButton.setButtonText("Add");
    addTableButton.setButtonText("Add New Lookup Table");
    addMessageButton.setButtonText("Add Message");
    polling[tcpStartList].addButton.setButtonText("Add TCP Startup Message");
    polling[tcpPeriodicList].addButton.setButtonText("Add TCP Periodic Message");
    polling[udpPeriodicList].addButton.setButtonText("Add UDP Periodic Message");
    for (auto* button : ZgetAddButtons())
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }

    setSize(minimumWidth, 300);
}

ZConsole3rdPartyProtocolDetailScreen::~ZConsole3rdPartyProtocolDetailScreen()
{
    // The rows point into the working definition's records: they go first.
    clearRows();
    working.reset();
}

std::array<juce::TextButton*, 7> ZConsole3rdPartyProtocolDetailScreen::ZgetAddButtons()
{
    return { &key.addButton,
             &device.addButton,
             &addTableButton,
             &addMessageButton,
             &polling[tcpStartList].addButton,
             &polling[tcpPeriodicList].addButton,
             &polling[udpPeriodicList].addButton };
}

std::vector<juce::Component*> ZConsole3rdPartyProtocolDetailScreen::ZgetEditableFields()
{
    return { &nameEditor,       &descriptionEditor, &manufacturerEditor,  &transportBox,    &remotePortEditor,
             &localPortEditor,  &udpServerToggle,   &udpServerPortEditor, &keepAliveToggle, &framingBox,
             &startBytesEditor, &stopBytesEditor,   &messageLengthEditor };
}

std::vector<juce::TextButton*> ZConsole3rdPartyProtocolDetailScreen::ZgetRowButtons() const
{
    std::vector<juce::TextButton*> buttons;
    const auto append = [&buttons](const std::vector<std::unique_ptr<juce::TextButton>>& list)
    {
        for (const auto& button : list)
            buttons.push_back(button.get());
    };
    append(key.deleteButtons);
    append(device.deleteButtons);
    append(tableDeleteButtons);
    append(messageCopyButtons);
    append(messageDeleteButtons);
    for (const auto& section : polling)
        append(section.deleteButtons);
    return buttons;
}

//==============================================================================
void ZConsole3rdPartyProtocolDetailScreen::ZsetProtocolDefinition(const ZGenericProtocolDefinition* definition,
                                                                  bool isEditable, bool makeUniqueName)
{
    ZASSERT_MESSAGE_THREAD();
    clearRows();
    working.reset();
    source = definition;
    if (definition == nullptr)
        return;
    sourceID = definition->ZgetID();
    sourceRevision = ZGenericProtocolDefinitionLibrary::ZgetRevision();

    working = std::make_unique<ZGenericProtocolDefinition>();
    definition->ZcopyDefinition(working.get());
    // A system protocol that is only looked at keeps its own id; one to be edited becomes a new
    // custom protocol. Its id is only proposed here: the highest id rises when the copy is saved,
    // so a copy given up leaves the numbering as it was.
    if (! working->ZisCustom() && isEditable)
    {
        working->ZsetCustom(true);
        working->ZsetID((int) (ZGenericProtocolDefinition::ZgetHighestCustomProtocolID() + 1));
    }
    editable = isEditable;
    load(makeUniqueName);
}

void ZConsole3rdPartyProtocolDetailScreen::ZsetProtocolDefinition(
    std::unique_ptr<ZGenericProtocolDefinition> definition, bool isEditable, bool makeUniqueName)
{
    ZASSERT_MESSAGE_THREAD();
    clearRows();
    working = std::move(definition);
    source = nullptr;
    if (working == nullptr)
        return;
    editable = isEditable;
    load(makeUniqueName);
}

void ZConsole3rdPartyProtocolDetailScreen::load(bool makeUniqueName)
{
    if (makeUniqueName)
    {
        const auto& library = ZDefinitionLibraryManager::Zget().ZgetGenericProtocolLibrary();
        auto name = working->ZgetName().isEmpty() ? juce::String(newProtocolName) : working->ZgetName();
        // One step of the rule may land on another taken name: step on until one is free.
        do
            name = library.ZmakeUniqueProtocolName(name);
        while (library.ZisProtocolNameUsed(name));
        working->ZsetName(name);
        working->ZsetDescription(name);
    }

    auto& description = working->ZgetDescription();

    for (auto* section : { &key, &device })
    {
        section->ids.clear();
        section->highestID = -1;
    }
    for (const auto& definition : description.ZgetKeyParamDefinitions())
        appendParameterRow(key, definition.get());
    for (const auto& definition : description.ZgetDeviceParamDefinitions())
        appendParameterRow(device, definition.get());

    tableIDs.clear();
    highestTableID = 0;
    for (const auto& [tableID, table] : description.ZgetStringTables())
        appendTableRow(table.get());

    messageIDs.clear();
    highestMessageID = 0;
    for (const auto& [messageID, message] : description.ZgetMessages())
        appendMessageRow(message.get());

    const ZGenericProtocolDescription::OutMessages* lists[] = { &description.ZgetTCPStartMessages(),
                                                                &description.ZgetTCPPeriodicMessages(),
                                                                &description.ZgetUDPPeriodicMessages() };
    for (size_t list = 0; list < numPollingLists; ++list)
        for (const auto& entry : *lists[list])
            appendPollingRow((PollingList) list, entry.get());

    zupdateDefaultParamID();
    zupdateFieldsFromDefinition();
    zupdateLayout();
    zupdateEditability();
}

void ZConsole3rdPartyProtocolDetailScreen::appendParameterRow(ParameterSection& section,
                                                              ZGenericParamIDDefinition* definition)
{
    auto widget = std::make_unique<ZGUIBuilderParameterKey>(definition, editable);
    widget->ZaddListener(this);
    addAndMakeVisible(*widget);
    section.widgets.push_back(std::move(widget));
    section.highestID = std::max(section.highestID, definition->ZgetID());
    section.ids.push_back(definition->ZgetID());
    if (editable)
        section.deleteButtons.push_back(makeRowButton("Delete", true));
}

void ZConsole3rdPartyProtocolDetailScreen::appendTableRow(ZGenericStringToValueTable* table)
{
    auto widget = std::make_unique<ZGUIBuilderStringLookupTable>(table);
    widget->ZaddListener(this);
    addAndMakeVisible(*widget);
    tableWidgets.push_back(std::move(widget));
    highestTableID = std::max(highestTableID, table->ZgetTableID());
    tableIDs.push_back(table->ZgetTableID());
    if (editable)
        tableDeleteButtons.push_back(makeRowButton("Delete Table", true));
}

void ZConsole3rdPartyProtocolDetailScreen::appendMessageRow(ZGenericMessageDescription* message)
{
    auto& description = working->ZgetDescription();
    auto widget = std::make_unique<ZGUIBuilderMessage>(message, &testParameterID, &key.ids,
                                                       &description.ZgetKeyParamDefinitions(), &device.ids,
                                                       &description.ZgetDeviceParamDefinitions(), &tableIDs, editable);
    widget->ZaddListener(this);
    addAndMakeVisible(*widget);
    messageWidgets.push_back(std::move(widget));
    highestMessageID = std::max(highestMessageID, message->ZgetID());
    messageIDs.push_back(message->ZgetID());
    if (editable)
    {
        messageCopyButtons.push_back(makeRowButton("Copy Message", false));
        messageDeleteButtons.push_back(makeRowButton("Delete Message", true));
    }
}

void ZConsole3rdPartyProtocolDetailScreen::appendPollingRow(PollingList list, ZGenericOutMessage* entry)
{
    const int kind =
        list == tcpStartList ? ZGUIBuilderMessagePolling::startKind : ZGUIBuilderMessagePolling::periodicKind;
    const ZGUIBuilderMessageList* messageList = this;
    auto widget = std::make_unique<ZGUIBuilderMessagePolling>(entry, kind, messageList, editable);
    widget->ZaddListener(this);
    addAndMakeVisible(*widget);
    polling[(size_t) list].widgets.push_back(std::move(widget));
    if (editable)
        polling[(size_t) list].deleteButtons.push_back(makeRowButton("Delete", true));
}

std::unique_ptr<juce::TextButton> ZConsole3rdPartyProtocolDetailScreen::makeRowButton(const juce::String& text,
                                                                                      bool pink)
{
    auto button = std::make_unique<juce::TextButton>(text);
    if (pink)
        button->setColour(juce::TextButton::buttonColourId, juce::Colour(deleteColour));
    button->addListener(this);
    addAndMakeVisible(*button);
    return button;
}

const ZGenericProtocolDefinition* ZConsole3rdPartyProtocolDetailScreen::ZgetSourceDefinition()
{
    if (source != nullptr && sourceRevision != ZGenericProtocolDefinitionLibrary::ZgetRevision())
    {
        // The library took protocols out or put others in: the pointer may lead to a protocol
        // that is about to go, so only what the library holds now under the id counts.
        const auto& library = ZDefinitionLibraryManager::Zget().ZgetGenericProtocolLibrary();
        source = dynamic_cast<const ZGenericProtocolDefinition*>(library.ZfindDefinition(sourceID));
        sourceRevision = ZGenericProtocolDefinitionLibrary::ZgetRevision();
    }
    return source;
}

void ZConsole3rdPartyProtocolDetailScreen::ZclearProtocolDefinition()
{
    ZASSERT_MESSAGE_THREAD();
    clearRows();
    working.reset();
    source = nullptr;
    editable = false;
}

void ZConsole3rdPartyProtocolDetailScreen::clearRows()
{
    // Polling rows read the message rows, and message rows the id lists: last section first.
    for (auto& section : polling)
    {
        section.widgets.clear();
        section.deleteButtons.clear();
    }
    messageWidgets.clear();
    messageCopyButtons.clear();
    messageDeleteButtons.clear();
    messageIDs.clear();
    tableWidgets.clear();
    tableDeleteButtons.clear();
    tableIDs.clear();
    for (auto* section : { &key, &device })
    {
        section->widgets.clear();
        section->deleteButtons.clear();
        section->ids.clear();
    }
}

//==============================================================================
int ZConsole3rdPartyProtocolDetailScreen::ZgetNumBuilderMessages() const
{
    return (int) std::min(messageWidgets.size(), messageIDs.size());
}

int ZConsole3rdPartyProtocolDetailScreen::ZgetBuilderMessageID(int position) const
{
    return messageIDs[(size_t) position];
}

const ZGenericMessageDescription*
ZConsole3rdPartyProtocolDetailScreen::ZgetBuilderMessageDescription(int position) const
{
    return messageWidgets[(size_t) position]->ZgetMessageDescription();
}

//==============================================================================
void ZConsole3rdPartyProtocolDetailScreen::ZbuilderParameterKeyNameChanged()
{
    zrefreshAllKeyParameterChoices();
    zrefreshAllDeviceParameterChoices();
    zrefreshAllLookupTableChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::zupdateDefaultParamID()
{
    if (working == nullptr)
        return;
    const auto& description = working->ZgetDescription();
    description.ZbuildDefaultKeyParamID(&testParameterID);
    description.ZbuildDefaultDeviceKeyValues(&testParameterID.ZgetDeviceAttributes());
}

void ZConsole3rdPartyProtocolDetailScreen::zupdateFieldsFromDefinition()
{
    if (working == nullptr)
        return;
    const auto& description = working->ZgetDescription();
    nameEditor.setText(working->ZgetName(), false);
    descriptionEditor.setText(working->ZObjectDefinition::ZgetDescription(), false);
    manufacturerEditor.setText(working->ZgetManufacturer(), false);
    idEditor.setText(numberText(working->ZgetID()), false);
    transportBox.setSelectedId(description.ZgetTransport() + 1, juce::dontSendNotification);
    remotePortEditor.setText(numberText(description.ZgetRemotePort()), false);
    localPortEditor.setText(numberText(description.ZgetLocalUDPPort()), false);
    udpServerPortEditor.setText(numberText(description.ZgetUDPServerPort()), false);
    udpServerToggle.setToggleState(description.ZgetNeedUDPServer(), juce::dontSendNotification);
    keepAliveToggle.setToggleState(description.ZgetKeepTCPConnection(), juce::dontSendNotification);
    framingBox.setSelectedId(description.ZgetFrameType() + 1, juce::dontSendNotification);
    const auto& start = description.ZgetStartBytes();
    const auto& stop = description.ZgetStopBytes();
    startBytesEditor.setText(ZgetHexBytesText((int) start.getSize(), start.getData()), false);
    stopBytesEditor.setText(ZgetHexBytesText((int) stop.getSize(), stop.getData()), false);
    messageLengthEditor.setText(numberText(description.ZgetFixedLength()), false);
}

void ZConsole3rdPartyProtocolDetailScreen::zupdateEditability()
{
    for (auto* field : ZgetEditableFields())
    {
        if (auto* editor = dynamic_cast<juce::TextEditor*>(field))
            ZBuilderLook::ZsetEditorEnabled(*editor, editable);
        else if (auto* box = dynamic_cast<juce::ComboBox*>(field))
            ZBuilderLook::ZsetComboBoxEnabled(*box, editable);
        else
            field->setEnabled(editable);
    }
    ZBuilderLook::ZsetEditorEnabled(idEditor, false);
}

void ZConsole3rdPartyProtocolDetailScreen::zrefreshAllKeyParameterChoices()
{
    for (auto& widget : messageWidgets)
        widget->ZrefreshKeyParameterChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::zrefreshAllDeviceParameterChoices()
{
    for (auto& widget : messageWidgets)
        widget->ZrefreshDeviceParameterChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::zrefreshAllLookupTableChoices()
{
    for (auto& widget : messageWidgets)
        widget->ZrefreshLookupTableChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::zrefreshPollingMessageChoices()
{
    for (auto& section : polling)
        for (auto& widget : section.widgets)
            widget->ZfillMessageChoices();
}

//==============================================================================
void ZConsole3rdPartyProtocolDetailScreen::placeCaption(int index, juce::Rectangle<int> bounds, bool shown)
{
    labels[(size_t) index].setBounds(bounds);
    labels[(size_t) index].setVisible(shown);
}

void ZConsole3rdPartyProtocolDetailScreen::layoutParameterSection(ParameterSection& section, const Section& place,
                                                                  int captionIndex)
{
    section.addButton.setBounds(60, place.top + 5, 40, 20);
    section.addButton.setVisible(editable);
    placeCaption(captionIndex, { 120, place.top + 5, 200, 20 });
    placeCaption(captionIndex + 1, { 340, place.top + 5, 140, 20 });
    placeCaption(captionIndex + 2, { 500, place.top + 5, 200, 20 });
    int y = place.top + 30;
    for (size_t i = 0; i < section.widgets.size(); ++i, y += rowStep)
    {
        section.widgets[i]->setBounds(60, y, ZGUIBuilderParameterKey::rowWidth, ZGUIBuilderParameterKey::rowHeight);
        if (i < section.deleteButtons.size())
            section.deleteButtons[i]->setBounds(720, y, 60, 20);
    }
}

void ZConsole3rdPartyProtocolDetailScreen::layoutPollingSection(PollingList list, const Section& place, bool shown,
                                                                int captionIndex)
{
    auto& section = polling[(size_t) list];
    section.addButton.setBounds(60, place.top + 5, 200, 25);
    section.addButton.setVisible(shown && editable);
    // The rows of the other transport's lists stay in the protocol but are not shown: they take
    // no room, and rows left where they were would lie over the sections below.
    const bool hasRows = ! section.widgets.empty();
    placeCaption(captionIndex, { 60, place.top + 40, 120, 20 }, shown && hasRows);
    placeCaption(captionIndex + 1, { 200, place.top + 40, 100, 20 }, shown && hasRows);
    placeCaption(captionIndex + 2, { 320, place.top + 40, 150, 20 }, shown && hasRows);
    for (auto& widget : section.widgets)
        widget->setVisible(shown);
    for (auto& button : section.deleteButtons)
        button->setVisible(shown);
    if (! shown)
        return;

    auto& height = sections[(size_t) ((int) tcpStartSection + (int) list)].height;
    if (hasRows)
        height += 20;
    int y = place.top + 40 + (hasRows ? 20 : 0);
    for (size_t i = 0; i < section.widgets.size(); ++i)
    {
        auto& widget = *section.widgets[i];
        widget.setTopLeftPosition(60, y);
        widget.ZrefreshComponent();
        if (i < section.deleteButtons.size())
            section.deleteButtons[i]->setBounds(widget.getWidth() + 60, y, 100, 20);
        y += widget.getHeight() + 3;
        height += widget.getHeight() + 3;
    }
}

void ZConsole3rdPartyProtocolDetailScreen::zupdateLayout()
{
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard(layingOut, true);
    if (working == nullptr)
        return;
    const auto& description = working->ZgetDescription();
    const bool udp = description.ZgetTransport() == transportUDP;

    auto& identity = sections[identitySection];
    auto& transport = sections[transportSection];
    auto& framing = sections[framingSection];
    identity = { 40, 50 };
    transport = { identity.top + identity.height + 20, 50 };
    framing = { transport.top + transport.height + 20, 50 };

    placeCaption(nameCaption, { 40, 45, 300, 20 });
    nameEditor.setBounds(40, 65, 300, 20);
    placeCaption(descriptionCaption, { 360, 45, 300, 20 });
    descriptionEditor.setBounds(360, 65, 300, 20);
    placeCaption(manufacturerCaption, { 680, 45, 180, 20 });
    manufacturerEditor.setBounds(680, 65, 180, 20);
    placeCaption(idCaption, { 880, 45, 80, 20 });
    idEditor.setBounds(880, 65, 80, 20);

    const auto placePair = [this](int caption, juce::Component& control, int x, int top, int width, bool shown)
    {
        placeCaption(caption, { x, top + 5, width, 20 }, shown);
        control.setBounds(x, top + 25, width, 20);
        control.setVisible(shown);
    };
    placePair(transportCaption, transportBox, 60, transport.top, 120, true);
    placePair(remotePortCaption, remotePortEditor, 200, transport.top, 80, true);
    placePair(localPortCaption, localPortEditor, 300, transport.top, 80, udp);
    placePair(udpServerCaption, udpServerToggle, 400, transport.top, 80, udp);
    placePair(udpServerPortCaption, udpServerPortEditor, 500, transport.top, 80,
              udp && description.ZgetNeedUDPServer());
    placePair(keepAliveCaption, keepAliveToggle, 300, transport.top, 150, ! udp);

    const int frameType = description.ZgetFrameType();
    placePair(framingCaption, framingBox, 60, framing.top, 120, true);
    int x = 200;
    placePair(startBytesCaption, startBytesEditor, x, framing.top, 80, frameType == 1);
    if (frameType == 1)
        x += 100;
    placePair(stopBytesCaption, stopBytesEditor, x, framing.top, 80, frameType == 1 || frameType == 2);
    if (frameType == 1 || frameType == 2)
        x += 100;
    placePair(messageLengthCaption, messageLengthEditor, x, framing.top, 80, frameType == 3);

    auto& keys = sections[keySection];
    keys = { framing.top + framing.height + 40, (int) description.ZgetKeyParamDefinitions().size() * rowStep + 30 };
    layoutParameterSection(key, keys, keyColumnCaptions);
    auto& devices = sections[deviceSection];
    devices = { keys.top + keys.height + 20, (int) description.ZgetDeviceParamDefinitions().size() * rowStep + 30 };
    layoutParameterSection(device, devices, deviceColumnCaptions);

    int width = std::max(getWidth(), minimumWidth);

    auto& tables = sections[tableSection];
    tables = { devices.top + devices.height + 40, 40 };
    addTableButton.setBounds(60, tables.top + 5, 170, 25);
    addTableButton.setVisible(editable);
    int y = tables.top + 35;
    for (size_t i = 0; i < tableWidgets.size(); ++i)
    {
        auto& widget = *tableWidgets[i];
        widget.setTopLeftPosition(60, y);
        widget.ZupdateSize();
        if (i < tableDeleteButtons.size())
            tableDeleteButtons[i]->setBounds(widget.getWidth() + 70, y + 20, 100, 25);
        y += widget.getHeight() + 10;
        tables.height += widget.getHeight() + 10;
        width = std::max(width, widget.getWidth() + 160);
    }

    auto& messages = sections[messageSection];
    messages = { tables.top + tables.height + 40, 40 };
    addMessageButton.setBounds(60, messages.top + 5, 100, 25);
    addMessageButton.setVisible(editable);
    y = messages.top + 40;
    for (size_t i = 0; i < messageWidgets.size(); ++i)
    {
        auto& widget = *messageWidgets[i];
        widget.setTopLeftPosition(60, y);
        widget.ZrefreshComponent();
        const int w = widget.getWidth(), h = widget.getHeight();
        if (i < messageCopyButtons.size())
            messageCopyButtons[i]->setBounds(w - 160, y + 20, 100, 25);
        if (i < messageDeleteButtons.size())
            messageDeleteButtons[i]->setBounds(w - 50, y + 20, 100, 25);
        y += h + 10;
        messages.height += h + 10;
        width = std::max(width, w + 160);
    }

    auto& tcpStart = sections[tcpStartSection];
    auto& tcpPeriodic = sections[tcpPeriodicSection];
    auto& udpPeriodic = sections[udpPeriodicSection];
    if (udp)
    {
        tcpStart = { messages.top + messages.height, 0 };
        tcpPeriodic = { tcpStart.top, 0 };
        udpPeriodic = { tcpPeriodic.top + tcpPeriodic.height + 40, 40 };
    }
    else
    {
        tcpStart = { messages.top + messages.height + 40, 40 };
        layoutPollingSection(tcpStartList, tcpStart, true, pollingColumnCaptions);
        tcpPeriodic = { tcpStart.top + tcpStart.height + 40, 40 };
    }
    if (udp)
        layoutPollingSection(tcpStartList, tcpStart, false, pollingColumnCaptions);
    layoutPollingSection(tcpPeriodicList, tcpPeriodic, ! udp, pollingColumnCaptions + 3);
    if (! udp)
        udpPeriodic = { tcpPeriodic.top + tcpPeriodic.height, 0 };
    layoutPollingSection(udpPeriodicList, udpPeriodic, udp, pollingColumnCaptions + 6);

    for (const auto& section : polling)
        for (const auto& widget : section.widgets)
            if (widget->isVisible())
                width = std::max(width, widget->getWidth() + 160);

    labels[titleLabel].setBounds(0, 5, width, 30);
    setSize(width, udpPeriodic.top + udpPeriodic.height + 20);
    repaint();
}

//==============================================================================
void ZConsole3rdPartyProtocolDetailScreen::paint(juce::Graphics& g)
{
    const int width = getWidth();
    const auto outline = [&g](juce::Colour colour, int x, int y, int w, int h)
    {
        g.setColour(colour);
        g.drawRoundedRectangle(juce::Rectangle<int>(x, y, w, h).toFloat(), 5.0f, 1.0f);
    };
    const auto& identity = sections[identitySection];
    const auto& transport = sections[transportSection];
    const auto& framing = sections[framingSection];
    const auto& keys = sections[keySection];
    const auto& devices = sections[deviceSection];
    const auto& tables = sections[tableSection];

    outline(juce::Colour(0xFF000000), 30, identity.top, width - 60,
            identity.height + transport.height + framing.height + 50);
    outline(juce::Colour(0xFFFF0000), 30, keys.top - 20, width - 60, keys.height + devices.height + 50);
    outline(juce::Colour(0xFF0000FF), 30, tables.top - 20, width - 60, tables.height + 30);

    const bool udp = working != nullptr && working->ZgetDescription().ZgetTransport() == transportUDP;
    std::vector<std::pair<SectionIndex, const char*>> framed = { { transportSection, "Network Transport" },
                                                                 { framingSection, "Network Packet Framing" },
                                                                 { keySection, keySectionText },
                                                                 { deviceSection, deviceSectionText },
                                                                 { tableSection, tableSectionText },
                                                                 { messageSection, messageSectionText } };
    if (! udp)
    {
        if (sections[tcpStartSection].height > 0)
            framed.emplace_back(tcpStartSection, tcpStartSectionText);
        if (sections[tcpPeriodicSection].height > 0)
            framed.emplace_back(tcpPeriodicSection, tcpPeriodicSectionText);
    }
    else if (sections[udpPeriodicSection].height > 0)
        framed.emplace_back(udpPeriodicSection, udpPeriodicSectionText);

    for (const auto& [index, text] : framed)
        outline(sectionFrameGrey, 50, sections[(size_t) index].top, width - 100, sections[(size_t) index].height);

    g.setColour(sectionTextGrey);
    g.setFont(juce::Font(ZgetStandardFontHeights().h15));
    for (const auto& [index, text] : framed)
    {
        const int least = index == tableSection || index == messageSection ? 800
            : index == transportSection || index == framingSection         ? 200
                                                                           : 700;
        // The long notes run to the frame's right edge when the screen has the room, rather
        // than ending in an ellipsis half-way across.
        const int textWidth = least == 200 ? least : std::max(least, width - 100);
        g.drawText(text, 50, sections[(size_t) index].top - 15, textWidth, 15, juce::Justification::centredLeft, true);
    }
}

//==============================================================================
void ZConsole3rdPartyProtocolDetailScreen::zcommitTextField(juce::TextEditor& editor)
{
    ZASSERT_MESSAGE_THREAD();
    if (working == nullptr || committing)
        return;
    const juce::ScopedValueSetter<bool> guard(committing, true);
    auto& description = working->ZgetDescription();
    const auto text = editor.getText();

    if (&editor == &nameEditor)
    {
        // The library may hold this very protocol under the name (an edit of a saved custom
        // protocol that is given its old name back): only another protocol's name is taken.
        if (text != working->ZgetName())
        {
            auto& manager = ZDefinitionLibraryManager::Zget();
            const auto* holder = manager.ZgetGenericProtocolLibrary().ZfindDefinitionByName(text);
            if (manager.ZhasGenericProtocol(text) && (holder == nullptr || holder->ZgetID() != working->ZgetID()))
                ZwarnOkCancel(duplicateNameText);
            else
                working->ZsetName(text);
        }
    }
    else if (&editor == &descriptionEditor)
        working->ZsetDescription(text);
    else if (&editor == &manufacturerEditor)
        working->ZsetManufacturer(text);
    else if (&editor == &remotePortEditor || &editor == &localPortEditor || &editor == &udpServerPortEditor)
        commitPort(editor);
    else if (&editor == &startBytesEditor || &editor == &stopBytesEditor)
    {
        juce::String problem;
        if (! ZGenericProtocolDescription::ZisHexByteText(text, problem))
            ZwarnOkCancel(problem);
        else if (! (&editor == &startBytesEditor ? description.ZparseHexByteText(text)
                                                 : description.ZsetStopBytes(ZparseByteListText(text))))
            ZwarnOkCancel(byteListTooLongText);
    }
    else if (&editor == &messageLengthEditor)
    {
        juce::int64 length = 0;
        if (ZparseInteger(text.toStdString(), length) && length > 0 && length <= std::numeric_limits<int>::max())
            description.ZsetFixedLength((int) length);
        else
            ZwarnOkCancel(messageLengthText);
    }
    zupdateFieldsFromDefinition();
}

void ZConsole3rdPartyProtocolDetailScreen::commitPort(juce::TextEditor& editor)
{
    auto& description = working->ZgetDescription();
    const int stored = &editor == &remotePortEditor ? description.ZgetRemotePort()
        : &editor == &localPortEditor               ? description.ZgetLocalUDPPort()
                                                    : description.ZgetUDPServerPort();
    // Read as 64 bits: more digits than an int holds must not wrap into a valid port.
    juce::int64 port = 0;
    ZparseInteger(editor.getText().toStdString(), port);
    if (port < 1 || port > 65535)
    {
        if (port != stored)
            ZwarnOkCancel(ZgetMessageText(invalidPortMessage));
        return;
    }
    if (&editor == &remotePortEditor)
        description.ZsetRemotePort((int) port);
    else if (&editor == &localPortEditor)
        description.ZsetLocalUDPPort((int) port);
    else
        description.ZsetUDPServerPort((int) port);
}

void ZConsole3rdPartyProtocolDetailScreen::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    if (working != nullptr)
    {
        auto& description = working->ZgetDescription();
        const int item = box->getSelectedId();
        if (box == &transportBox && item == transportTCP + 1)
        {
            description.ZsetTransport(transportTCP);
            description.ZsetLocalUDPPort(0);
            description.ZsetUDPServerPort(0);
            description.ZsetNeedUDPServer(false);
        }
        else if (box == &transportBox && item == transportUDP + 1)
        {
            description.ZsetTransport(transportUDP);
            description.ZsetKeepTCPConnection(false);
        }
        else if (box == &framingBox)
            chooseFraming(item);
        zupdateFieldsFromDefinition();
    }
    zupdateLayout();
}

void ZConsole3rdPartyProtocolDetailScreen::chooseFraming(int item)
{
    if (item < 1 || item > 5)
        return;
    auto& description = working->ZgetDescription();
    const int frameType = item - 1;
    // What each framing keeps: start and stop bytes (1), stop bytes only (2), a fixed length (3).
    const bool keepsStart = frameType == 1;
    const bool keepsStop = frameType == 1 || frameType == 2;
    const bool keepsLength = frameType == 3;
    description.ZsetFrameType(frameType);
    if (! keepsStart)
        description.ZsetStartBytes({});
    if (! keepsStop)
        description.ZsetStopBytes({});
    if (! keepsLength)
        description.ZsetFixedLength(0);
    description.ZsetLengthSize(0);
    description.ZsetLengthStart(-1);
}

//==============================================================================
void ZConsole3rdPartyProtocolDetailScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (working != nullptr)
    {
        auto& description = working->ZgetDescription();
        if (button == &udpServerToggle)
            description.ZsetNeedUDPServer(udpServerToggle.getToggleState());
        else if (button == &keepAliveToggle)
            description.ZsetKeepTCPConnection(keepAliveToggle.getToggleState());
        else if (button == &key.addButton)
            addParameter(key);
        else if (button == &device.addButton)
            addParameter(device);
        else if (button == &addTableButton)
        {
            auto table = std::make_unique<ZGenericStringToValueTable>();
            table->ZsetTableID(highestTableID + 1);
            if (auto* added = description.ZaddStringTable(std::move(table)))
            {
                highestTableID = added->ZgetTableID();
                appendTableRow(added);
                zrefreshAllLookupTableChoices();
            }
        }
        else if (button == &addMessageButton)
            addMessage(nullptr);
        else if (button == &polling[tcpStartList].addButton)
            addPollingEntry(tcpStartList);
        else if (button == &polling[tcpPeriodicList].addButton)
            addPollingEntry(tcpPeriodicList);
        else if (button == &polling[udpPeriodicList].addButton)
            addPollingEntry(udpPeriodicList);
        else
            rowButtonClicked(button);
    }
    zupdateLayout();
}

void ZConsole3rdPartyProtocolDetailScreen::addParameter(ParameterSection& section)
{
    auto& description = working->ZgetDescription();
    const bool isKey = &section == &key;
    const auto& list = isKey ? description.ZgetKeyParamDefinitions() : description.ZgetDeviceParamDefinitions();
    if ((int) list.size() >= maximumParameterDefinitions)
    {
        ZwarnOkCancel(tooManyParametersText);
        return;
    }
    auto definition = std::make_unique<ZGenericParamIDDefinition>();
    definition->ZsetID(section.highestID + 1);
    definition->ZsetName("Parameter " + juce::String(section.highestID + 2));
    definition->ZsetType(Z_STRING);
    definition->ZsetDefaultValue("0");
    auto* added = isKey ? description.ZaddKeyParamDefinition(std::move(definition))
                        : description.ZaddDeviceParamDefinition(std::move(definition));
    appendParameterRow(section, added);
    zupdateDefaultParamID();
    if (isKey)
        zrefreshAllKeyParameterChoices();
    else
        zrefreshAllDeviceParameterChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::addMessage(const ZGenericMessageDescription* source)
{
    auto message = std::make_unique<ZGenericMessageDescription>();
    const int id = highestMessageID + 1;
    if (source != nullptr)
    {
        source->ZcopyMessage(message.get());
        message->ZsetName(source->ZgetName() + " (copy)");
        message->ZsetDescription(source->ZgetDescription() + " (copy)");
    }
    else
    {
        message->ZsetName("New Message " + juce::String(id));
        message->ZsetDescription("New Description " + juce::String(id));
    }
    message->ZsetID(id);
    auto* added = working->ZgetDescription().ZaddMessage(std::move(message));
    if (added == nullptr)
        return;
    highestMessageID = id;
    appendMessageRow(added);
    zrefreshPollingMessageChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::addPollingEntry(PollingList list)
{
    auto& description = working->ZgetDescription();
    auto entry = std::make_unique<ZGenericOutMessage>();
    entry->ZsetMessageID(zgetFirstOutgoingMessageID());
    entry->ZsetSendGap(50);
    if (list == tcpStartList)
        entry->ZsetStartOffset(0);
    else
        entry->ZsetPeriod(1000);
    auto* added = list == tcpStartList ? description.ZaddTCPStartMessage(std::move(entry))
        : list == tcpPeriodicList      ? description.ZaddTCPPeriodicMessage(std::move(entry))
                                       : description.ZaddUDPPeriodicMessage(std::move(entry));
    appendPollingRow(list, added);
}

int ZConsole3rdPartyProtocolDetailScreen::zgetFirstOutgoingMessageID() const
{
    for (size_t i = 0; i < messageWidgets.size() && i < messageIDs.size(); ++i)
        if (const auto* message = messageWidgets[i]->ZgetMessageDescription();
            message != nullptr && message->ZgetDirection() == 0)
            return messageIDs[i];
    return 0;
}

bool ZConsole3rdPartyProtocolDetailScreen::rowButtonClicked(juce::Button* button)
{
    const auto indexIn = [button](const std::vector<std::unique_ptr<juce::TextButton>>& buttons) -> int
    {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].get() == button)
                return (int) i;
        return -1;
    };
    for (auto* section : { &key, &device })
        if (const int i = indexIn(section->deleteButtons); i >= 0 && i < (int) section->widgets.size())
        {
            deleteParameterRow(*section, (size_t) i);
            return true;
        }
    if (const int i = indexIn(tableDeleteButtons); i >= 0 && i < (int) tableWidgets.size())
    {
        deleteTableRow((size_t) i);
        return true;
    }
    if (const int i = indexIn(messageCopyButtons); i >= 0 && i < (int) messageWidgets.size())
    {
        addMessage(messageWidgets[(size_t) i]->ZgetMessageDescription());
        return true;
    }
    if (const int i = indexIn(messageDeleteButtons); i >= 0 && i < (int) messageWidgets.size())
    {
        deleteMessageRow((size_t) i);
        return true;
    }
    for (size_t list = 0; list < numPollingLists; ++list)
        if (const int i = indexIn(polling[list].deleteButtons); i >= 0 && i < (int) polling[list].widgets.size())
        {
            deletePollingRow((PollingList) list, (size_t) i);
            return true;
        }
    return false;
}

void ZConsole3rdPartyProtocolDetailScreen::deleteParameterRow(ParameterSection& section, size_t index)
{
    auto& description = working->ZgetDescription();
    const bool isKey = &section == &key;
    // The row goes before the definition it edits; the button goes last, it is the one clicked.
    section.widgets.erase(section.widgets.begin() + (std::ptrdiff_t) index);
    if (index < section.ids.size())
        section.ids.erase(section.ids.begin() + (std::ptrdiff_t) index);
    if (isKey)
        description.ZremoveKeyParamDefinition((int) index);
    else
        description.ZremoveDeviceParamDefinition((int) index);
    const auto button = std::move(section.deleteButtons[index]);
    section.deleteButtons.erase(section.deleteButtons.begin() + (std::ptrdiff_t) index);
    zupdateLayout();
    zupdateDefaultParamID();
    if (isKey)
        zrefreshAllKeyParameterChoices();
    else
        zrefreshAllDeviceParameterChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::deleteTableRow(size_t index)
{
    auto* table = tableWidgets[index]->ZgetTable();
    const int tableID = table != nullptr ? table->ZgetTableID() : -1;
    tableWidgets.erase(tableWidgets.begin() + (std::ptrdiff_t) index);
    if (index < tableIDs.size())
        tableIDs.erase(tableIDs.begin() + (std::ptrdiff_t) index);
    working->ZgetDescription().ZremoveStringTable(tableID);
    const auto button = std::move(tableDeleteButtons[index]);
    tableDeleteButtons.erase(tableDeleteButtons.begin() + (std::ptrdiff_t) index);
    zupdateLayout();
    zrefreshAllLookupTableChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::deleteMessageRow(size_t index)
{
    const int messageID = index < messageIDs.size() ? messageIDs[index] : 0;
    messageWidgets.erase(messageWidgets.begin() + (std::ptrdiff_t) index);
    if (index < messageIDs.size())
        messageIDs.erase(messageIDs.begin() + (std::ptrdiff_t) index);
    working->ZgetDescription().ZremoveMessage(messageID);
    if (index < messageCopyButtons.size())
        messageCopyButtons.erase(messageCopyButtons.begin() + (std::ptrdiff_t) index);
    const auto button = std::move(messageDeleteButtons[index]);
    messageDeleteButtons.erase(messageDeleteButtons.begin() + (std::ptrdiff_t) index);
    zupdateLayout();
    zrefreshPollingMessageChoices();
}

void ZConsole3rdPartyProtocolDetailScreen::deletePollingRow(PollingList list, size_t index)
{
    auto& section = polling[(size_t) list];
    auto& description = working->ZgetDescription();
    section.widgets.erase(section.widgets.begin() + (std::ptrdiff_t) index);
    if (list == tcpStartList)
        description.ZremoveTCPStartMessage((int) index);
    else if (list == tcpPeriodicList)
        description.ZremoveTCPPeriodicMessage((int) index);
    else
        description.ZremoveUDPPeriodicMessage((int) index);
    const auto button = std::move(section.deleteButtons[index]);
    section.deleteButtons.erase(section.deleteButtons.begin() + (std::ptrdiff_t) index);
    zupdateLayout();
}

//==============================================================================
namespace
{
/** Gives the records ids from `first` up in order, through the id's accessors; the map from the
    old ids to the new ones. */
template <typename Records, typename GetID, typename SetID>
std::map<int, int> renumber(const Records& records, int first, GetID getID, SetID setID)
{
    std::map<int, int> newIDs;
    int next = first;
    for (auto* record : records)
    {
        newIDs.emplace(getID(*record), next);
        setID(*record, next++);
    }
    return newIDs;
}

std::vector<int> numbersFrom(int first, size_t count)
{
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}
} // namespace

std::map<int, int>
ZConsole3rdPartyProtocolDetailScreen::renumberParameters(ParameterSection& section,
                                                         const ZGenericProtocolDescription::Definitions& definitions)
{
    std::vector<ZGenericParamIDDefinition*> records;
    for (const auto& definition : definitions)
        records.push_back(definition.get());
    auto newIDs = renumber(
        records, 0, [](const ZGenericParamIDDefinition& d) { return d.ZgetID(); },
        [](ZGenericParamIDDefinition& d, int id) { d.ZsetID(id); });
    section.ids = numbersFrom(0, definitions.size());
    section.highestID = (int) definitions.size() - 1;
    return newIDs;
}

void ZConsole3rdPartyProtocolDetailScreen::clearDanglingParameterNumbers(const std::map<int, int>& newIDs,
                                                                         bool deviceKeys)
{
    // A field may still name a definition whose row was deleted: renumbered, that number would
    // name another definition, so the field names none.
    for (auto& widget : messageWidgets)
        if (const auto* message = widget->ZgetMessageDescription())
            for (const auto& field : message->ZgetFields())
                if ((deviceKeys ? field->ZisDeviceKey() : field->ZisKey()) && field->ZgetParamNum() >= 0
                    && newIDs.count(field->ZgetParamNum()) == 0)
                    field->ZsetParamNum(-1);
}

void ZConsole3rdPartyProtocolDetailScreen::zrenumberKeyParamIDs()
{
    const auto newIDs = renumberParameters(key, working->ZgetDescription().ZgetKeyParamDefinitions());
    clearDanglingParameterNumbers(newIDs, false);
    for (auto& widget : messageWidgets)
        widget->ZremapKeyParameterNumbers(newIDs);
}

void ZConsole3rdPartyProtocolDetailScreen::zrenumberDeviceParamIDs()
{
    const auto newIDs = renumberParameters(device, working->ZgetDescription().ZgetDeviceParamDefinitions());
    clearDanglingParameterNumbers(newIDs, true);
    for (auto& widget : messageWidgets)
        widget->ZremapDeviceParameterNumbers(newIDs);
}

void ZConsole3rdPartyProtocolDetailScreen::zrenumberStringTables()
{
    std::vector<ZGenericStringToValueTable*> tables;
    for (const auto& widget : tableWidgets)
        if (auto* table = widget->ZgetTable())
            tables.push_back(table);
    const auto newIDs = renumber(
        tables, 0, [](const ZGenericStringToValueTable& t) { return t.ZgetTableID(); },
        [](ZGenericStringToValueTable& t, int id) { t.ZsetTableID(id); });
    // Only the fields name string tables. A message's LOOKUP_TABLE names one of the value tables,
    // which keep their ids: renamed by this map it would name another value table, or none.
    for (auto& widget : messageWidgets)
        widget->ZremapFieldLookupTables(newIDs);
    tableIDs = numbersFrom(0, tables.size());
    highestTableID = std::max(0, (int) tables.size() - 1);
}

void ZConsole3rdPartyProtocolDetailScreen::zrenumberMessages()
{
    auto& description = working->ZgetDescription();
    std::vector<ZGenericMessageDescription*> messages;
    for (const auto& widget : messageWidgets)
        if (auto* message = widget->ZgetMessageDescription())
            messages.push_back(message);
    const auto newIDs = renumber(
        messages, 1, [](const ZGenericMessageDescription& m) { return m.ZgetID(); },
        [](ZGenericMessageDescription& m, int id) { m.ZsetID(id); });
    for (auto& widget : messageWidgets)
        widget->ZrenumberFields();
    // Reading numbers a process proxy by its place among the message's children (fields first),
    // whatever its ID says (the low 8 bits of it): written under that number, a saved protocol
    // reads back the same.
    for (auto* message : messages)
        for (int i = 0; i < message->ZgetNumProcessProxies(); ++i)
            message->ZgetProcessProxy(i)->ZsetIndex((juce::uint8)(message->ZgetNumFields() + i));
    for (auto& section : polling)
        for (auto& widget : section.widgets)
        {
            // An entry whose message was deleted names none (0), never the message renumbered
            // into its old id.
            if (auto* entry = widget->ZgetOutMessage(); entry != nullptr && newIDs.count(entry->ZgetMessageID()) == 0)
                entry->ZsetMessageID(0);
            widget->ZremapMessageID(newIDs);
        }
    messageIDs = numbersFrom(1, messages.size());
    highestMessageID = (int) messages.size();
    description.ZreindexRecords();
}

void ZConsole3rdPartyProtocolDetailScreen::showRenumberedRows()
{
    for (auto* section : { &key, &device })
        for (auto& widget : section->widgets)
            widget->ZrefreshFromDefinition();
    for (auto& widget : tableWidgets)
        widget->ZrefreshTitle();
    for (auto& widget : messageWidgets)
    {
        widget->ZrefreshFromMessage();
        widget->ZadoptRecordIDs();
    }
    zrefreshAllKeyParameterChoices();
    zrefreshAllDeviceParameterChoices();
    zrefreshAllLookupTableChoices();
    zrefreshPollingMessageChoices();
    for (auto& section : polling)
        for (auto& widget : section.widgets)
            widget->ZrefreshFromOutMessage();
    zupdateDefaultParamID();
    zupdateLayout();
}

bool ZConsole3rdPartyProtocolDetailScreen::ZsaveProtocolDefinition()
{
    ZASSERT_MESSAGE_THREAD();
    if (working == nullptr)
        return false;

    zrenumberKeyParamIDs();
    zrenumberDeviceParamIDs();
    zrenumberStringTables();
    zrenumberMessages();
    showRenumberedRows();

    if (! working->ZisCustom())
    {
        ZshowInformation(nonCustomText);
        return false;
    }

    auto& manager = ZDefinitionLibraryManager::Zget();
    auto copy = std::make_unique<ZGenericProtocolDefinition>();
    working->ZcopyDefinition(copy.get());
    const int id = working->ZgetID();
    // A refused copy is deleted by the library.
    if (! manager.ZreplaceGenericProtocol(id, std::move(copy)))
    {
        ZshowInformation(replaceRefusedText + juce::String(id));
        return false;
    }
    ZGenericProtocolDefinition::ZraiseHighestCustomProtocolID((juce::uint32) id);
    // The library now holds the saved copy, not the definition the screen was loaded from.
    source = nullptr;

    if (! manager.ZupdateCustomGenericProtocolXML())
    {
        ZshowInformation(saveErrorText);
        return false;
    }
    ZshowInformation(savedText);
    return true;
}
