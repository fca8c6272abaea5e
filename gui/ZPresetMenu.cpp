#include "gui/ZPresetMenu.h"

#include "model/ZProjectPresetContainer.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int createNewPresetText = 299;
} // namespace

void ZPresetMenu::ZfillPresetSubmenu(juce::PopupMenu& presets, const ZProjectPresetContainer* names, int slots,
                                     bool stopAtFirstUnnamed, bool newPresetEnabled,
                                     const std::function<bool(int)>& holdsValue)
{
    bool someUnnamed = names == nullptr && slots > 0;
    for (int slot = 0; names != nullptr && slot < slots; ++slot)
    {
        const auto name = names->ZgetPresetNameEntry(slot);
        if (name.isEmpty())
        {
            someUnnamed = true;
            if (stopAtFirstUnnamed)
                break;
            continue;
        }
        presets.addItem(firstPresetItem + slot, "(" + juce::String(slot + 1) + ") - " + name, true,
                        holdsValue != nullptr && holdsValue(slot));
    }
    if (someUnnamed)
    {
        presets.addSeparator();
        presets.addItem(newPresetItem, ZgetUIText(createNewPresetText), newPresetEnabled);
    }
}
