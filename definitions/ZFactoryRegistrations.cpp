#include "definitions/ZObjectFactory.h"

#include "model/ZComponentEditingAttributes.h"
#include "model/ZContainerEditingAttributes.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "model/ZDeviceIOCard.h"
#include "definitions/ZIOBoardDefinition.h"
#include "model/ZBaseContainer.h"
#include "model/ZIO.h"
#include "model/ZLink.h"

// Each subsystem registers its classes here as it is built; a class that is tabled but not
// registered is refused by the factory like a reserved id.
void ZregisterFactoryClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZComponentEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZComponentEditingAttributes>);
    factory.ZregisterClass("ZContainerEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZContainerEditingAttributes>);
    factory.ZregisterClass("ZDSPComponentEditingAttributes", &ZObjectFactory::ZmakeWithoutArgument<ZDSPComponentEditingAttributes>);

    factory.ZregisterClass("ZIO", &ZObjectFactory::ZmakeWithoutArgument<ZIO>);
    factory.ZregisterClass("ZLink", &ZObjectFactory::ZmakeWithoutArgument<ZLink>);
    factory.ZregisterClass("ZDeviceIOCard", [](const ZFactoryArgument& argument) -> ZBaseObject* {
        return new ZDeviceIOCard(dynamic_cast<const ZIOBoardDefinition*>(argument.definition));
    });
    factory.ZsetContainerOptionsHook(&ZBaseContainer::ZapplyFactoryOptions);
}
