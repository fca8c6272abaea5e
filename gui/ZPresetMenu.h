#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ZProjectPresetContainer;

/** The submenu of project presets through which the module views and the control widget views
    save values into a preset: item `firstPresetItem` + m, "(m + 1) - name", for a named slot m,
    ticked when the view's values are in that preset, and "Create New Preset ..." (UI text 299,
    item `newPresetItem`) after a separator when some slot has no name yet. */
namespace ZPresetMenu
{
inline constexpr int firstPresetItem = 200;
inline constexpr int lastPresetItem = 399;
inline constexpr int newPresetItem = 401;

/** Fills `presets` from the first `slots` slots of the project's preset names (none when the
    project has no preset list). With `stopAtFirstUnnamed` the list ends at the first slot without
    a name, else such slots are passed over. */
void ZfillPresetSubmenu(juce::PopupMenu& presets, const ZProjectPresetContainer* names, int slots,
                        bool stopAtFirstUnnamed, bool newPresetEnabled, const std::function<bool(int)>& holdsValue);
} // namespace ZPresetMenu
