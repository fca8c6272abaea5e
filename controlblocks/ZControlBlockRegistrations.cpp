#include "controlblocks/ZControlBlockRegistrations.h"

#include "controlblocks/ZCTLStoreComponent.h"
#include "controlblocks/ZCTLUIBTN__CComponent.h"
#include "controlblocks/ZCTLUIMBTN_CComponent.h"
#include "controlblocks/ZCTLUISLID_CComponent.h"
#include "definitions/ZObjectFactory.h"

void ZregisterControlBlockClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZCTLLSTORE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLSTORE_CComponent>);
    factory.ZregisterClass("ZCTLNSTORE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNSTORE_CComponent>);
    factory.ZregisterClass("ZCTLBSTORE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBSTORE_CComponent>);
    factory.ZregisterClass("ZCTLUIBTN__CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUIBTN__CComponent>);
    factory.ZregisterClass("ZCTLUIMBTN_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUIMBTN_CComponent>);
    factory.ZregisterClass("ZCTLUISLID_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUISLID_CComponent>);
    factory.ZregisterClass("ZCTLUIRBTN_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUIRBTN_CComponent>);
}
