#pragma once

#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The AW super modules, filled from the user's library file at start-up; each definition reads
    its control list as it loads. */
class ZAWSuperModuleDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZAWSuperModuleDefinition>
{
public:
    ZAWSuperModuleDefinitionLibrary() : ZSimpleDefinitionLibrary("ZAWSuperModuleDefinitionLibrary") {}
};
