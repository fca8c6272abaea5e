#pragma once

#include "definitions/ZSimpleDefinitionLibrary.h"

/** A library read with a more general definition class than its own kind (generic protocols,
    Lua drivers): each definition keeps the fields that class reads, so the manager holds,
    loads and looks up these libraries like all the others. */
template <typename NearestDefinition>
class ZGeneralDefinitionLibrary final : public ZSimpleDefinitionLibrary<NearestDefinition>
{
public:
    explicit ZGeneralDefinitionLibrary(const char* libraryName) : ZSimpleDefinitionLibrary<NearestDefinition>(libraryName) {}
};
