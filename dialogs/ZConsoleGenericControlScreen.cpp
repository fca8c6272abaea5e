#include "dialogs/ZConsoleGenericControlScreen.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "gui/ZGUIColours.h"
#include "panels/ZControlBaseComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"
#include "thirdparty/protocol/ZGenericMessageDescription.h"
#include "thirdparty/protocol/ZGenericValueText.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int maximumAboveMinimumMessage = 145;
constexpr int minimumBelowMaximumMessage = 146;
constexpr int noneTextId = 453;
constexpr int unknownTextId = 60;

/** The text of a control's binding as its file holds it, to tell whether an edit changed it. */
juce::String savedForm(ZDSPGenericParameterID& parameter)
{
    juce::MemoryOutputStream out;
    parameter.ZwriteXML(out);
    return out.toString();
}

/** A decimal text rounded to the nearest integer, halves upwards, held in 32 bits. */
juce::int32 roundedRangeValue(const juce::String& text)
{
    const double rounded = std::floor(ZreadRealText(text) + 0.5);
    constexpr double lowest = std::numeric_limits<juce::int32>::min();
    constexpr double highest = std::numeric_limits<juce::int32>::max();
    return (juce::int32) juce::jlimit(lowest, highest, rounded);
}
} // namespace

ZConsoleGenericControlScreen::ZConsoleGenericControlScreen() : working(std::make_unique<ZDSPGenericParameterID>())
{
    const juce::String captions[] { ZgetUIText(429),  "Control Value Max", "Control Value Min",
                                    "Num of decimal", ZgetUIText(431),     ZgetUIText(630),
                                    ZgetUIText(631),  ZgetUIText(632),     ZgetUIText(633) };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        labels[i].setText(captions[i], juce::dontSendNotification);
        ZTypedValueRows::ZstyleLabel(labels[i]);
        addAndMakeVisible(labels[i]);
    }
    for (auto* editor : { &ipEditor, &maximumEditor, &minimumEditor })
    {
        ZTypedValueRows::ZstyleEditor(*editor);
        editor->addListener(this);
        addAndMakeVisible(*editor);
    }
    for (int decimals = 0; decimals < 4; ++decimals)
        decimalsBox.addItem(juce::String(decimals), decimals + 1);
    for (auto* box :
         { &decimalsBox, &protocolBox, &messageBoxes[0], &messageBoxes[1], &messageBoxes[2], &messageBoxes[3] })
    {
        box->setColour(juce::ComboBox::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
        box->addListener(this);
        addAndMakeVisible(*box);
    }
    setSize(initialWidth, initialHeight);
}

ZConsoleGenericControlScreen::~ZConsoleGenericControlScreen() = default;

const ZGenericProtocolDefinition* ZConsoleGenericControlScreen::findProtocol(juce::uint32 id)
{
    if (id == 0)
        return nullptr;
    return dynamic_cast<const ZGenericProtocolDefinition*>(
        ZDefinitionLibraryManager::Zget().ZgetGenericProtocolLibrary().ZfindDefinition((int) id));
}

void ZConsoleGenericControlScreen::ZsetControl(ZControlBaseComponent* newControl, ZDSPGenericParameterID* parameter)
{
    control = newControl;
    source = parameter;
    working = std::make_unique<ZDSPGenericParameterID>();
    if (source != nullptr)
        working->ZcopyFrom(source);

    fillProtocolBox();
    const auto protocolID = working->ZgetProtocol();
    const auto* protocol = findProtocol(protocolID);
    if (protocol != nullptr)
        fillMessageBoxes(protocol, noneTextId, true);
    else if (protocolID == 0)
        fillMessageBoxes(nullptr, noneTextId, true);
    else
    {
        // Keeping the boxes and rows of the control shown before would offer another binding's
        // messages and keys; the id stays stored until the user chooses a protocol.
        ZwriteLogString(ZLOG_ERROR,
                        "ZConsoleGenericControlScreen::ZsetControl: no generic protocol " + juce::String(protocolID));
        fillMessageBoxes(nullptr, noneTextId, false);
    }
    showKeyRows(protocol);
    refreshBoxes();
    ZrefreshEditorTexts();
}

void ZConsoleGenericControlScreen::ZcommitParameter()
{
    ZASSERT_MESSAGE_THREAD();
    if (source != nullptr)
    {
        const auto before = savedForm(*source);
        source->ZcopyFrom(working.get());
        // A changed binding is saved with the project: without the mark it would be lost unasked.
        if (control != nullptr && savedForm(*source) != before)
            control->ZmarkModified(true);
    }
    if (control != nullptr && control->ZgetKind() == ZControlBaseComponent::genericKind
        && dynamic_cast<ZDSPGenericParameterID*>(control->ZgetParameter(0)) != nullptr)
        control->ZadoptGenericRange();
}

void ZConsoleGenericControlScreen::fillProtocolBox()
{
    auto& library = ZDefinitionLibraryManager::Zget().ZgetGenericProtocolLibrary();
    protocolBox.clear(juce::dontSendNotification);
    protocolBox.addItem(ZgetUIText(noneTextId), noProtocolItem);
    const auto ids = library.ZgetDefinitionIDList();
    const auto descriptions = library.ZgetDefinitionDescriptionList();
    for (int i = 0; i < ids.size(); ++i)
        if (ids[i] != 0 && descriptions[i].isNotEmpty())
            protocolBox.addItem(descriptions[i], ids[i]);
}

void ZConsoleGenericControlScreen::fillMessageBoxes(const ZGenericProtocolDefinition* protocol, int emptyTextId,
                                                    bool withEmptyEntry)
{
    for (auto& box : messageBoxes)
    {
        box.clear(juce::dontSendNotification);
        if (withEmptyEntry)
            box.addItem(ZgetUIText(emptyTextId), noMessageItem);
        if (protocol == nullptr)
            continue;
        // The message map walks in ascending id: the protocol's table order.
        for (const auto& [id, message] : protocol->ZgetDescription().ZgetMessages())
            if (id != 0 && message != nullptr && message->ZgetDescription().isNotEmpty())
                box.addItem(message->ZgetDescription(), id);
    }
}

void ZConsoleGenericControlScreen::showKeyRows(const ZGenericProtocolDefinition* protocol)
{
    rows.Zbuild(*this, *this, protocol != nullptr ? &protocol->ZgetDescription().ZgetKeyParamDefinitions() : nullptr);
    setSize(getWidth(), 360 + ZTypedValueRows::rowPitch * rows.ZgetCount());
    resized();
    repaint();
}

void ZConsoleGenericControlScreen::refreshBoxes()
{
    decimalsBox.setText(juce::String(working->ZgetDecimal()), juce::dontSendNotification);
    const auto protocolID = working->ZgetProtocol();
    protocolBox.setSelectedId(findProtocol(protocolID) != nullptr ? (int) protocolID : noProtocolItem,
                              juce::dontSendNotification);
    const juce::uint32 ids[] { working->ZgetWriteMsgID(), working->ZgetWriteReplyID(), working->ZgetReadMsgID(),
                               working->ZgetReadReplyID() };
    for (size_t i = 0; i < messageBoxes.size(); ++i)
        messageBoxes[i].setSelectedId(ids[i] != 0 ? (int) ids[i] : noMessageItem, juce::dontSendNotification);
}

void ZConsoleGenericControlScreen::ZrefreshEditorTexts()
{
    ipEditor.setText(working->ZgetIPAddress(), juce::dontSendNotification);
    maximumEditor.setText(juce::String(working->ZgetDSPMax()), juce::dontSendNotification);
    minimumEditor.setText(juce::String(working->ZgetDSPMin()), juce::dontSendNotification);
    rows.ZrefreshTexts(working->ZgetKeyValues());
}

void ZConsoleGenericControlScreen::chooseProtocol(juce::uint32 id)
{
    bool changed = false;
    if (id == working->ZgetProtocol())
        return;
    working->ZsetProtocol(id, changed);
    const auto* protocol = findProtocol(id);
    if (protocol != nullptr)
    {
        protocol->ZgetDescription().ZbuildDefaultKeyParamID(working.get());
        fillMessageBoxes(protocol, noneTextId, false);
    }
    else
        fillMessageBoxes(nullptr, unknownTextId, true);
    showKeyRows(protocol);
}

void ZConsoleGenericControlScreen::comboBoxChanged(juce::ComboBox* box)
{
    bool changed = false;
    const int chosen = box->getSelectedId();
    const auto messageID = (juce::uint32) juce::jmax(0, chosen);
    if (box == &decimalsBox)
    {
        if (chosen > 0 && chosen - 1 != working->ZgetDecimal())
            working->ZsetDecimal(chosen - 1, changed);
    }
    else if (box == &protocolBox)
    {
        if (chosen != 0)
            chooseProtocol(chosen == noProtocolItem ? 0u : (juce::uint32) chosen);
    }
    else if (box == &messageBoxes[writeMessage])
        working->ZsetWriteMsgID(messageID, changed);
    else if (box == &messageBoxes[writeReply])
        working->ZsetWriteReplyID(messageID, changed);
    else if (box == &messageBoxes[readMessage])
        working->ZsetReadMsgID(messageID, changed);
    else if (box == &messageBoxes[readReply])
        working->ZsetReadReplyID(messageID, changed);
    refreshBoxes();
    ZrefreshEditorTexts();
}

bool ZConsoleGenericControlScreen::commitRangeText(const juce::String& text, bool maximum, bool warn)
{
    // A text that is no decimal number is ignored; "-" or "." alone hold no number either.
    if (! ZisDecimalText(text) || ! text.containsAnyOf("0123456789"))
        return true;
    bool changed = false;
    const auto value = roundedRangeValue(text);
    const bool accepted = maximum ? working->ZsetDSPMax(value, changed) : working->ZsetDSPMin(value, changed);
    if (changed)
        refreshBoxes();
    if (! accepted)
    {
        ZrefreshEditorTexts();
        zwarn(maximum ? maximumAboveMinimumMessage : minimumBelowMaximumMessage, warn);
    }
    return accepted;
}

bool ZConsoleGenericControlScreen::zcommitEditor(juce::TextEditor& editor, bool warn)
{
    const auto text = editor.getText();
    bool accepted = true;
    if (&editor == &ipEditor)
    {
        auto address = working->ZgetIPAddress();
        accepted = ztakeIPText(text, address);
        working->ZsetIPAddress(address);
        ZrefreshEditorTexts();
        if (! accepted)
            zwarn(invalidAddressMessage, warn);
        return accepted;
    }
    if (&editor == &maximumEditor || &editor == &minimumEditor)
        accepted = commitRangeText(text, &editor == &maximumEditor, warn);
    else
        rows.ZcommitEditor(editor, working->ZgetKeyValues());
    ZrefreshEditorTexts();
    return accepted;
}

void ZConsoleGenericControlScreen::resized()
{
    const int w = getWidth();
    labels[0].setBounds(70, 30, 100, 20);
    ipEditor.setBounds(175, 30, 200, 20);
    labels[1].setBounds(70, 95, 100, 20);
    maximumEditor.setBounds(175, 95, 200, 20);
    labels[2].setBounds(w / 2 + 20, 95, 100, 20);
    minimumEditor.setBounds(w / 2 + 125, 95, 200, 20);
    labels[3].setBounds(70, 120, 100, 20);
    decimalsBox.setBounds(175, 120, 200, 20);
    juce::ComboBox* protocolRows[] { &protocolBox, &messageBoxes[0], &messageBoxes[1], &messageBoxes[2],
                                     &messageBoxes[3] };
    for (int i = 0; i < 5; ++i)
    {
        labels[(size_t) (4 + i)].setBounds(70, 185 + 25 * i, 100, 20);
        protocolRows[i]->setBounds(175, 185 + 25 * i, 200, 20);
    }
    // As wide as in the IP mapping page, so the fields end inside their frame (W - 365 would
    // reach 15 pixels past its right edge).
    rows.Zplace(frameTops[3] + 20, w - 415);
}

void ZConsoleGenericControlScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
    const int heights[] { 55, 80, 155, 30 + ZTypedValueRows::rowPitch * rows.ZgetCount() };
    for (size_t i = 0; i < frameTops.size(); ++i)
        g.drawRoundedRectangle(juce::Rectangle<int>(50, frameTops[i], w - 100, heights[i]).toFloat(), 5.0f, 1.0f);

    g.setFont(juce::Font(12.0f));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
    const int captions[] { 634, 428, 635, 636 };
    for (size_t i = 0; i < frameTops.size(); ++i)
        g.drawText(ZgetUIText(captions[i]), 55, frameTops[i] + 2, 400, 15, juce::Justification::centredLeft, true);
}
