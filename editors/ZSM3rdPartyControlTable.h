#pragma once

#include "editors/ZEditorTableScreen.h"

class ZProjectContainer;
class ZProjectThirdPartyControlComponent;
class ZProjectThirdPartyControlContainer;

/** The table of a site master's 3rd-party control list: one row per entry with its name (edited in
    place, at most 32 characters), the device, module, channel, band and parameter it drives and the
    parameter's shown and raw ranges, a Delete button per row and two sort orders (by name or by
    device). The rows point at entries the container owns and are rebuilt from it on every reload.
    Message thread only.
*/
class ZSM3rdPartyControlTable : public ZEditorTableScreen
{
public:
    static constexpr int tableWidth = 950;
    static constexpr int helpMessageId = 269;
    static constexpr int maximumNameLength = 32;

    enum Column
    {
        itemColumn = 1,
        nameColumn,
        deviceColumn,
        moduleColumn,
        channelColumn,
        bandColumn,
        parameterColumn,
        parameterRangeColumn,
        dataRangeColumn,
        deleteColumn
    };

    ZSM3rdPartyControlTable();
    ~ZSM3rdPartyControlTable() override;

    /** The entries to show and the project that names their devices and modules; both may be null
        (an empty table that refuses every edit). */
    void ZsetContainers(ZProjectThirdPartyControlContainer* list, ZProjectContainer* project);

    ZProjectThirdPartyControlComponent* ZgetRowEntry(int row) const;
    juce::TextButton& ZgetSortByDeviceButton() noexcept { return ZgetOtherSortButton(); }

    /** The text a painted column shows for the entry; empty for the other columns. */
    juce::String ZgetCellText(int row, int column) const;

    //==============================================================================
    int getNumRows() override { return rows.size(); }
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;

    bool ZcellTextChanged(int row, int column, const juce::String& text) override { return ZtextCellChanged(row, column, text); }
    bool ZcellButtonClicked(int row, int column, int value) override { return ZbuttonCellClicked(row, column, value); }

    /** The name cell: refused with a box when empty, holding "=", a double quote or a blank, longer
        than 32 characters or taken by another entry. */
    bool ZtextCellChanged(int row, int column, const juce::String& text);
    /** The Delete button, after a Yes to the question. */
    bool ZbuttonCellClicked(int row, int column, int value);

private:
    void zfillRows() override;

    juce::Array<ZProjectThirdPartyControlComponent*> rows;
    ZProjectThirdPartyControlContainer* listContainer = nullptr;
    ZProjectContainer* projectContainer = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSM3rdPartyControlTable)
};
