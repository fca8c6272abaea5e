#include "dante/ZDanteRegistrations.h"

#include "dante/ZDanteDeviceProxy.h"
#include "definitions/ZObjectFactory.h"

void ZregisterDanteClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZDanteDeviceProxy",
                           [](const ZFactoryArgument& argument) -> ZFactoryObject*
                           { return new ZDanteDeviceProxy(argument.identity); });
}
