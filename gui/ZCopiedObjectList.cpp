#include "gui/ZCopiedObjectList.h"

#include "model/ZObjectDisposal.h"
#include "model/ZSizableComponent.h"
#include "platform/ZThreadCheck.h"

ZCopiedObjectList& ZCopiedObjectList::Zget()
{
    static ZCopiedObjectList clipboard;
    return clipboard;
}

ZCopiedObjectList::~ZCopiedObjectList()
{
    // Normally cleared at shutdown already; what is left goes without the factory's help.
    copies.clear();
}

void ZCopiedObjectList::Zclear()
{
    ZASSERT_MESSAGE_THREAD();
    // Taken out first: disposing of a copy must never find it still listed.
    auto going = std::move(copies);
    copies.clear();
    pasteCount = 1;
    for (auto& copy : going)
        ZdisposeObject(std::move(copy));
}

void ZCopiedObjectList::Zadd(std::unique_ptr<ZSizableComponent> copy)
{
    ZASSERT_MESSAGE_THREAD();
    if (copy != nullptr)
        copies.push_back(std::move(copy));
}

ZSizableComponent* ZCopiedObjectList::ZgetCopy(int index) const
{
    return juce::isPositiveAndBelow(index, (int) copies.size()) ? copies[(size_t) index].get() : nullptr;
}

void ZCopiedObjectList::ZclearClipboard()
{
    Zget().Zclear();
}
