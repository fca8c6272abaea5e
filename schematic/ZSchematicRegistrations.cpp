#include "schematic/ZSchematicRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZCompilableLink.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZModulePreset.h"

void ZregisterSchematicClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZModulePreset", &ZObjectFactory::ZmakeWithoutArgument<ZModulePreset>);
    factory.ZregisterClass("ZDSP3rdPartyControlList", &ZObjectFactory::ZmakeWithoutArgument<ZDSP3rdPartyControlList>);
    factory.ZregisterClass("ZDSPCompilableComponent", &ZObjectFactory::ZmakeWithoutArgument<ZDSPCompilableComponent>);
    factory.ZregisterClass("ZAWDSPModuleComponent", &ZObjectFactory::ZmakeWithoutArgument<ZAWDSPModuleComponent>);

    // The points and links of compilable blocks: one class each, told its member's kind.
    const auto& plain = ZCompilableIO::ZgetPlainKind();
    factory.ZregisterClass(plain.className, [&plain](const ZFactoryArgument&) -> ZFactoryObject* { return new ZCompilableIO(plain); });
    factory.ZregisterClass(plain.linkClassName, [](const ZFactoryArgument&) -> ZFactoryObject* { return new ZCompilableLink(""); });
    for (const auto& kind : ZCompilableIO::ZgetKinds())
    {
        factory.ZregisterClass(kind.className, [&kind](const ZFactoryArgument&) -> ZFactoryObject* { return new ZCompilableIO(kind); });
        factory.ZregisterClass(kind.linkClassName, [&kind](const ZFactoryArgument&) -> ZFactoryObject*
                               { return new ZCompilableLink(kind.prefix); });
    }
    factory.ZregisterClass("ZControlSchematicContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlSchematicContainer>);
}
