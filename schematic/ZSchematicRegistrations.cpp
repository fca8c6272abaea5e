#include "schematic/ZSchematicRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZCompilableLink.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZDSPActionTriggerCompilableComponent.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPFeedbackModuleComponent.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIO.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "schematic/ZKelbrandorSchematicContainer.h"
#include "schematic/ZModulePreset.h"
#include "schematic/ZSchematicContainer.h"

void ZregisterSchematicClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZModulePreset", &ZObjectFactory::ZmakeWithoutArgument<ZModulePreset>);
    factory.ZregisterClass("ZDSP3rdPartyControlList", &ZObjectFactory::ZmakeWithoutArgument<ZDSP3rdPartyControlList>);
    factory.ZregisterClass("ZDSPCompilableComponent", &ZObjectFactory::ZmakeWithoutArgument<ZDSPCompilableComponent>);
    factory.ZregisterClass("ZAWDSPModuleComponent", &ZObjectFactory::ZmakeWithoutArgument<ZAWDSPModuleComponent>);

    // IO modules, option cards and the blocks that compile in their own way.
    factory.ZregisterClass("ZDSPAudioIOModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPAudioIOModuleComponent>);
    factory.ZregisterClass("ZDSPLogicIOModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPLogicIOModuleComponent>);
    factory.ZregisterClass("ZDSPControlIOModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPControlIOModuleComponent>);
    factory.ZregisterClass("ZDSPNetworkIOModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPNetworkIOModuleComponent>);
    factory.ZregisterClass("ZDSPAudioPhysicalIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPAudioPhysicalIOCardComponent>);
    factory.ZregisterClass("ZDSPLogicPhysicalIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPLogicPhysicalIOCardComponent>);
    factory.ZregisterClass("ZDSPControlPhysicalIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPControlPhysicalIOCardComponent>);
    factory.ZregisterClass("ZDSPRelayPhysicalOutputCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPRelayPhysicalOutputCardComponent>);
    factory.ZregisterClass("ZDSPSerialPhysicalIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPSerialPhysicalIOCardComponent>);
    factory.ZregisterClass("ZDSPNetworkPhysicalIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPNetworkPhysicalIOCardComponent>);
    factory.ZregisterClass("ZDSPNetworkLogicPhysicalIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPNetworkLogicPhysicalIOCardComponent>);
    factory.ZregisterClass("ZDSPNetworkControlPhysicalIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPNetworkControlPhysicalIOCardComponent>);
    factory.ZregisterClass("ZDSPTriggerActionIOCardComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPTriggerActionIOCardComponent>);
    factory.ZregisterClass("ZDSPActionTriggerCompilableComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPActionTriggerCompilableComponent>);
    factory.ZregisterClass("ZDSPFeedbackModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDSPFeedbackModuleComponent>);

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
    // Physical points: compilable points whose links are the local links registered above.
    for (const auto& physical : ZDSPPhysicalIO::ZgetPhysicalKinds())
        factory.ZregisterClass(physical.kind.className,
                               [&physical](const ZFactoryArgument&) -> ZFactoryObject*
                               { return new ZDSPPhysicalIO(physical); });
    factory.ZregisterClass("ZControlSchematicContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlSchematicContainer>);
    factory.ZregisterClass("ZSchematicContainer", &ZObjectFactory::ZmakeWithoutArgument<ZSchematicContainer>);
    factory.ZregisterClass("ZKelbrandorSchematicContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZKelbrandorSchematicContainer>);
}
