#include "physical/devices/ZPhysicalDeviceRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZIP232PhysicalDevice.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZDeviceProxy.h"

namespace
{
template <typename Device>
void registerDevice(ZObjectFactory& factory, const char* className)
{
    factory.ZregisterClass(className, [](const ZFactoryArgument& argument) -> ZFactoryObject* {
        return new Device(dynamic_cast<ZDeviceProxy*>(argument.object));
    });
}
} // namespace

void ZregisterPhysicalDeviceClasses(ZObjectFactory& factory)
{
    registerDevice<ZPhysicalDevice>(factory, "ZPhysicalDevice");
    registerDevice<ZQuarvinePhysicalDevice>(factory, "ZQuarvinePhysicalDevice");
    registerDevice<ZQuarvineDSPPhysicalDevice>(factory, "ZQuarvineDSPPhysicalDevice");
    registerDevice<ZQuarvineMiniPhysicalDevice>(factory, "ZQuarvineMiniPhysicalDevice");
    registerDevice<ZQuarvineTouchPhysicalDevice>(factory, "ZQuarvineTouchPhysicalDevice");
    registerDevice<ZQuarvinePCPhysicalDevice>(factory, "ZQuarvinePCPhysicalDevice");
    registerDevice<ZQuarvineSMPhysicalDevice>(factory, "ZQuarvineSMPhysicalDevice");
    registerDevice<ZDantePhysicalDevice>(factory, "ZDantePhysicalDevice");
    registerDevice<ZTolvenDSPPhysicalDevice>(factory, "ZTolvenDSPPhysicalDevice");
    registerDevice<ZTolvenControlPhysicalDevice>(factory, "ZTolvenControlPhysicalDevice");
    registerDevice<ZIP232PhysicalDevice>(factory, "ZIP232PhysicalDevice");
    registerDevice<ZZtouchPhysicalDevice>(factory, "ZZtouchPhysicalDevice");
    registerDevice<ZZwallPhysicalDevice>(factory, "ZZwallPhysicalDevice");
    registerDevice<ZTolvenZWPIOPhysicalDevice>(factory, "ZTolvenZWPIOPhysicalDevice");
    registerDevice<ZZWPMertoPhysicalDevice>(factory, "ZZWPMertoPhysicalDevice");
    registerDevice<ZKelbrandorDSPPhysicalDevice>(factory, "ZKelbrandorDSPPhysicalDevice");
}
