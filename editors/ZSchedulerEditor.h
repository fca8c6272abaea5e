#pragma once

#include "editors/ZListEditor.h"
#include "editors/ZSchedulerTable.h"

class ZProjectScheduleContainer;

/** The editor of a site master's schedule: one schedule table. A project preset dragged in from the
    component library becomes a new one-time event "Schedule_1" starting now; the rows edit the
    events. Message thread only.
*/
class ZSchedulerEditor : public ZListEditor
{
public:
    static constexpr int scheduleDefinitionId = 78103;
    static constexpr const char* newEventName = "Schedule_1";

    explicit ZSchedulerEditor(ZBaseContainer* container = nullptr);
    ~ZSchedulerEditor() override;

    /** Project presets, while the editor is editable and interactive. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    ZSchedulerTable& ZgetTable() const noexcept { return static_cast<ZSchedulerTable&>(zgetTable()); }

private:
    bool zisListedContainer() const override;
    ZProjectScheduleContainer* displayedSchedule() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSchedulerEditor)
};
