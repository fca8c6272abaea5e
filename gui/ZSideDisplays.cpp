#include "gui/ZSideDisplays.h"

#include "platform/ZThreadCheck.h"

namespace
{
ZObjectPropertyDisplay* sharedSheet = nullptr;
ZComponentSelectionDisplay* sharedLibrary = nullptr;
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
