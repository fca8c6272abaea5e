#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderBaseComponent.h"

#include <map>

class ZGenericOutMessage;
class ZGUIBuilderMessageList;

/** One row of the protocol builder that edits an entry of the start or periodic message lists:
    which sent message goes out, and its period (periodic lists) or start offset (start list) and
    send gap, chosen from fixed times. "Not Specified" stands for -1, which the writer leaves out of
    the file.

    A value read from a file that is not among the choices leaves its box empty and the value as
    it is until the user chooses. The entry and the message list are not owned and must outlive
    the row. Message thread only.
*/
class ZGUIBuilderMessagePolling : public ZGUIBuilderBaseComponent, private juce::ComboBox::Listener
{
public:
    /** The kind of list the entry belongs to; it decides which time box shows. */
    enum Kind
    {
        periodicKind = 0,
        startKind = 1
    };

    /** The item id of "Not Specified" in the time boxes. */
    static constexpr int notSpecifiedItem = 9999999;
    static constexpr const char* notSpecifiedText = "Not Specified";

    ZGUIBuilderMessagePolling(ZGenericOutMessage* entry, int kind, const ZGUIBuilderMessageList* messages,
                              bool editable);
    ~ZGUIBuilderMessagePolling() override;

    /** Offers "Message <id>" for every message the program sends; the detail screen calls it on
        every polling row after adding a message. */
    void ZfillMessageChoices();

    /** Shows the entry in the four boxes without notifying. */
    void ZrefreshFromOutMessage();

    /** Enables the boxes exactly when the protocol is editable. */
    void ZupdateControlStates();

    /** Places the boxes and takes (x + 170) x 25: 430 x 25 with a time box, 310 x 25 without. */
    void ZupdateComponentLayout() override;

    ZGenericOutMessage* ZgetOutMessage() const noexcept { return outMessage; }

    /** Renumbers the entry's message by the map (old id to new id); ids not in the map stay. Shows
        nothing again and tells no one. */
    void ZremapMessageID(const std::map<int, int>& newIDs);

    juce::ComboBox& ZgetMessageBox() noexcept { return messageBox; }
    juce::ComboBox& ZgetPeriodBox() noexcept { return periodBox; }
    juce::ComboBox& ZgetStartOffsetBox() noexcept { return startOffsetBox; }
    juce::ComboBox& ZgetSendGapBox() noexcept { return sendGapBox; }

private:
    void comboBoxChanged(juce::ComboBox* box) override;

    ZGenericOutMessage* outMessage;
    const ZGUIBuilderMessageList* messages;
    bool editable;
    int kind;

    juce::ComboBox messageBox, periodBox, startOffsetBox, sendGapBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIBuilderMessagePolling)
};
