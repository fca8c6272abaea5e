#include "editors/ZSchedulerEditor.h"

#include "gui/ZDragAndDropData.h"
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
} // namespace

ZSchedulerEditor::ZSchedulerEditor(ZBaseContainer* container)
    : ZListEditor(container, std::make_unique<ZSchedulerTable>(), "ZSchedulerEditor")
{
    if (auto* schedule = displayedSchedule(); auto* project = projectOf(schedule))
    {
        ZgetTable().ZsetContainers(schedule, project);
        zshowTable(true);
    }
    zfinishConstruction();
}

ZSchedulerEditor::~ZSchedulerEditor() = default;

ZProjectScheduleContainer* ZSchedulerEditor::displayedSchedule() const
{
    return dynamic_cast<ZProjectScheduleContainer*>(ZgetDisplayedContainer());
}

bool ZSchedulerEditor::zisListedContainer() const
{
    return displayedSchedule() != nullptr;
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

    zbeginDrop();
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
    zendDrop();
}
