#include "model/ZModelRegistrations.h"

#include "definitions/ZObjectFactory.h"

#include "model/ZComponentEditingAttributes.h"
#include "model/ZContainerEditingAttributes.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "model/ZDeviceIOCard.h"
#include "model/ZBaseContainer.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZSystemComponent.h"
#include "model/ZSystemIO.h"
#include "model/ZSystemLink.h"

void ZregisterModelClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZComponentEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZComponentEditingAttributes>);
    factory.ZregisterClass("ZContainerEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZContainerEditingAttributes>);
    factory.ZregisterClass("ZDSPComponentEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZDSPComponentEditingAttributes>);

    factory.ZregisterClass("ZIO", &ZObjectFactory::ZmakeWithoutArgument<ZIO>);
    factory.ZregisterClass("ZLink", &ZObjectFactory::ZmakeWithoutArgument<ZLink>);
    factory.ZregisterClass("ZDeviceIOCard", [](const ZFactoryArgument& argument) -> ZFactoryObject* {
        return new ZDeviceIOCard(argument.definition);
    });

    factory.ZregisterClass("ZProjectContainer", &ZObjectFactory::ZmakeWithoutArgument<ZProjectContainer>);
    factory.ZregisterClass("ZProjectPresetContainer", &ZObjectFactory::ZmakeWithoutArgument<ZProjectPresetContainer>);
    factory.ZregisterClass("ZProjectPreset", &ZObjectFactory::ZmakeWithoutArgument<ZProjectPreset>);
    factory.ZregisterClass("ZProjectScheduleContainer", &ZObjectFactory::ZmakeWithoutArgument<ZProjectScheduleContainer>);
    factory.ZregisterClass("ZProjectScheduleComponent", &ZObjectFactory::ZmakeWithoutArgument<ZProjectScheduleComponent>);
    factory.ZregisterClass("ZProjectThirdPartyControlContainer", &ZObjectFactory::ZmakeWithoutArgument<ZProjectThirdPartyControlContainer>);
    factory.ZregisterClass("ZProjectThirdPartyControlComponent", &ZObjectFactory::ZmakeWithoutArgument<ZProjectThirdPartyControlComponent>);
    factory.ZregisterClass("ZProjectWebServerContainer", &ZObjectFactory::ZmakeWithoutArgument<ZProjectWebServerContainer>);
    factory.ZregisterClass("ZKelbrandorWebServerContainer", &ZObjectFactory::ZmakeWithoutArgument<ZKelbrandorWebServerContainer>);
    factory.ZregisterClass("ZCANControllerContainer", &ZObjectFactory::ZmakeWithoutArgument<ZCANControllerContainer>);
    factory.ZregisterClass("ZLuaDriverContainer", &ZObjectFactory::ZmakeWithoutArgument<ZLuaDriverContainer>);

    // The system-view points and cables: one class each, told its member's kind.
    factory.ZregisterClass("ZSystemComponent", &ZObjectFactory::ZmakeWithoutArgument<ZSystemComponent>);
    factory.ZregisterClass("ZSystemLink", [](const ZFactoryArgument&) -> ZFactoryObject* { return new ZSystemLink(""); });
    for (const auto& kind : ZSystemIO::ZgetKinds())
    {
        const bool detail = kind.pointType == ZSystemIO::danteDetailPointType;
        factory.ZregisterClass(kind.className, [&kind](const ZFactoryArgument&) -> ZFactoryObject* { return new ZSystemIO(kind); });
        factory.ZregisterClass(kind.linkClassName, [&kind, detail](const ZFactoryArgument&) -> ZFactoryObject*
                               { return new ZSystemLink(kind.prefix, detail); });
    }

    factory.ZsetContainerOptionsHook(&ZBaseContainer::ZapplyFactoryOptions);
}
