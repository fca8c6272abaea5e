#pragma once

#include "editors/ZEditorTableScreen.h"

class ZComboBoxTableComponent;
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
class ZSchedulerTable : public ZEditorTableScreen
{
public:
    static constexpr int tableWidth = 1050;
    static constexpr int helpMessageId = 276;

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

    ZProjectScheduleComponent* ZgetRowEvent(int row) const;
    juce::TextButton& ZgetSortByDateButton() noexcept { return ZgetOtherSortButton(); }

    //==============================================================================
    int getNumRows() override { return rows.size(); }
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;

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
    void zfillRows() override;
    void setComboFromEvent(ZComboBoxTableComponent& cell, int column, const ZProjectScheduleComponent& event) const;

    juce::Array<ZProjectScheduleComponent*> rows;
    ZProjectScheduleContainer* scheduleContainer = nullptr;
    ZProjectContainer* projectContainer = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSchedulerTable)
};
