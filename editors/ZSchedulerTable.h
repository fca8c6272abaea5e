#pragma once

#include "gui/ZBaseTableScreen.h"

class ZComboBoxTableComponent;
class ZEditorListResizedListener;
class ZProjectContainer;
class ZProjectScheduleComponent;
class ZProjectScheduleContainer;

/** The table of a site master's scheduled preset recalls: one row per event with its name, preset,
    start, repeat kind and end in cells, a Delete button per row and two sort orders (by name or by
    start). Every accepted change goes at once into the event. Starts and ends are edited in the
    computer's local time, whose conversion carries impossible dates over (31 February becomes early
    March) and moves a time in a skipped daylight-saving hour forward.

    The rows point at events the schedule container owns; they are rebuilt from the container on
    every reload, so no row outlives its event when the table itself adds or deletes. Message thread
    only.
*/
class ZSchedulerTable : public ZBaseTableScreen, private juce::Button::Listener
{
public:
    static constexpr int tableWidth = 1050;
    static constexpr int rowHeight = 22;
    /** The help text, the sort buttons and the table header above the rows. */
    static constexpr int headerHeight = 110;
    static constexpr int helpMessageId = 276;

    static constexpr juce::uint32 selectedRowColour = 0xFFADD8E6;
    static constexpr juce::uint32 oddRowColour = 0xFFEEEEEE;
    static constexpr juce::uint32 gridColour = 0xFF808080;
    static constexpr juce::uint32 chosenSortColour = 0xFF808080;
    static constexpr juce::uint32 otherSortColour = 0xFFD3D3D3;

    enum Column
    {
        itemColumn = 1,
        nameColumn,
        presetIdColumn,
        presetNameColumn,
        yearColumn,
        monthColumn,
        dayColumn,
        hourColumn,
        minuteColumn,
        repeatColumn,
        endYearColumn,
        endMonthColumn,
        endDayColumn,
        endHourColumn,
        endMinuteColumn,
        deleteColumn
    };

    ZSchedulerTable();
    ~ZSchedulerTable() override;

    /** The events to show and the project whose presets name them; both may be null (an empty
        table that refuses every edit). */
    void ZsetContainers(ZProjectScheduleContainer* schedule, ZProjectContainer* project);

    void ZaddListResizedListener(ZEditorListResizedListener* listener);
    void ZremoveListResizedListener(ZEditorListResizedListener* listener);

    /** Rebuilds the rows in the chosen order, resizes to them and tells the listeners (the last
        registered first) unless told not to. */
    void zreloadRows(bool notifyListeners = true);

    /** Shows the event's values in the row's cells at once; sorted by start, the rows are reloaded
        as the event may have moved. */
    void zrefreshRowCells(int row, ZProjectScheduleComponent* event);

    /** Which part of a local date and time a combo cell edits. */
    enum TimePart
    {
        yearPart = 0,
        monthPart, // 0 to 11
        dayPart,
        hourPart,
        minutePart
    };

    /** The time with one part of its local date and time replaced, seconds and milliseconds 0. The
        computer's time zone decides; values past the end of their range carry over. */
    static juce::int64 ZreplaceLocalTimePart(juce::int64 milliseconds, TimePart part, int value);

    bool ZisSortedByName() const noexcept { return sortByName; }
    ZProjectScheduleComponent* ZgetRowEvent(int row) const;
    juce::TableListBox& ZgetTableList() noexcept { return table; }
    juce::Label& ZgetHelpLabel() noexcept { return helpLabel; }
    juce::TextButton& ZgetSortByNameButton() noexcept { return sortByNameButton; }
    juce::TextButton& ZgetSortByDateButton() noexcept { return sortByDateButton; }

    //==============================================================================
    int getNumRows() override { return rows.size(); }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    /** The cells' questions, reached through the base's callbacks. */
    bool ZcellTextChanged(int row, int column, const juce::String& text) override
    {
        return ZtextCellChanged(row, column, text);
    }
    bool ZcellComboBoxChanged(int row, int column, int id) override { return ZcomboCellChanged(row, column, id); }
    bool ZcellButtonClicked(int row, int column, int value) override { return ZbuttonCellClicked(row, column, value); }

    /** The name cell: refused with a box when empty, holding "=", a double quote or a blank, or
        taken by another event. */
    bool ZtextCellChanged(int row, int column, const juce::String& text);
    /** A start or end part, or the repeat kind; "N/A" never reaches here (the cell refuses it). */
    bool ZcomboCellChanged(int row, int column, int id);
    /** The Delete button, after a Yes to the question. */
    bool ZbuttonCellClicked(int row, int column, int value);

private:
    void buttonClicked(juce::Button* button) override;
    void showSortChoice();
    void setComboFromEvent(ZComboBoxTableComponent& cell, int column, const ZProjectScheduleComponent& event) const;

    juce::Array<ZProjectScheduleComponent*> rows;
    juce::Label helpLabel;
    juce::TableListBox table;
    juce::TextButton sortByDateButton;
    juce::TextButton sortByNameButton;
    ZProjectScheduleContainer* scheduleContainer = nullptr;
    ZProjectContainer* projectContainer = nullptr;
    bool sortByName = true;
    juce::Array<ZEditorListResizedListener*> listResizedListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSchedulerTable)
};
