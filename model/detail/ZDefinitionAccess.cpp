#include "model/detail/ZDefinitionAccess.h"

namespace
{
const ZDefinitionAccess* installedAccess = nullptr;
} // namespace

void ZDefinitionAccess::ZinstallAccess(const ZDefinitionAccess* access) noexcept
{
    installedAccess = access;
}

const ZDefinitionAccess* ZDefinitionAccess::Zget() noexcept
{
    return installedAccess;
}

ZObjectDefinition* ZDefinitionAccess::ZfindDefinition(int definitionId)
{
    return installedAccess != nullptr ? installedAccess->ZgetDefinition(definitionId) : nullptr;
}
