#include "schematic/ZSchematicRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZModulePreset.h"

void ZregisterSchematicClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZModulePreset", &ZObjectFactory::ZmakeWithoutArgument<ZModulePreset>);
    factory.ZregisterClass("ZDSP3rdPartyControlList", &ZObjectFactory::ZmakeWithoutArgument<ZDSP3rdPartyControlList>);
}
