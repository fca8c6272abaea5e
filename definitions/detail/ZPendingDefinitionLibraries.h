#pragma once

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** Stand-ins for the library kinds whose definition classes are not built yet: they read each
    definition's common and point attributes only, so the manager can already hold, load and
    look up all of its libraries. Each gives way to its real class as that lands. */
class ZPendingDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZConnectivityObjectDefinition>
{
public:
    explicit ZPendingDefinitionLibrary(const char* libraryName) : ZSimpleDefinitionLibrary(libraryName) {}
};
