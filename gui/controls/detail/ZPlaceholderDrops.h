#pragma once

#include <functional>

class ZControlBaseComponent;
class ZDragAndDropData;
class ZDraggedViews;
class ZGUIComponent;
class ZProjectPreset;

/** What the placeholder views of hardware panels (mini, CAN and wall-panel keys) share when
    control views or a project preset are dropped onto them. Message thread only. */
namespace ZPlaceholderDrops
{
/** The payload of a drag of control views, or null. */
const ZDraggedViews* ZgetDraggedViews(const ZDragAndDropData* data);

/** The payload of a drag of a project preset, or null. */
const ZProjectPreset* ZgetDraggedPreset(const ZDragAndDropData* data);

/** The control model of a dragged view, or null when it is no control view. */
ZControlBaseComponent* ZgetControlOf(ZGUIComponent* view);

/** A button that switches (toggles and momentary keys) rather than sending one value. */
bool ZisSwitchingButton(const ZControlBaseComponent& control);

/** True when every dragged view is a control that `accepts` takes and all of them address one
    parameter: the placeholder's own when it has one. An empty drag is accepted. */
bool ZsharesOneParameter(const ZControlBaseComponent& own, const ZDraggedViews& dragged,
                         const std::function<bool(const ZControlBaseComponent&)>& accepts);

/** The control is bound to the processor's preset parameter on all devices; false when it cannot
    take the parameter. */
bool ZbindPresetRecall(ZControlBaseComponent& control);

/** An empty control becomes the recall of the preset on all devices: the processor's preset
    parameter, "to all devices" and the preset's number as its value. False, with the control as
    it was, when it has a parameter already or cannot take one. */
bool ZbecomePresetRecall(ZControlBaseComponent& control, const ZProjectPreset& preset);
} // namespace ZPlaceholderDrops
