#include "definitions/ZObjectFactory.h"

#include "model/ZComponentEditingAttributes.h"
#include "model/ZContainerEditingAttributes.h"
#include "model/ZDSPComponentEditingAttributes.h"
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

// Each subsystem registers its classes here as it is built; a class that is tabled but not
// registered is refused by the factory like a reserved id.
void ZregisterFactoryClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZComponentEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZComponentEditingAttributes>);
    factory.ZregisterClass("ZContainerEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZContainerEditingAttributes>);
    factory.ZregisterClass("ZDSPComponentEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZDSPComponentEditingAttributes>);

    factory.ZregisterClass("ZIO", &ZObjectFactory::ZmakeWithoutArgument<ZIO>);
    factory.ZregisterClass("ZLink", &ZObjectFactory::ZmakeWithoutArgument<ZLink>);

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
    factory.ZsetContainerOptionsHook(&ZBaseContainer::ZapplyFactoryOptions);
}
