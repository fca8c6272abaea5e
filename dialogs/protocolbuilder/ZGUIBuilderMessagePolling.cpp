#include "dialogs/protocolbuilder/ZGUIBuilderMessagePolling.h"

#include "dialogs/protocolbuilder/ZGUIBuilderMessageList.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "platform/ZThreadCheck.h"
#include "thirdparty/protocol/ZGenericMessageDescription.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"

#include <limits>
#include <utility>

namespace
{
struct TimeChoice
{
    const char* text;
    int milliseconds;
};

constexpr TimeChoice periodChoices[] = { { "100ms", 100 }, { "200ms", 200 }, { "500ms", 500 }, { "1s", 1000 },
                                         { "2s", 2000 },   { "5s", 5000 },   { "10s", 10000 }, { "20s", 20000 },
                                         { "30s", 30000 }, { "60s", 60000 } };

constexpr TimeChoice offsetChoices[] = { { "50ms", 50 },   { "100ms", 100 }, { "150ms", 150 }, { "200ms", 200 },
                                         { "250ms", 250 }, { "300ms", 300 }, { "400ms", 400 }, { "500ms", 500 },
                                         { "600ms", 600 }, { "700ms", 700 }, { "800ms", 800 }, { "900ms", 900 },
                                         { "1s", 1000 } };

template <size_t count>
void addTimeChoices(juce::ComboBox& box, const TimeChoice (&choices)[count])
{
    box.addItem(ZGUIBuilderMessagePolling::notSpecifiedText, ZGUIBuilderMessagePolling::notSpecifiedItem);
    box.addSeparator();
    for (const auto& choice : choices)
        box.addItem(choice.text, choice.milliseconds);
}

/** The item of a message id: id + 1, or none (0) for an id that has no item. */
int messageItem(int messageID)
{
    return messageID >= 0 && messageID < std::numeric_limits<int>::max() ? messageID + 1 : 0;
}

/** The item of a time: "Not Specified" for -1; a time that is no choice selects nothing. */
int timeItem(int milliseconds)
{
    return milliseconds == -1 ? ZGUIBuilderMessagePolling::notSpecifiedItem : milliseconds;
}

int timeOfItem(int item)
{
    return item == ZGUIBuilderMessagePolling::notSpecifiedItem ? -1 : item;
}
} // namespace

ZGUIBuilderMessagePolling::ZGUIBuilderMessagePolling(ZGenericOutMessage* entry, int listKind,
                                                     const ZGUIBuilderMessageList* messageList, bool isEditable)
    : outMessage(entry), messages(messageList), editable(isEditable), kind(listKind)
{
    for (auto* box : { &messageBox, &periodBox, &startOffsetBox, &sendGapBox })
    {
        ZBuilderLook::ZstyleComboBox(*box, juce::Justification::centredLeft);
        box->setColour(juce::ComboBox::textColourId, juce::Colours::black);
        box->addListener(this);
        addChildComponent(box);
    }
    messageBox.setVisible(true);
    sendGapBox.setVisible(true);
    addTimeChoices(periodBox, periodChoices);
    addTimeChoices(startOffsetBox, offsetChoices);
    addTimeChoices(sendGapBox, offsetChoices);

    ZfillMessageChoices();
    ZrefreshFromOutMessage();
    ZupdateControlStates();
    ZupdateComponentLayout();
}

ZGUIBuilderMessagePolling::~ZGUIBuilderMessagePolling()
{
    for (auto* box : { &messageBox, &periodBox, &startOffsetBox, &sendGapBox })
        box->removeListener(this);
}

void ZGUIBuilderMessagePolling::ZfillMessageChoices()
{
    if (outMessage == nullptr || messages == nullptr)
        return;
    messageBox.clear(juce::dontSendNotification);
    for (int i = 0; i < messages->ZgetNumBuilderMessages(); ++i)
    {
        const auto* description = messages->ZgetBuilderMessageDescription(i);
        const int id = messages->ZgetBuilderMessageID(i);
        if (description != nullptr && description->ZgetDirection() == 0 && messageItem(id) != 0)
            messageBox.addItem("Message " + juce::String(id), messageItem(id));
    }
    messageBox.setSelectedId(messageItem(outMessage->ZgetMessageID()), juce::dontSendNotification);
}

void ZGUIBuilderMessagePolling::ZrefreshFromOutMessage()
{
    if (outMessage == nullptr)
        return;
    messageBox.setSelectedId(messageItem(outMessage->ZgetMessageID()), juce::dontSendNotification);
    periodBox.setSelectedId(timeItem(outMessage->ZgetPeriod()), juce::dontSendNotification);
    startOffsetBox.setSelectedId(timeItem(outMessage->ZgetStartOffset()), juce::dontSendNotification);
    sendGapBox.setSelectedId(timeItem(outMessage->ZgetSendGap()), juce::dontSendNotification);
}

void ZGUIBuilderMessagePolling::ZupdateControlStates()
{
    for (auto* box : { &messageBox, &periodBox, &startOffsetBox, &sendGapBox })
        box->setEnabled(editable);
}

void ZGUIBuilderMessagePolling::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    if (outMessage == nullptr || box == nullptr || box->getSelectedId() == 0)
        return;
    const int item = box->getSelectedId();
    if (box == &messageBox)
        outMessage->ZsetMessageID(item - 1);
    else if (box == &periodBox)
        outMessage->ZsetPeriod(timeOfItem(item));
    else if (box == &startOffsetBox)
        outMessage->ZsetStartOffset(timeOfItem(item));
    else if (box == &sendGapBox)
        outMessage->ZsetSendGap(timeOfItem(item));
    ZrefreshFromOutMessage();
    ZupdateControlStates();
}

void ZGUIBuilderMessagePolling::ZupdateComponentLayout()
{
    if (outMessage == nullptr)
        return;
    messageBox.setBounds(0, 0, 120, 20);
    periodBox.setVisible(kind == periodicKind);
    startOffsetBox.setVisible(kind == startKind);
    int x = 140;
    if (kind == periodicKind || kind == startKind)
    {
        (kind == periodicKind ? periodBox : startOffsetBox).setBounds(140, 0, 100, 20);
        x = 260;
    }
    sendGapBox.setBounds(x, 0, 150, 20);
    zapplySize(getBounds().withSize(x + 170, 25));
}

void ZGUIBuilderMessagePolling::ZremapMessageID(const std::map<int, int>& newIDs)
{
    ZASSERT_MESSAGE_THREAD();
    if (outMessage == nullptr)
        return;
    if (const auto found = newIDs.find(outMessage->ZgetMessageID()); found != newIDs.end())
        outMessage->ZsetMessageID(found->second);
}
