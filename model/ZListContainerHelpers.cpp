#include "model/ZListContainerHelpers.h"

#include "model/ZBaseContainer.h"
#include "model/ZNamedComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

bool ZrenameListEntry(ZBaseContainer& container, ZNamedComponent* entry, const juce::String& newName,
                      int takenMessageId, juce::String& message)
{
    ZASSERT_MESSAGE_THREAD();
    if (entry == nullptr || ! container.ZisChild(entry))
    {
        message = ZgetMessageText(273);
        return false;
    }
    if (newName.isEmpty())
    {
        message = ZgetMessageText(274);
        return false;
    }
    if (newName == entry->ZgetName())
        return true;
    // The registry compares without regard to case, so a name taken in any case is refused.
    if (container.ZgetUniqueChildName(newName) != newName || ! entry->ZreplaceName(newName))
    {
        message = ZgetMessageText(takenMessageId);
        return false;
    }
    return true;
}
