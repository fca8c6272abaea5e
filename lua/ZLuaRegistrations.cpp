#include "lua/ZLuaRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "lua/ZCTLULUA___CComponent.h"

void ZregisterLuaClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZCTLULUA___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLULUA___CComponent>);
}
