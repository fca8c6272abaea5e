#include "gui/ZConsoleDialogSweep.h"

#include "app/ZLog.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
struct Slot
{
    ZDialogSweepStep deleter = nullptr;
    ZDialogSweepStep clearScreenFirst = nullptr;
};

std::array<Slot, ZConsoleDialogSlot::count + 1>& slots()
{
    static std::array<Slot, ZConsoleDialogSlot::count + 1> table {};
    return table;
}

std::vector<ZDialogSweepStep>& extras()
{
    static std::vector<ZDialogSweepStep> list;
    return list;
}

void addExtra(ZDialogSweepStep deleter)
{
    auto& list = extras();
    if (std::find(list.begin(), list.end(), deleter) == list.end())
        list.push_back(deleter);
}
} // namespace

void ZsetConsoleDialogSlot(int slot, ZDialogSweepStep deleter, ZDialogSweepStep clearScreenFirst)
{
    ZASSERT_MESSAGE_THREAD();
    if (deleter == nullptr)
        return;
    if (slot == ZConsoleDialogSlot::extra)
    {
        addExtra(deleter);
        return;
    }
    if (slot < 1 || slot > ZConsoleDialogSlot::count)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZsetConsoleDialogSlot: no dialog slot " + juce::String(slot)
                            + ", the dialog is deleted after the others");
        addExtra(deleter);
        return;
    }
    auto& entry = slots()[static_cast<size_t>(slot)];
    if (entry.deleter != nullptr && entry.deleter != deleter)
        ZwriteLogString(ZLOG_ERROR,
                        "ZsetConsoleDialogSlot: dialog slot " + juce::String(slot)
                            + " was held by another dialog class");
    entry = { deleter, clearScreenFirst };
}

void ZclearConsoleDialogSlot(ZDialogSweepStep deleter)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto& entry : slots())
        if (entry.deleter == deleter)
            entry = {};
    auto& list = extras();
    list.erase(std::remove(list.begin(), list.end(), deleter), list.end());
}

bool ZisConsoleDialogRegistered(ZDialogSweepStep deleter)
{
    const auto& table = slots();
    const auto& list = extras();
    return deleter != nullptr
        && (std::any_of(table.begin(), table.end(), [deleter](const Slot& entry) { return entry.deleter == deleter; })
            || std::find(list.begin(), list.end(), deleter) != list.end());
}

void ZdestroyConsoleDialogs()
{
    ZASSERT_MESSAGE_THREAD();
    for (int slot = 1; slot <= ZConsoleDialogSlot::count; ++slot)
    {
        // Copied out: the deleter empties its own slot.
        const auto entry = slots()[static_cast<size_t>(slot)];
        if (entry.deleter == nullptr)
            continue;
        if (entry.clearScreenFirst != nullptr)
            entry.clearScreenFirst();
        entry.deleter();
        slots()[static_cast<size_t>(slot)] = {};
    }

    // A deleter that registers another dialog while it runs (it should not) cannot keep the
    // sweep going for ever.
    for (size_t guard = 0; ! extras().empty() && guard < 10000; ++guard)
    {
        const auto deleter = extras().front();
        deleter();
        ZclearConsoleDialogSlot(deleter);
    }
    extras().clear();
}
