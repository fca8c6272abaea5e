#include "devices/ZDeviceRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "devices/ZDanteLuaDevice.h"
#include "devices/ZFamilyDevices.h"
#include "devices/ZKelbrandorDSPDevice.h"
#include "devices/ZQuarConsoleDevice.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "devices/ZQuarvinePanelDevices.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "devices/ZZwallDevice.h"
#include "physical/devices/ZPhysicalDevice.h"

namespace
{
template <typename Device>
void registerDevice(ZObjectFactory& factory, const char* className)
{
    factory.ZregisterClass(className, [](const ZFactoryArgument& argument) -> ZFactoryObject* {
        return new Device(dynamic_cast<ZPhysicalDevice*>(argument.object));
    });
}
} // namespace

void ZregisterDeviceClasses(ZObjectFactory& factory)
{
    registerDevice<ZGenericDevice>(factory, "ZGenericDevice");
    registerDevice<Z3rdPartyDevice>(factory, "Z3rdPartyDevice");
    registerDevice<ZQuarvineDSPDevice>(factory, "ZQuarvineDSPDevice");
    registerDevice<ZQuarvineTouchDevice>(factory, "ZQuarvineTouchDevice");
    registerDevice<ZQuarvinePCDevice>(factory, "ZQuarvinePCDevice");
    registerDevice<ZQuarvineMiniDevice>(factory, "ZQuarvineMiniDevice");
    registerDevice<ZQuarvineSMDevice>(factory, "ZQuarvineSMDevice");
    registerDevice<ZDanteDevice>(factory, "ZDanteDevice");
    registerDevice<ZDanteConnectionDetailDevice>(factory, "ZDanteConnectionDetailDevice");
    registerDevice<ZDanteLuaDevice>(factory, "ZDanteLuaDevice");
    registerDevice<ZZwallDevice>(factory, "ZZwallDevice");
    registerDevice<ZZWPMertoDevice>(factory, "ZZWPMertoDevice");
    registerDevice<ZTolvenControlDevice>(factory, "ZTolvenControlDevice");
    registerDevice<ZLobrateControlDevice>(factory, "ZLobrateControlDevice");
    registerDevice<ZTolvenDSPDevice>(factory, "ZTolvenDSPDevice");
    registerDevice<ZTolvenZWPIODevice>(factory, "ZTolvenZWPIODevice");
    registerDevice<ZKelbrandorDSPDevice>(factory, "ZKelbrandorDSPDevice");
    registerDevice<ZQuarConsoleDevice>(factory, "ZQuarConsoleDevice");
}
