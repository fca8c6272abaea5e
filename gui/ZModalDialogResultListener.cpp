#include "gui/ZModalDialogResultListener.h"

#include "platform/ZThreadCheck.h"

#include <algorithm>

namespace
{
/** Every list alive, so that a listener being destroyed leaves them all. It is never destroyed:
    a dialog singleton that dies among the static objects at exit (the display gone, for one)
    still takes its list out of it. */
std::vector<ZModalDialogResultListenerList*>& liveLists()
{
    static auto* lists = new std::vector<ZModalDialogResultListenerList*>();
    return *lists;
}

std::uint64_t nextRegistration = 0;

ZModalDialogResultListenerList& processWideList()
{
    static ZModalDialogResultListenerList list;
    return list;
}
} // namespace

ZModalDialogResultListener::~ZModalDialogResultListener()
{
    ZModalDialogResultListenerList::ZremoveFromEveryList(this);
}

//==============================================================================
ZModalDialogResultListenerList::ZModalDialogResultListenerList()
{
    liveLists().push_back(this);
}

ZModalDialogResultListenerList::~ZModalDialogResultListenerList()
{
    *alive = false;
    auto& lists = liveLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

void ZModalDialogResultListenerList::Zadd(ZModalDialogResultListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    if (listener == nullptr || Zcontains(listener))
        return;
    entries.push_back({ listener, ++nextRegistration });
}

void ZModalDialogResultListenerList::Zremove(ZModalDialogResultListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [listener](const Entry& entry) { return entry.listener == listener; });
    if (found != entries.end())
        entries.erase(found);
}

bool ZModalDialogResultListenerList::Zcontains(const ZModalDialogResultListener* listener) const noexcept
{
    return std::any_of(entries.begin(), entries.end(),
                       [listener](const Entry& entry) { return entry.listener == listener; });
}

bool ZModalDialogResultListenerList::holds(const Entry& entry) const noexcept
{
    return std::any_of(entries.begin(), entries.end(),
                       [&entry](const Entry& held)
                       { return held.listener == entry.listener && held.registration == entry.registration; });
}

void ZModalDialogResultListenerList::ZcallListeners(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    // A walk by index over the live list would call a listener twice when a callback removes one
    // before it; the walk goes over a copy instead and asks the live list before every call.
    const auto registered = entries;
    const std::weak_ptr<bool> listAlive = alive;
    for (auto entry = registered.rbegin(); entry != registered.rend(); ++entry)
    {
        if (listAlive.expired())
            return;
        if (holds(*entry))
            entry->listener->ZmodalDialogResultCallback(dialogId, result);
    }
}

void ZModalDialogResultListenerList::ZremoveFromEveryList(ZModalDialogResultListener* listener)
{
    for (auto* list : liveLists())
        list->Zremove(listener);
}

//==============================================================================
void ZaddModalDialogResultListener(ZModalDialogResultListener* listener)
{
    processWideList().Zadd(listener);
}

void ZremoveModalDialogResultListener(ZModalDialogResultListener* listener)
{
    processWideList().Zremove(listener);
}

void ZbroadcastModalDialogResult(int dialogId, int result)
{
    if (dialogId <= 0)
        return;
    processWideList().ZcallListeners(dialogId, result);
}

bool ZisModalDialogResultListenerRegistered(const ZModalDialogResultListener* listener)
{
    return processWideList().Zcontains(listener);
}
