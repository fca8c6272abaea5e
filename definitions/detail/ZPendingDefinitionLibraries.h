#pragma once

#include "definitions/ZSimpleDefinitionLibrary.h"

/** Stand-in for the library kinds whose own definition classes are not built yet (AW super modules,
    generic protocols, Lua drivers): it reads each definition with the nearest built base class, so
    the manager can already hold, load and look up all of its libraries. Each gives way to its real
    class as that lands. */
template <typename NearestDefinition>
class ZPendingDefinitionLibrary final : public ZSimpleDefinitionLibrary<NearestDefinition>
{
public:
    explicit ZPendingDefinitionLibrary(const char* libraryName) : ZSimpleDefinitionLibrary<NearestDefinition>(libraryName) {}
};
