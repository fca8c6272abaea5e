#include "dialogs/protocolbuilder/ZGUIBuilderMessage.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "gui/ZLookAndFeel.h"
#include "platform/ZThreadCheck.h"
#include "thirdparty/protocol/ZGenericFieldDescription.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "thirdparty/protocol/ZGenericMessageDescription.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericTypes.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace
{
constexpr juce::uint32 outgoingColour = 0xFFFF0000, incomingColour = 0xFF0000FF, frameFill = 0xFFD3D3D3,
                       frameOutline = 0xFF555555, groupOutline = 0xFF808080, evenFieldCell = 0xFFADD8E6,
                       oddFieldCell = 0xFFFFFFFF, highByteMark = 0xFFFFC0CB, matchColour = 0xFF008000,
                       noMatchColour = 0xFFFF0000;
constexpr int byteCellWidth = 20;

juce::Colour directionColour(int direction)
{
    return juce::Colour(direction == 1 ? incomingColour : outgoingColour);
}

void styleCaption(juce::Label& label)
{
    ZBuilderLook::ZstyleLabel(label, ZgetStandardFontHeights().h15, juce::Justification::centredLeft);
}

void styleEditor(ZTextEditor& editor)
{
    ZBuilderLook::ZstyleTextEditor(editor);
    editor.setFont(juce::Font(ZgetStandardFontHeights().h15));
}

template <typename Record>
bool holds(const std::vector<std::unique_ptr<Record>>& records, const Record* record)
{
    return record != nullptr
        && std::any_of(records.begin(), records.end(), [record](const auto& r) { return r.get() == record; });
}

template <typename Record>
int positionOf(const std::vector<std::unique_ptr<Record>>& records, const Record* record)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].get() == record)
            return (int) i;
    return -1;
}
} // namespace

ZGUIBuilderMessage::ZGUIBuilderMessage(ZGenericMessageDescription* messageToEdit,
                                       const ZDSPGenericParameterID* testParameter, const Numbers* keys,
                                       const Definitions* keyDefs, const Numbers* devices,
                                       const Definitions* deviceDefs, const Numbers* tables, bool isEditable)
    : message(messageToEdit), testParameterID(testParameter), keyNumbers(keys), keyDefinitions(keyDefs),
      deviceNumbers(devices), deviceDefinitions(deviceDefs), lookupTableIDs(tables), editable(isEditable)
{
    const std::pair<juce::Label*, const char*> captions[] = {
        { &idCaption, "Message ID :" },
        { &directionLabel, "Type" },
        { &nameCaption, "Name" },
        { &descriptionCaption, "Description" },
        { &idLabel, "ID" },
        { &dataSourceHeader, "Data Source" },
        { &fieldDataTypeHeader, "Field Data Type" },
        { &fieldWidthHeader, "Field Width" },
    };
    for (const auto& [label, text] : captions)
    {
        label->setText(text, juce::dontSendNotification);
        styleCaption(*label);
        addAndMakeVisible(label);
    }
    directionLabel.setColour(juce::Label::textColourId, juce::Colours::white);

    ZBuilderLook::ZstyleComboBox(directionBox, juce::Justification::centredLeft);
    directionBox.setColour(juce::ComboBox::textColourId, juce::Colours::white);
    directionBox.addItem("Outgoing Message", 1);
    directionBox.addItem("Incoming Message", 2);
    directionBox.addListener(this);
    addAndMakeVisible(directionBox);

    for (auto* editor : { &nameEditor, &descriptionEditor, &testDataEditor })
    {
        styleEditor(*editor);
        editor->addListener(this);
        addAndMakeVisible(editor);
    }
    testDataEditor.setEnabled(editable);

    testButton.setButtonText("Generate Test Message");
    addFieldButton.setButtonText("Add Field");
    addProcessingButton.setButtonText("Add Processing Proxy");
    for (auto* button : { &testButton, &addFieldButton, &addProcessingButton })
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }

    if (message != nullptr)
    {
        fieldIDs.clear();
        highestFieldID = 0;
        for (const auto& field : message->ZgetFields())
            addFieldRow(field.get());
        ZupdateFieldTitles();

        processingIDs.clear();
        highestProcessingID = 0;
        // A message that is sent has nothing to process, whatever its description holds.
        if (isIncoming())
            for (const auto& proxy : message->ZgetProcessProxies())
                addProcessingWidget(proxy.get());
    }

    layingOut = false;
    ZupdateCheckSumState();
    ZrefreshFromMessage();
    ZupdateComponentLayout();
    ZupdateControlStates();
}

ZGUIBuilderMessage::~ZGUIBuilderMessage()
{
    ZdetachMessage();
    directionBox.removeListener(this);
    for (auto* editor : { &nameEditor, &descriptionEditor, &testDataEditor })
        editor->removeListener(this);
    for (auto* button : { &testButton, &addFieldButton, &addProcessingButton })
        button->removeListener(this);
}

void ZGUIBuilderMessage::ZdetachMessage()
{
    message = nullptr;
    keyNumbers = nullptr;
    deviceNumbers = nullptr;
    editable = false;
    testBytes.reset();
    fieldLengths.clear();
    // Rows go before the buttons and lists that widgets of the other kind read.
    for (auto& widget : processingWidgets)
        removeChildComponent(widget.get());
    for (auto& button : processingDeleteButtons)
        removeChildComponent(button.get());
    processingWidgets.clear();
    processingDeleteButtons.clear();
    processingIDs.clear();
    for (auto& row : fieldRows)
        removeChildComponent(row.get());
    for (auto& button : fieldDeleteButtons)
        removeChildComponent(button.get());
    fieldRows.clear();
    fieldDeleteButtons.clear();
    fieldIDs.clear();
}

bool ZGUIBuilderMessage::isIncoming() const
{
    return message != nullptr && message->ZgetDirection() == 1;
}

juce::TextButton* ZGUIBuilderMessage::ZgetFieldDeleteButton(int i) const
{
    return i >= 0 && i < (int) fieldDeleteButtons.size() ? fieldDeleteButtons[(size_t) i].get() : nullptr;
}

juce::TextButton* ZGUIBuilderMessage::ZgetProcessingDeleteButton(int i) const
{
    return i >= 0 && i < (int) processingDeleteButtons.size() ? processingDeleteButtons[(size_t) i].get() : nullptr;
}

ZGenericFieldDescription* ZGUIBuilderMessage::liveField(size_t row)
{
    if (message == nullptr || row >= fieldRows.size() || fieldRows[row] == nullptr)
        return nullptr;
    auto& fieldRow = *fieldRows[row];
    auto* field = fieldRow.ZgetFieldDescription();
    if (field != nullptr && ! holds(message->ZgetFields(), field))
    {
        // Deleted with the message's list: the row must never reach it again.
        fieldRow.ZdetachField();
        field = nullptr;
    }
    return field;
}

ZGenericProcessProxy* ZGUIBuilderMessage::liveProxy(size_t widget)
{
    if (message == nullptr || widget >= processingWidgets.size() || processingWidgets[widget] == nullptr)
        return nullptr;
    auto& processing = *processingWidgets[widget];
    auto* proxy = processing.ZgetProcessProxy();
    if (proxy != nullptr && ! holds(message->ZgetProcessProxies(), proxy))
    {
        processing.ZdetachProxy();
        proxy = nullptr;
    }
    return proxy;
}

std::unique_ptr<juce::TextButton> ZGUIBuilderMessage::makeDeleteButton()
{
    auto button = std::make_unique<juce::TextButton>("Delete");
    ZBuilderLook::ZstyleDeleteButton(*button);
    button->addListener(this);
    addAndMakeVisible(*button);
    return button;
}

template <typename Row>
void ZGUIBuilderMessage::adoptRow(std::unique_ptr<Row> row, std::vector<std::unique_ptr<Row>>& rows,
                                  DeleteButtons& buttons, Numbers& ids, int& highestID, int id)
{
    row->ZaddListener(this);
    addAndMakeVisible(*row);
    rows.push_back(std::move(row));
    highestID = std::max(highestID, id);
    ids.push_back(id);
    if (editable)
        buttons.push_back(makeDeleteButton());
}

void ZGUIBuilderMessage::addFieldRow(ZGenericFieldDescription* field)
{
    adoptRow(std::make_unique<ZGUIBuilderMessageField>(field, message->ZgetDirection(), keyNumbers, keyDefinitions,
                                                       deviceNumbers, deviceDefinitions, lookupTableIDs, editable),
             fieldRows, fieldDeleteButtons, fieldIDs, highestFieldID, field->ZgetID());
}

void ZGUIBuilderMessage::addProcessingWidget(ZGenericProcessProxy* proxy)
{
    adoptRow(std::make_unique<ZGUIBuilderMessageProcessing>(proxy, keyDefinitions, &fieldIDs, &fieldRows, editable),
             processingWidgets, processingDeleteButtons, processingIDs, highestProcessingID, proxy->ZgetIndex());
}

//==============================================================================
void ZGUIBuilderMessage::ZrefreshFromMessage()
{
    if (message == nullptr)
        return;
    const int direction = message->ZgetDirection();
    idLabel.setText(juce::String(message->ZgetID()), juce::dontSendNotification);
    directionBox.setSelectedId(direction + 1, juce::dontSendNotification);
    directionBox.setColour(juce::ComboBox::backgroundColourId, directionColour(direction));
    directionLabel.setText(direction == 1 ? "Incoming Message" : "Outgoing Message", juce::dontSendNotification);
    directionLabel.setColour(juce::Label::backgroundColourId, directionColour(direction));
    directionLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    nameEditor.setText(message->ZgetName(), false);
    descriptionEditor.setText(message->ZgetDescription(), false);
    testButton.setButtonText(direction == 1 ? "Interpret Test Message" : "Generate Test Message");
}

void ZGUIBuilderMessage::ZupdateControlStates()
{
    if (message == nullptr)
        return;
    ZBuilderLook::ZsetEditorEnabled(nameEditor, editable);
    ZBuilderLook::ZsetEditorEnabled(descriptionEditor, editable);
    // The box keeps the colour of its direction.
    directionBox.setEnabled(editable);
}

void ZGUIBuilderMessage::ZupdateCheckSumState()
{
    if (message == nullptr)
        return;
    const auto& fields = message->ZgetFields();
    messageHasCheckSum = std::any_of(fields.begin(), fields.end(),
                                     [](const auto& f) { return f != nullptr && f->ZgetType() == Z_FIELD_CHECKSUM; });
    if (holdRowReports(
            [this]
            {
                for (size_t i = 0; i < fieldRows.size(); ++i)
                    if (liveField(i) != nullptr)
                        fieldRows[i]->ZsetMessageHasCheckSum(messageHasCheckSum);
            }))
        ZbuilderComponentSizeChanged();
}

bool ZGUIBuilderMessage::holdRowReports(const std::function<void()>& updates)
{
    if (batchingRows)
    {
        updates();
        return false;
    }
    batchingRows = true;
    rowResizedInBatch = false;
    updates();
    batchingRows = false;
    return std::exchange(rowResizedInBatch, false);
}

void ZGUIBuilderMessage::ZupdateFieldTitles()
{
    for (size_t i = 0; i < fieldRows.size(); ++i)
        fieldRows[i]->ZsetFieldTitle("Field " + juce::String((int) i));
}

void ZGUIBuilderMessage::ZrefreshFieldReferences()
{
    if (message == nullptr)
        return;
    ZupdateFieldTitles();
    if (holdRowReports(
            [this]
            {
                for (size_t i = 0; i < processingWidgets.size(); ++i)
                    if (liveProxy(i) != nullptr)
                        processingWidgets[i]->ZupdateMessageFields();
            }))
        ZbuilderComponentSizeChanged();
}

void ZGUIBuilderMessage::ZapplyDirectionToFields()
{
    if (message == nullptr)
        return;
    if (holdRowReports(
            [this]
            {
                for (size_t i = 0; i < fieldRows.size(); ++i)
                    if (liveField(i) != nullptr)
                        fieldRows[i]->ZsetMessageDirection(message->ZgetDirection());
            }))
        ZbuilderComponentSizeChanged();
}

void ZGUIBuilderMessage::ZrenumberFields()
{
    if (message == nullptr)
        return;
    NumberMap newIDs;
    int next = 0;
    for (size_t i = 0; i < fieldRows.size(); ++i)
    {
        auto* field = liveField(i);
        if (field == nullptr)
            continue;
        if (next > highestRecordID)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZGUIBuilderMessage::ZrenumberFields: more than 256 fields; field " + juce::String((int) i)
                                + " keeps its ID");
            continue;
        }
        newIDs.emplace(field->ZgetID(), next);
        field->ZsetID((juce::uint8) next);
        ++next;
    }
    for (size_t i = 0; i < processingWidgets.size(); ++i)
        if (liveProxy(i) != nullptr)
            processingWidgets[i]->ZremapFieldIDs(newIDs);
}

void ZGUIBuilderMessage::ZremapLookupTable(const NumberMap& newTableIDs)
{
    if (message == nullptr)
        return;
    if (const auto found = newTableIDs.find(message->ZgetLookupTable()); found != newTableIDs.end())
        message->ZsetLookupTable(found->second);
}

void ZGUIBuilderMessage::ZadoptRecordIDs()
{
    if (message == nullptr)
        return;
    for (size_t i = 0; i < fieldRows.size() && i < fieldIDs.size(); ++i)
        if (const auto* field = liveField(i))
        {
            fieldIDs[i] = field->ZgetID();
            highestFieldID = std::max(highestFieldID, fieldIDs[i]);
        }
    for (size_t i = 0; i < processingWidgets.size() && i < processingIDs.size(); ++i)
        if (const auto* proxy = liveProxy(i))
        {
            processingIDs[i] = proxy->ZgetIndex();
            highestProcessingID = std::max(highestProcessingID, processingIDs[i]);
        }
    ZrefreshFieldReferences();
}

void ZGUIBuilderMessage::ZremapFieldLookupTables(const NumberMap& newTableIDs)
{
    if (message == nullptr)
        return;
    for (size_t i = 0; i < fieldRows.size(); ++i)
        if (auto* field = liveField(i))
            if (const auto found = newTableIDs.find(field->ZgetStringTableID()); found != newTableIDs.end())
                field->ZsetStringTableID(found->second);
}

void ZGUIBuilderMessage::ZremapKeyParameterNumbers(const NumberMap& newNumbers)
{
    if (message == nullptr)
        return;
    const std::unordered_map<int, int> numbers(newNumbers.begin(), newNumbers.end());
    for (size_t i = 0; i < fieldRows.size(); ++i)
        if (liveField(i) != nullptr)
            fieldRows[i]->ZremapKeyParameterNumber(numbers);
    for (size_t i = 0; i < processingWidgets.size(); ++i)
        if (liveProxy(i) != nullptr)
            processingWidgets[i]->ZremapKeyParameterNumbers(newNumbers);
}

void ZGUIBuilderMessage::ZremapDeviceParameterNumbers(const NumberMap& newNumbers)
{
    if (message == nullptr)
        return;
    const std::unordered_map<int, int> numbers(newNumbers.begin(), newNumbers.end());
    for (size_t i = 0; i < fieldRows.size(); ++i)
        if (liveField(i) != nullptr)
            fieldRows[i]->ZremapDeviceParameterNumber(numbers);
}

void ZGUIBuilderMessage::ZrefreshLookupTableChoices()
{
    if (message == nullptr)
        return;
    for (size_t i = 0; i < fieldRows.size(); ++i)
        if (liveField(i) != nullptr)
            fieldRows[i]->ZfillLookupTableChoices();
}

void ZGUIBuilderMessage::ZrefreshDeviceParameterChoices()
{
    if (message == nullptr)
        return;
    for (size_t i = 0; i < fieldRows.size(); ++i)
        if (liveField(i) != nullptr)
            fieldRows[i]->ZfillDeviceParameterChoices();
}

void ZGUIBuilderMessage::ZrefreshKeyParameterChoices()
{
    if (message == nullptr)
        return;
    if (holdRowReports(
            [this]
            {
                for (size_t i = 0; i < fieldRows.size(); ++i)
                    if (liveField(i) != nullptr)
                        fieldRows[i]->ZfillKeyParameterChoices();
                for (size_t i = 0; i < processingWidgets.size(); ++i)
                    if (liveProxy(i) != nullptr)
                        processingWidgets[i]->ZupdateParamKeys();
            }))
        ZbuilderComponentSizeChanged();
}

void ZGUIBuilderMessage::ZbuilderComponentSizeChanged()
{
    // A row that changes size while this widget places it is taken by the pass under way, which
    // reports this widget's own change when it ends.
    if (layingOut)
        return;
    // Rows updated together report once, when they are all done (holdRowReports).
    if (batchingRows)
    {
        rowResizedInBatch = true;
        return;
    }
    if (! layOut())
        ZnotifySizeChanged();
}

//==============================================================================
template <typename Row>
int ZGUIBuilderMessage::stackRows(std::vector<std::unique_ptr<Row>>& rows, DeleteButtons& buttons,
                                  const std::function<bool(size_t)>& isPlaced, int& y, int& frameHeight,
                                  juce::Point<int> buttonOffset)
{
    int widest = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto& row = *rows[i];
        const bool placed = isPlaced(i);
        row.setVisible(placed);
        if (! placed)
            continue;
        row.setBounds(30, y, row.getWidth(), row.getHeight());
        row.ZrefreshComponent();
        y += row.getHeight();
        frameHeight += row.getHeight();
        widest = std::max(widest, row.getWidth());
    }
    for (size_t i = 0; i < buttons.size() && i < rows.size(); ++i)
    {
        buttons[i]->setVisible(editable && rows[i]->isVisible());
        buttons[i]->setBounds(widest + buttonOffset.x, rows[i]->getY() + buttonOffset.y, 60, 20);
    }
    return widest;
}

template <typename Row>
void ZGUIBuilderMessage::dropRow(std::vector<std::unique_ptr<Row>>& rows, DeleteButtons& buttons, Numbers& ids,
                                 size_t index)
{
    // The button is the one being clicked; the framework checks for a button deleted by its
    // listener before it touches it again.
    removeChildComponent(rows[index].get());
    rows.erase(rows.begin() + (std::ptrdiff_t) index);
    if (index < buttons.size())
    {
        removeChildComponent(buttons[index].get());
        buttons.erase(buttons.begin() + (std::ptrdiff_t) index);
    }
    if (index < ids.size())
        ids.erase(ids.begin() + (std::ptrdiff_t) index);
}

void ZGUIBuilderMessage::ZupdateComponentLayout()
{
    layOut();
}

bool ZGUIBuilderMessage::layOut()
{
    if (message == nullptr || layingOut)
        return false;
    // The rows' own reports are left unanswered meanwhile (ZbuilderComponentSizeChanged), so
    // nothing can delete the widget during the pass.
    layingOut = true;

    const bool incoming = isIncoming();
    const int testAreaBottom = incoming ? 100 : 80;
    testRowTop = 50;

    directionBox.setVisible(editable);
    directionLabel.setVisible(! editable);
    (editable ? static_cast<juce::Component&>(directionBox) : directionLabel).setBounds(5, 7, 115, 17);
    idCaption.setBounds(0, 25, 90, 20);
    idLabel.setBounds(90, 25, 50, 20);
    nameCaption.setBounds(140, 5, 300, 20);
    nameEditor.setBounds(140, 25, 300, 20);
    descriptionCaption.setBounds(460, 5, 300, 20);
    descriptionEditor.setBounds(460, 25, 300, 20);
    testButton.setBounds(5, testRowTop, 120, 20);
    testDataEditor.setVisible(incoming);
    // Inside the outline of a widget of the least width.
    testDataEditor.setBounds(190, testRowTop, 800, 20);

    int minimumWidth = std::max(1000, ((int) testBytes.getSize() + 11) * byteCellWidth);

    fieldFrameTop = testAreaBottom + 50;
    const int f = fieldFrameTop;
    addFieldButton.setVisible(editable);
    addFieldButton.setBounds(30, f + 5, 80, 20);
    fieldDataTypeHeader.setBounds(130, f + 5, 120, 20);
    dataSourceHeader.setBounds(270, f + 5, 150, 20);
    fieldWidthHeader.setBounds(440, f + 5, 70, 20);

    int y = f + 30;
    fieldFrameHeight = 30;
    const size_t numRows = std::min((size_t) message->ZgetNumFields(), fieldRows.size());
    const int widestRow = stackRows(fieldRows, fieldDeleteButtons,
                                    [this, numRows](size_t i) { return i < numRows && liveField(i) != nullptr; }, y,
                                    fieldFrameHeight, { 30, 0 });
    minimumWidth = std::max(minimumWidth, widestRow + 110);

    int widestWidget = 0;
    addProcessingButton.setVisible(incoming && editable);
    if (incoming)
    {
        processingFrameTop = y + 25;
        processingFrameHeight = 30;
        addProcessingButton.setBounds(30, y + 30, 140, 20);
        y += 55;
        widestWidget =
            stackRows(processingWidgets, processingDeleteButtons, [this](size_t i) { return liveProxy(i) != nullptr; },
                      y, processingFrameHeight, { 40, 10 });
    }
    else
    {
        processingFrameTop = processingFrameHeight = 0;
        // Kept for a message that turns incoming again, but nothing of a sent message.
        for (auto& widget : processingWidgets)
            widget->setVisible(false);
        for (auto& button : processingDeleteButtons)
            button->setVisible(false);
    }

    const int height = y + 15;
    const int width = std::max(minimumWidth, widestWidget + 110);
    layingOut = false;
    return zapplySize(getBounds().withSize(width, height));
}

int ZGUIBuilderMessage::ZgetByteTableTop() const
{
    return isIncoming() ? 70 : 50;
}

void ZGUIBuilderMessage::paint(juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour(juce::Colour(frameFill));
    g.fillRoundedRectangle(0.0f, 3.0f, w, h - 6.0f, 5.0f);
    g.setColour(juce::Colour(frameOutline));
    g.drawRoundedRectangle(1.0f, 4.0f, w - 2.0f, h - 8.0f, 5.0f, 2.0f);
    if (message == nullptr)
        return;

    const bool incoming = isIncoming();
    g.setColour(juce::Colour(groupOutline));
    g.drawRoundedRectangle(15.0f, (float) fieldFrameTop, w - 30.0f, (float) fieldFrameHeight, 5.0f, 1.0f);
    g.drawText("Field Definition", 15, fieldFrameTop - 15, 200, 15, juce::Justification::centredLeft);
    if (incoming)
    {
        g.drawRoundedRectangle(15.0f, (float) processingFrameTop, w - 30.0f, (float) processingFrameHeight, 5.0f, 1.0f);
        g.drawText("UI Processing Actions", 15, processingFrameTop - 15, 200, 15, juce::Justification::centredLeft);
        // Beside the field it names: where the layout puts the test button it would be hidden.
        g.drawText("In Buffer :", 120, 50, 65, 20, juce::Justification::centredRight);
    }

    const int count = (int) testBytes.getSize();
    if (count == 0)
        return;
    g.setColour(juce::Colours::black);
    g.drawText("Total: " + juce::String(count) + " bytes", 10, 70, 120, 20, juce::Justification::centredLeft);
    const int b = ZgetByteTableTop();
    g.drawText("Field # :", 130, b, 50, 20, juce::Justification::centredRight);
    g.drawText("ASCII :", 130, b + 20, 50, 20, juce::Justification::centredRight);
    g.drawText("Hex :", 130, b + 40, 50, 20, juce::Justification::centredRight);
    if (incoming)
    {
        const bool matched = ! fieldLengths.empty();
        g.setColour(juce::Colour(matched ? matchColour : noMatchColour));
        // Squeezed rather than cut: the verdict is the point of the test.
        g.drawFittedText(matched ? matchingText : notMatchingText, ZgetVerdictArea(), juce::Justification::centredRight,
                         1, 0.6f);
    }

    int x = 190;
    for (size_t i = 0; i < fieldLengths.size(); ++i)
    {
        const int length = fieldLengths[i];
        if (length > 0 && length < count)
        {
            g.setColour(juce::Colour(groupOutline));
            g.fillRect(x + 3, b + 2, length * byteCellWidth - 6, 16);
            g.setColour(juce::Colours::black);
            g.drawText(juce::String((int) i), x + 3, b + 2, length * byteCellWidth - 6, 16,
                       juce::Justification::centred);
        }
        g.setColour(juce::Colour(i % 2 == 0 ? evenFieldCell : oddFieldCell));
        g.fillRect(x, b + 20, length * byteCellWidth, 40);
        x += length * byteCellWidth;
    }

    x = 195;
    const auto* bytes = static_cast<const juce::uint8*>(testBytes.getData());
    for (int i = 0; i < count; ++i, x += byteCellWidth)
    {
        const auto byte = bytes[i];
        if (byte >= 0x80)
        {
            g.setColour(juce::Colour(highByteMark));
            g.fillRoundedRectangle((float) x, (float) (b + 26), 12.0f, 8.0f, 2.0f);
        }
        else if (byte >= 0x20 && byte != 0x7f)
        {
            // Control characters have no glyph; the font would draw a box for some of them.
            g.setColour(juce::Colours::black);
            g.drawText(juce::String::charToString((juce::juce_wchar) byte), x, b + 20, 20, 20,
                       juce::Justification::centredLeft);
        }
        g.setColour(juce::Colours::black);
        g.drawText(juce::String::formatted("%02x", byte), x, b + 40, 20, 20, juce::Justification::centredLeft);
    }
}

//==============================================================================
int ZGUIBuilderMessage::ZcountTestBytes(const juce::String& text)
{
    int count = 1;
    for (const auto c : text)
        if (c == ' ')
            ++count;
    return count;
}

juce::MemoryBlock ZGUIBuilderMessage::ZparseTestBytes(const juce::String& text)
{
    juce::MemoryBlock bytes;
    const auto add = [&bytes](const juce::String& piece)
    {
        // The low byte of the piece's value is its last two digits.
        const juce::uint8 byte = (juce::uint8) piece.getLastCharacters(2).getHexValue32();
        bytes.append(&byte, 1);
    };
    int start = 0;
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == ' ')
        {
            add(text.substring(start, i));
            start = i + 1;
        }
    add(text.substring(start));
    return bytes;
}

void ZGUIBuilderMessage::runTest()
{
    if (message == nullptr)
        return;
    ZGenericMessage codec(message);
    testBytes.reset();
    const int direction = message->ZgetDirection();
    if (direction == 0)
    {
        // Without the holder's values a message of fixed bytes still shows what it sends.
        const ZDSPGenericParameterID none;
        juce::int32 sequenceCounter = 0;
        codec.ZloadMessageParamID(testParameterID != nullptr ? testParameterID : &none, nullptr, {}, {},
                                  sequenceCounter);
        int length = 0;
        const auto* generated = codec.ZgenerateMessageBuffer(length);
        fieldLengths.clear();
        if (generated != nullptr && length > 0)
        {
            testBytes.append(generated, (size_t) length);
            for (int i = 0; i < codec.ZgetNumFields(); ++i)
                fieldLengths.push_back(codec.ZgetFieldWireLength(i));
        }
    }
    else if (direction == 1)
    {
        const auto text = testDataEditor.getText();
        if (text.isEmpty() || ! ZisHexText(text))
        {
            ZwarnOkCancel(nonHexMessage);
            return;
        }
        // The codec reads no more than its area; a longer text would also make the widget as
        // wide as thousands of cells.
        if (ZcountTestBytes(text) > maximumTestBytes)
        {
            ZwarnOkCancel(tooLongMessage);
            return;
        }
        testBytes = ZparseTestBytes(text);
        fieldLengths.clear();
        if (codec.ZinterpretMessageBuffer(testBytes.getData(), (int) testBytes.getSize()))
            for (int i = 0; i < codec.ZgetNumFields(); ++i)
                fieldLengths.push_back(codec.ZgetFieldWireLength(i));
    }
    else
        return;
    // A new size repaints by itself; the widget may be gone once its holder heard of it.
    if (! layOut())
        repaint();
}

/** Ids are a byte: one above 255 would wrap onto an id in use, so the addition is refused. */
static bool hasIDLeft(int highestID, const char* warning)
{
    if (highestID < ZGUIBuilderMessage::highestRecordID)
        return true;
    ZwriteLogString(ZLOG_ERROR, juce::String("ZGUIBuilderMessage: ") + warning);
    ZwarnOkCancel(warning);
    return false;
}

void ZGUIBuilderMessage::addField()
{
    if (! hasIDLeft(highestFieldID, tooManyFieldsMessage))
        return;
    auto* field = message->ZaddField();
    field->ZsetID((juce::uint8)(highestFieldID + 1));
    holdRowReports(
        [this, field]
        {
            addFieldRow(field);
            fieldRows.back()->ZsetMessageHasCheckSum(messageHasCheckSum);
            ZrefreshFieldReferences();
        });
    if (! layOut())
        ZnotifySizeChanged();
}

void ZGUIBuilderMessage::addProcessingProxy()
{
    if (! hasIDLeft(highestProcessingID, tooManyProxiesMessage))
        return;
    auto* proxy = message->ZaddProcessProxy();
    proxy->ZsetIndex((juce::uint8)(highestProcessingID + 1));
    addProcessingWidget(proxy);
    if (! layOut())
        ZnotifySizeChanged();
}

void ZGUIBuilderMessage::deleteFieldRow(size_t index)
{
    auto* field = liveField(index);
    fieldRows[index]->ZdetachField();
    if (field != nullptr)
        message->ZremoveField(positionOf(message->ZgetFields(), field));
    dropRow(fieldRows, fieldDeleteButtons, fieldIDs, index);
    holdRowReports(
        [this]
        {
            ZupdateCheckSumState();
            ZrefreshFieldReferences();
        });
    if (! layOut())
        ZnotifySizeChanged();
}

void ZGUIBuilderMessage::deleteProcessingWidget(size_t index)
{
    auto* proxy = liveProxy(index);
    processingWidgets[index]->ZdetachProxy();
    if (proxy != nullptr)
        message->ZremoveProcessProxy(positionOf(message->ZgetProcessProxies(), proxy));
    dropRow(processingWidgets, processingDeleteButtons, processingIDs, index);
    if (! layOut())
        ZnotifySizeChanged();
}

//==============================================================================
void ZGUIBuilderMessage::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (button == &testButton)
    {
        runTest();
        return;
    }
    if (message == nullptr || button == nullptr)
        return;
    if (button == &addFieldButton)
        addField();
    else if (button == &addProcessingButton)
        addProcessingProxy();
    else if (const auto found = std::find_if(fieldDeleteButtons.begin(), fieldDeleteButtons.end(),
                                             [button](const auto& b) { return b.get() == button; });
             found != fieldDeleteButtons.end())
        deleteFieldRow((size_t) (found - fieldDeleteButtons.begin()));
    else if (const auto proxyFound = std::find_if(processingDeleteButtons.begin(), processingDeleteButtons.end(),
                                                  [button](const auto& b) { return b.get() == button; });
             proxyFound != processingDeleteButtons.end())
        deleteProcessingWidget((size_t) (proxyFound - processingDeleteButtons.begin()));
}

void ZGUIBuilderMessage::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    if (message == nullptr || box != &directionBox || directionBox.getSelectedId() == 0)
        return;
    message->ZsetDirection(directionBox.getSelectedId() - 1);
    ZrefreshFromMessage();
    ZupdateControlStates();
    const juce::Component::SafePointer<ZGUIBuilderMessage> self(this);
    ZupdateComponentLayout();
    if (self != nullptr)
        ZapplyDirectionToFields();
}

void ZGUIBuilderMessage::zcommitTextField(juce::TextEditor& editor)
{
    ZASSERT_MESSAGE_THREAD();
    if (message == nullptr)
        return;
    if (&editor == &nameEditor)
        message->ZsetName(editor.getText());
    else if (&editor == &descriptionEditor)
        message->ZsetDescription(editor.getText());
}

void ZGUIBuilderMessage::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    zcommitTextField(editor);
}

void ZGUIBuilderMessage::textEditorFocusLost(juce::TextEditor& editor)
{
    zcommitTextField(editor);
}

void ZGUIBuilderMessage::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ZrefreshFromMessage();
}
