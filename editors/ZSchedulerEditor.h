#pragma once

#include "editors/ZEditorListResizedListener.h"
#include "editors/ZSchedulerTable.h"
#include "gui/ZBaseEditor.h"

class ZProjectScheduleContainer;

/** The editor of a site master's schedule: no canvas of views but one schedule table. A project
    preset dragged in from the component library becomes a new one-time event "Schedule_1" starting
    now; the rows edit the events. The container is as high as the table and never lower than 400
    pixels. An editor made for anything but a schedule inside a project shows an empty screen.
    Message thread only.
*/
class ZSchedulerEditor : public ZBaseEditor, public ZEditorListResizedListener
{
public:
    static constexpr int defaultMinimumHeight = 400;
    static constexpr int scheduleDefinitionId = 78103;
    static constexpr const char* newEventName = "Schedule_1";

    explicit ZSchedulerEditor(ZBaseContainer* container = nullptr);
    ~ZSchedulerEditor() override;

    /** Takes anything but a dragable control definition, then resizes to the new rows. */
    bool ZdropOrPasteComponentToContainer(ZBaseObject* object) override;

    /** Project presets, while the editor is editable and interactive. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails&) override {}
    void itemDropped(const SourceDetails& details) override;

    void ZlistResized(int width, int height) override;

    ZSchedulerTable& ZgetTable() noexcept { return table; }

private:
    void zupdateSize();
    ZProjectScheduleContainer* displayedSchedule() const;

    ZSchedulerTable table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSchedulerEditor)
};
