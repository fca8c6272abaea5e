#include "editors/ZSchedulerTable.h"

#include "app/ZLog.h"
#include "app/ZPickLists.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZComboBoxTableComponent.h"
#include "gui/ZTextEditorTableComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <span>

namespace
{
constexpr ZEditorTableScreen::Column columns[] = {
    { ZSchedulerTable::itemColumn, 506, "", 40, 20 },
    { ZSchedulerTable::nameColumn, 708, "", 100, 50 },
    { ZSchedulerTable::presetIdColumn, 707, "", 40, 20 },
    { ZSchedulerTable::presetNameColumn, 304, "", 100, 40 },
    { ZSchedulerTable::yearColumn, 0, "Year", 60, 40 },
    { ZSchedulerTable::monthColumn, 0, "Month", 60, 40 },
    { ZSchedulerTable::dayColumn, 0, "Day", 60, 40 },
    { ZSchedulerTable::hourColumn, 0, "Hr", 60, 40 },
    { ZSchedulerTable::minuteColumn, 0, "Min", 60, 40 },
    { ZSchedulerTable::repeatColumn, 154, "", 100, 40 },
    { ZSchedulerTable::endYearColumn, 0, "End Year", 60, 40 },
    { ZSchedulerTable::endMonthColumn, 0, "End Month", 60, 40 },
    { ZSchedulerTable::endDayColumn, 0, "End Day", 60, 40 },
    { ZSchedulerTable::endHourColumn, 0, "End Hr", 60, 40 },
    { ZSchedulerTable::endMinuteColumn, 0, "End Min", 60, 40 },
    { ZSchedulerTable::deleteColumn, 89, "", 40, 40 },
};

constexpr int sortByDateTextId = 710;
constexpr int removeQuestionMessageId = 277;
constexpr int notFoundMessageId = 278;

bool isStartColumn(int column)
{
    return column >= ZSchedulerTable::yearColumn && column <= ZSchedulerTable::minuteColumn;
}

bool isEndColumn(int column)
{
    return column >= ZSchedulerTable::endYearColumn && column <= ZSchedulerTable::endMinuteColumn;
}

std::span<const ZPickListItem> pickListOf(int column)
{
    switch (column)
    {
        case ZSchedulerTable::yearColumn:
        case ZSchedulerTable::endYearColumn:
            return ZgetSchedulerYears();
        case ZSchedulerTable::monthColumn:
        case ZSchedulerTable::endMonthColumn:
            return ZgetSchedulerMonths();
        case ZSchedulerTable::dayColumn:
        case ZSchedulerTable::endDayColumn:
            return ZgetSchedulerDays();
        case ZSchedulerTable::hourColumn:
        case ZSchedulerTable::endHourColumn:
            return ZgetSchedulerHours();
        case ZSchedulerTable::minuteColumn:
        case ZSchedulerTable::endMinuteColumn:
            return ZgetSchedulerMinutes();
        case ZSchedulerTable::repeatColumn:
            return ZgetSchedulerRepeats();
        default:
            return {};
    }
}

/** The part of a start or end column. */
ZSchedulerTable::TimePart partOf(int column)
{
    const int first = isEndColumn(column) ? ZSchedulerTable::endYearColumn : ZSchedulerTable::yearColumn;
    return static_cast<ZSchedulerTable::TimePart>(column - first);
}

/** The item id that shows a part of a local time: year and day as they are, the others plus 1. */
int itemIdOf(juce::int64 milliseconds, ZSchedulerTable::TimePart part)
{
    const juce::Time time(milliseconds);
    switch (part)
    {
        case ZSchedulerTable::yearPart:
            return time.getYear();
        case ZSchedulerTable::monthPart:
            return time.getMonth() + 1;
        case ZSchedulerTable::dayPart:
            return time.getDayOfMonth();
        case ZSchedulerTable::hourPart:
            return time.getHours() + 1;
        case ZSchedulerTable::minutePart:
            return time.getMinutes() + 1;
    }
    return 0;
}

/** The value of a part that an item id stands for. */
int partValueOf(ZSchedulerTable::TimePart part, int id)
{
    return part == ZSchedulerTable::yearPart || part == ZSchedulerTable::dayPart ? id : id - 1;
}
} // namespace

//==============================================================================
ZSchedulerTable::ZSchedulerTable() : ZEditorTableScreen(tableWidth, 60, helpMessageId, sortByDateTextId, columns) {}

ZSchedulerTable::~ZSchedulerTable() = default;

void ZSchedulerTable::ZsetContainers(ZProjectScheduleContainer* schedule, ZProjectContainer* project)
{
    scheduleContainer = schedule;
    projectContainer = project;
}

ZProjectScheduleComponent* ZSchedulerTable::ZgetRowEvent(int row) const
{
    return juce::isPositiveAndBelow(row, rows.size()) ? rows.getUnchecked(row) : nullptr;
}

juce::int64 ZSchedulerTable::ZreplaceLocalTimePart(juce::int64 milliseconds, TimePart part, int value)
{
    const juce::Time time(milliseconds);
    int parts[] = { time.getYear(), time.getMonth(), time.getDayOfMonth(), time.getHours(), time.getMinutes() };
    parts[part] = value;
    // Built as mktime builds it (daylight saving left to the zone): 31 February carries over into
    // March, and a time in a skipped hour comes out as the valid time after the gap.
    return juce::Time(parts[yearPart], parts[monthPart], parts[dayPart], parts[hourPart], parts[minutePart], 0, 0, true)
        .toMilliseconds();
}

//==============================================================================
void ZSchedulerTable::zfillRows()
{
    rows.clearQuick();
    if (scheduleContainer != nullptr)
        scheduleContainer->ZfillScheduleTable(rows, ZisSortedByName());
}

void ZSchedulerTable::setComboFromEvent(ZComboBoxTableComponent& cell, int column,
                                        const ZProjectScheduleComponent& event) const
{
    if (column == repeatColumn)
    {
        cell.setEnabled(true);
        cell.ZsetSelectedId(event.ZgetScheduleType() + 1);
        return;
    }
    if (isEndColumn(column))
    {
        const bool applies = event.ZgetScheduleType() != ZProjectScheduleComponent::oneTime;
        cell.setEnabled(applies);
        cell.ZsetSelectedId(applies ? itemIdOf(event.ZgetEndDate(), partOf(column)) : ZNOT_APPLICABLE_ITEM_ID);
        return;
    }
    // A year outside the list selects nothing and stays stored as it is.
    cell.setEnabled(true);
    cell.ZsetSelectedId(itemIdOf(event.ZgetDateTime(), partOf(column)));
}

void ZSchedulerTable::zrefreshRowCells(int row, ZProjectScheduleComponent* event)
{
    if (event == nullptr)
        return;
    for (int column = yearColumn; column <= endMinuteColumn; ++column)
        if (auto* cell = dynamic_cast<ZComboBoxTableComponent*>(table.getCellComponent(column, row)))
            setComboFromEvent(*cell, column, *event);

    if (ZisSortedByName())
        table.repaintRow(row);
    else
        zreloadRows();
}

//==============================================================================
void ZSchedulerTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    zpaintCellGrid(g, width, height);

    auto* event = ZgetRowEvent(row);
    auto* presets = projectContainer != nullptr ? projectContainer->ZgetPresetContainer() : nullptr;
    if (event == nullptr || presets == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchedulerTable::paintCell: Invalid row number");
        return;
    }

    juce::String text;
    switch (column)
    {
        case itemColumn:
            text = juce::String(row + 1);
            break;
        case nameColumn:
            text = event->ZgetName();
            break;
        case presetIdColumn:
            text = juce::String((int) event->ZgetPresetID() + 1);
            break;
        case presetNameColumn:
            text = presets->ZgetPresetName(event->ZgetPresetID());
            break;
        default:
            return;
    }
    zpaintCellText(g, text, column == itemColumn, width, height);
}

juce::Component* ZSchedulerTable::refreshComponentForCell(int row, int column, bool selected, juce::Component* existing)
{
    auto* event = ZgetRowEvent(row);
    if (event == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZSchedulerTable::refreshComponentForCell: Invalid row number " + juce::String(row));
        delete existing;
        return nullptr;
    }

    if (column == nameColumn)
        return zmakeNameCell(existing, row, column, event->ZgetName());
    if (column >= yearColumn && column <= endMinuteColumn)
    {
        auto* cell = ZreuseOrMakeTableCell<ZComboBoxTableComponent>(existing, row, column,
                                                                    [&]
                                                                    {
                                                                        auto* made = new ZComboBoxTableComponent(
                                                                            row, column, this);
                                                                        juce::StringArray texts;
                                                                        juce::Array<int> ids;
                                                                        for (const auto& item : pickListOf(column))
                                                                        {
                                                                            texts.add(item.text);
                                                                            ids.add(item.id);
                                                                        }
                                                                        made->ZsetItems(texts, ids, texts.size());
                                                                        // Most rows show the same year, month,
                                                                        // repeat kind or "N/A" as the row a scroll
                                                                        // gave this cell before: kept as a picture,
                                                                        // such a cell is not drawn again.
                                                                        made->setBufferedToImage(true);
                                                                        return made;
                                                                    });
        cell->ZsetBackgroundColour(zrowColour(row, selected));
        setComboFromEvent(*cell, column, *event);
        return cell;
    }
    if (column == deleteColumn)
        return zmakeDeleteCell(existing, row, column, selected);

    delete existing;
    return nullptr;
}

//==============================================================================
bool ZSchedulerTable::ZtextCellChanged(int row, int column, const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    auto* event = ZgetRowEvent(row);
    if (scheduleContainer == nullptr || event == nullptr || column != nameColumn)
        return false;
    return zrenameRow(row, event->ZgetName(), text, 0, 0,
                      [this, event, &text](juce::String& message)
                      { return scheduleContainer->ZrenameSchedule(event, text, message); });
}

bool ZSchedulerTable::ZcomboCellChanged(int row, int column, int id)
{
    ZASSERT_MESSAGE_THREAD();
    auto* event = ZgetRowEvent(row);
    if (scheduleContainer == nullptr || event == nullptr || id == ZNOT_APPLICABLE_ITEM_ID)
        return false;

    if (isStartColumn(column))
        event->ZsetDateTime(
            ZreplaceLocalTimePart(event->ZgetDateTime(), partOf(column), partValueOf(partOf(column), id)));
    else if (isEndColumn(column))
        event->ZsetEndDate(
            ZreplaceLocalTimePart(event->ZgetEndDate(), partOf(column), partValueOf(partOf(column), id)));
    else if (column == repeatColumn && id >= 1 && id <= ZProjectScheduleComponent::yearly + 1)
        event->ZsetScheduleType(id - 1); // leaving one time moves the end to a day after the start
    else
        return false;

    zrefreshRowCells(row, event);
    return true;
}

bool ZSchedulerTable::ZbuttonCellClicked(int row, int column, int value)
{
    ZASSERT_MESSAGE_THREAD();
    auto* event = ZgetRowEvent(row);
    if (scheduleContainer == nullptr || event == nullptr || column != deleteColumn)
        return false;
    if (value != 0)
        return true;

    if (! zaskToProceed(ZgetMessageText(removeQuestionMessageId) + juce::String(row + 1)))
        return false;

    return zremoveRowEntry(*scheduleContainer, event, notFoundMessageId);
}
