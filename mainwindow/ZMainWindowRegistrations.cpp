#include "mainwindow/ZMainWindowRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "mainwindow/Z3rdPartyDeviceGUIComponent.h"
#include "mainwindow/ZDanteConnectionViewGUIComponents.h"
#include "mainwindow/ZDanteDeviceGUIComponent.h"
#include "mainwindow/ZDeviceGUIComponent.h"
#include "mainwindow/ZNVDanteDeviceGUIComponent.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNVIP232DeviceGUIComponent.h"
#include "mainwindow/ZNVKelbrandorDSPDeviceGUIComponent.h"
#include "mainwindow/ZNVQuarvineDeviceGUIComponent.h"
#include "mainwindow/ZNVTolvenControlDeviceGUIComponent.h"
#include "mainwindow/ZNVTolvenDSPDeviceGUIComponent.h"
#include "mainwindow/ZNVTolvenZWPIODeviceGUIComponent.h"
#include "mainwindow/ZNVZwallDeviceGUIComponent.h"
#include "mainwindow/ZQuarvineDeviceGUIComponent.h"
#include "mainwindow/ZTolvenControlDeviceGUIComponent.h"
#include "mainwindow/ZZwallDeviceGUIComponent.h"
#include "model/ZComponent.h"
#include "physical/devices/ZPhysicalDevice.h"

namespace
{
/** A tile made with the physical device it shows. */
template <typename Tile>
ZFactoryObject* makeTile(const ZFactoryArgument& argument)
{
    return new Tile(dynamic_cast<ZPhysicalDevice*>(argument.object));
}

/** A device block made with the project device it shows. */
template <typename Block>
ZFactoryObject* makeBlock(const ZFactoryArgument& argument)
{
    return new Block(dynamic_cast<ZComponent*>(argument.object));
}
} // namespace

void ZregisterMainWindowClasses(ZObjectFactory& factory)
{
    // Every family has a tile of its own; a device whose model names none gets the base tile.
    factory.ZregisterClass("ZNVDeviceGUIComponent", &makeTile<ZNVDeviceGUIComponent>);
    factory.ZregisterClass("ZNVQuarvineDeviceGUIComponent", &makeTile<ZNVQuarvineDeviceGUIComponent>);
    factory.ZregisterClass("ZNVQuarvineDSPDeviceGUIComponent", &makeTile<ZNVQuarvineDSPDeviceGUIComponent>);
    factory.ZregisterClass("ZNVQuarvineMiniDeviceGUIComponent", &makeTile<ZNVQuarvineMiniDeviceGUIComponent>);
    factory.ZregisterClass("ZNVQuarvineTouchDeviceGUIComponent", &makeTile<ZNVQuarvineTouchDeviceGUIComponent>);
    factory.ZregisterClass("ZNVQuarvinePCDeviceGUIComponent", &makeTile<ZNVQuarvinePCDeviceGUIComponent>);
    factory.ZregisterClass("ZNVQuarvineSMDeviceGUIComponent", &makeTile<ZNVQuarvineSMDeviceGUIComponent>);
    factory.ZregisterClass("ZNVDanteDeviceGUIComponent", &makeTile<ZNVDanteDeviceGUIComponent>);
    factory.ZregisterClass("ZNVIP232DeviceGUIComponent", &makeTile<ZNVIP232DeviceGUIComponent>);
    factory.ZregisterClass("ZNVKelbrandorDSPDeviceGUIComponent", &makeTile<ZNVKelbrandorDSPDeviceGUIComponent>);
    factory.ZregisterClass("ZNVTolvenDSPDeviceGUIComponent", &makeTile<ZNVTolvenDSPDeviceGUIComponent>);
    factory.ZregisterClass("ZNVTolvenZWPIODeviceGUIComponent", &makeTile<ZNVTolvenZWPIODeviceGUIComponent>);
    factory.ZregisterClass("ZNVTolvenControlDeviceGUIComponent", &makeTile<ZNVTolvenControlDeviceGUIComponent>);
    factory.ZregisterClass("ZNVZwallDeviceGUIComponent", &makeTile<ZNVZwallDeviceGUIComponent>);

    factory.ZregisterClass("ZDeviceGUIComponent", &makeBlock<ZDeviceGUIComponent>);
    factory.ZregisterClass("ZGenericDeviceGUIComponent", &makeBlock<ZGenericDeviceGUIComponent>);
    factory.ZregisterClass("ZIP232DeviceGUIComponent", &makeBlock<ZIP232DeviceGUIComponent>);
    factory.ZregisterClass("Z3rdPartyDeviceGUIComponent", &makeBlock<Z3rdPartyDeviceGUIComponent>);
    factory.ZregisterClass("ZQuarvineDeviceGUIComponent", &makeBlock<ZQuarvineDeviceGUIComponent>);
    factory.ZregisterClass("ZQuarvineDSPDeviceGUIComponent", &makeBlock<ZQuarvineDSPDeviceGUIComponent>);
    factory.ZregisterClass("ZQuarvineMiniDeviceGUIComponent", &makeBlock<ZQuarvineMiniDeviceGUIComponent>);
    factory.ZregisterClass("ZQuarvineTouchDeviceGUIComponent", &makeBlock<ZQuarvineTouchDeviceGUIComponent>);
    factory.ZregisterClass("ZQuarvinePCDeviceGUIComponent", &makeBlock<ZQuarvinePCDeviceGUIComponent>);
    factory.ZregisterClass("ZQuarvineSMDeviceGUIComponent", &makeBlock<ZQuarvineSMDeviceGUIComponent>);
    factory.ZregisterClass("ZTolvenDSPDeviceGUIComponent", &makeBlock<ZTolvenDSPDeviceGUIComponent>);
    factory.ZregisterClass("ZKelbrandorDSPDeviceGUIComponent", &makeBlock<ZKelbrandorDSPDeviceGUIComponent>);
    factory.ZregisterClass("ZZwallDeviceGUIComponent", &makeBlock<ZZwallDeviceGUIComponent>);
    factory.ZregisterClass("ZTolvenControlDeviceGUIComponent", &makeBlock<ZTolvenControlDeviceGUIComponent>);
    factory.ZregisterClass("ZDanteDeviceGUIComponent", &makeBlock<ZDanteDeviceGUIComponent>);

    // The four views of a device in the Dante connection view.
    factory.ZregisterClass("ZDVDanteOverviewGUIComponent", &makeBlock<ZDVDanteOverviewGUIComponent>);
    factory.ZregisterClass("ZDVDanteDetailGUIComponent", &makeBlock<ZDVDanteDetailGUIComponent>);
    factory.ZregisterClass("ZDVDanteHorTransmitterGUIComponent", &makeBlock<ZDVDanteHorTransmitterGUIComponent>);
    factory.ZregisterClass("ZDVDanteVerReceiverGUIComponent", &makeBlock<ZDVDanteVerReceiverGUIComponent>);
}
