#include "mainwindow/ZMainWindowRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "physical/devices/ZPhysicalDevice.h"

namespace
{
/** A tile made with the physical device it shows. */
template <typename Tile>
ZFactoryObject* makeTile(const ZFactoryArgument& argument)
{
    return new Tile(dynamic_cast<ZPhysicalDevice*>(argument.object));
}
} // namespace

void ZregisterMainWindowClasses(ZObjectFactory& factory)
{
    // Every family's tile shows its device completely with the base tile; a family that adds
    // menus and buttons registers its own class under its name instead.
    for (const char* name :
         { "ZNVDeviceGUIComponent", "ZNVQuarvineDeviceGUIComponent", "ZNVQuarvineDSPDeviceGUIComponent",
           "ZNVQuarvineMiniDeviceGUIComponent", "ZNVQuarvineTouchDeviceGUIComponent", "ZNVQuarvinePCDeviceGUIComponent",
           "ZNVQuarvineSMDeviceGUIComponent", "ZNVDanteDeviceGUIComponent", "ZNVTolvenDSPDeviceGUIComponent",
           "ZNVTolvenControlDeviceGUIComponent", "ZNVIP232DeviceGUIComponent", "ZNVZwallDeviceGUIComponent",
           "ZNVTolvenZWPIODeviceGUIComponent", "ZNVKelbrandorDSPDeviceGUIComponent" })
        factory.ZregisterClass(name, &makeTile<ZNVDeviceGUIComponent>);
}
