#include "editors/ZSchedulerEditor.h"

#include "app/ZLog.h"
#include "gui/ZDragAndDropData.h"
#include "model/ZDragableComponent.h"
#include "model/ZObjectDisposal.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "platform/ZThreadCheck.h"

namespace
{
ZProjectContainer* projectOf(ZProjectScheduleContainer* schedule)
{
    return schedule != nullptr ? dynamic_cast<ZProjectContainer*>(schedule->ZgetProjectContainer()) : nullptr;
}

int tableHeightFor(int rows)
{
    return rows * ZSchedulerTable::rowHeight + ZSchedulerTable::headerHeight;
}
} // namespace

ZSchedulerEditor::ZSchedulerEditor(ZBaseContainer* container) : ZBaseEditor(container)
{
    if (auto* schedule = displayedSchedule(); auto* project = projectOf(schedule))
    {
        addAndMakeVisible(table);
        table.setInterceptsMouseClicks(false, true);
        table.ZaddListResizedListener(this);
        table.ZsetContainers(schedule, project);
        table.zreloadRows(false);
    }
    ZsetBackgroundColour(true, juce::Colour(editorBackground));
    ZsetGridShown(false);
    minimumHeight = defaultMinimumHeight;
    zupdateSize();
}

ZSchedulerEditor::~ZSchedulerEditor()
{
    table.ZremoveListResizedListener(this);
}

ZProjectScheduleContainer* ZSchedulerEditor::displayedSchedule() const
{
    return dynamic_cast<ZProjectScheduleContainer*>(ZgetDisplayedContainer());
}

void ZSchedulerEditor::zupdateSize()
{
    auto* schedule = displayedSchedule();
    if (schedule == nullptr)
        return;
    const int height = tableHeightFor(schedule->ZgetNumChildren());
    schedule->ZsetContainerSize(ZSchedulerTable::tableWidth, juce::jmax(height, minimumHeight));
    table.setBounds(0, 0, ZSchedulerTable::tableWidth, height);
}

void ZSchedulerEditor::ZlistResized(int width, int height)
{
    auto* schedule = displayedSchedule();
    if (schedule == nullptr)
        return;
    schedule->ZsetContainerSize(width, juce::jmax(height, minimumHeight));
    table.setBounds(0, 0, width, height);
}

bool ZSchedulerEditor::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    return zmayEdit() && data != nullptr && data->ZgetKind() == ZDragAndDropData::projectPreset;
}

void ZSchedulerEditor::itemDropped(const SourceDetails& details)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    auto* schedule = displayedSchedule();
    if (! zmayEdit() || data == nullptr || data->ZgetKind() != ZDragAndDropData::projectPreset
        || projectOf(schedule) == nullptr)
        return;
    const auto* preset = static_cast<const ZProjectPreset*>(data->ZgetData());
    if (preset == nullptr)
        return;

    ZnotifySelectionChanged();
    ZsetAutoSelectNewComponent(true);
    ZclearSelection();

    auto made = ZBaseObject::ZcreateObjectAs<ZProjectScheduleComponent>(scheduleDefinitionId, schedule->ZasObject());
    if (made != nullptr)
    {
        // Id 0 and order -1 let the container give the next free ones.
        made->ZsetCompID(0);
        made->ZsetDisplayOrder(-1);
        made->ZsetPresetID(preset->ZgetPresetID());
        made->ZsetName(newEventName);
        auto* raw = made.release();
        if (! ZdropOrPasteComponentToContainer(raw))
            ZdisposeObject(std::unique_ptr<ZBaseObject>(raw));
    }

    ZsetAutoSelectNewComponent(false);
    ZupdatePropertyAndLibraryPanels(ZisEditable());
    if (isShowing())
        grabKeyboardFocus();
}

bool ZSchedulerEditor::ZdropOrPasteComponentToContainer(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (object == nullptr || container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchedulerEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    if (auto* dragable = dynamic_cast<ZDragableComponent*>(object);
        displayedSchedule() != nullptr && dragable != nullptr && dragable->ZgetControlDefinitionFlag())
        return false;

    container->ZaddChild(object);
    zupdateSize();
    table.zreloadRows();
    return true;
}
