#include "gui/ZSideDisplays.h"

#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "platform/ZThreadCheck.h"

namespace
{
// Held weakly: a panel that forgot to take its display back before deleting it leaves null here,
// not a dangling pointer.
juce::Component::SafePointer<ZObjectPropertyDisplay> sharedSheet;
juce::Component::SafePointer<ZComponentSelectionDisplay> sharedLibrary;
} // namespace

void ZsetSharedPropertySheet(ZObjectPropertyDisplay* sheet)
{
    ZASSERT_MESSAGE_THREAD();
    sharedSheet = sheet;
}

ZObjectPropertyDisplay* ZgetSharedPropertySheet()
{
    ZASSERT_MESSAGE_THREAD();
    return sharedSheet;
}

void ZsetSharedComponentLibrary(ZComponentSelectionDisplay* library)
{
    ZASSERT_MESSAGE_THREAD();
    sharedLibrary = library;
}

ZComponentSelectionDisplay* ZgetSharedComponentLibrary()
{
    ZASSERT_MESSAGE_THREAD();
    return sharedLibrary;
}
