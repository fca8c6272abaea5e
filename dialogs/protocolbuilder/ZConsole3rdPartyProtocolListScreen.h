#pragma once

#include "gui/ZBaseTableScreen.h"

#include <vector>

class ZDialogScreenListener;
class ZGenericProtocolDefinition;

/** The protocol builder's first page: a table of every generic protocol of the library, system and
    custom, in ascending id, with the buttons to view, edit or copy, and delete one, and a button
    that starts a new protocol. The requests go to the screen listeners as codes (`viewCode`,
    `editCode`, `newCode`) with the protocol kept as the selected one; deleting asks first and then
    rewrites the user's custom protocol file.

    The table holds plain pointers into the library: it is refilled after every change of the
    library that the screen makes, and emptied while another page shows. Message thread only. */
class ZConsole3rdPartyProtocolListScreen : public ZBaseTableScreen, public juce::Button::Listener
{
public:
    enum Column
    {
        idColumn = 1,
        nameColumn,
        descriptionColumn,
        manufacturerColumn,
        kindColumn,
        detailsColumn,
        editColumn,
        deleteColumn
    };

    enum ButtonCode
    {
        deleteButtonCode = 0,
        detailsButtonCode = 1,
        editButtonCode = 2
    };

    static constexpr int viewCode = 5, editCode = 6, newCode = 7;
    static constexpr juce::uint32 customColour = 0xFFFFC0CB;
    static constexpr const char* saveErrorText = "Error saving custom XML file";

    ZConsole3rdPartyProtocolListScreen();
    ~ZConsole3rdPartyProtocolListScreen() override;

    void ZrefreshProtocolList();
    void ZclearProtocolList();

    ZGenericProtocolDefinition* ZgetSelectedProtocol() const noexcept { return selected; }
    /** Null and one already registered are ignored. Listeners are called last registered first. */
    void ZaddScreenListener(ZDialogScreenListener* listener);
    void ZremoveScreenListener(ZDialogScreenListener* listener);

    const std::vector<int>& ZgetProtocolIDs() const noexcept { return ids; }
    const std::vector<ZGenericProtocolDefinition*>& ZgetProtocols() const noexcept { return protocols; }
    juce::TableListBox& ZgetTable() noexcept { return table; }
    juce::TextButton& ZgetNewProtocolButton() noexcept { return newButton; }
    juce::Label& ZgetTitleLabel() noexcept { return title; }

    void paint(juce::Graphics&) override {}
    void resized() override;

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    bool ZcellButtonClicked(int row, int column, int code) override;

    void buttonClicked(juce::Button* button) override;

private:
    ZGenericProtocolDefinition* protocolAt(int row) const;
    void tellListeners(int code);
    void deleteProtocol(int row);

    juce::Label title;
    juce::TextButton newButton { "New Protocol" };
    juce::TableListBox table;
    std::vector<int> ids;
    std::vector<ZGenericProtocolDefinition*> protocols;
    ZGenericProtocolDefinition* selected = nullptr;
    std::vector<ZDialogScreenListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyProtocolListScreen)
};

/** The builder's device list page; it has no content yet. */
class ZConsole3rdPartyDeviceListScreen : public juce::Component, public juce::Button::Listener
{
public:
    ZConsole3rdPartyDeviceListScreen() = default;
    void paint(juce::Graphics&) override {}
    void resized() override {}
    void buttonClicked(juce::Button*) override {}
};
