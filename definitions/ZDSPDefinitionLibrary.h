#pragma once

#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The DSP modules of schematics, filled from their embedded file. */
class ZDSPDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZDSPModuleDefinition>
{
public:
    ZDSPDefinitionLibrary() : ZSimpleDefinitionLibrary("ZDSPDefinitionLibrary") {}
};

/** The blocks of control schematics (module definitions with CTL_PARAMETERs), filled from their
    embedded file. */
class ZCTLDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZDSPModuleDefinition>
{
public:
    ZCTLDefinitionLibrary() : ZSimpleDefinitionLibrary("ZCTLDefinitionLibrary") {}
};
