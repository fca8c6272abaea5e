#include "app/ZClassRegistrations.h"

#include "controlblocks/ZControlBlockRegistrations.h"
#include "dante/ZDanteRegistrations.h"
#include "devices/ZDeviceRegistrations.h"
#include "dialogs/ZDialogRegistrations.h"
#include "dialogs/devicesetup/ZDeviceSetupRegistrations.h"
#include "editors/ZEditorRegistrations.h"
#include "gui/ZGUIRegistrations.h"
#include "gui/controls/ZGUIControlRegistrations.h"
#include "lua/ZLuaRegistrations.h"
#include "mainwindow/ZMainWindowRegistrations.h"
#include "model/ZModelRegistrations.h"
#include "panels/ZPanelRegistrations.h"
#include "physical/devices/ZPhysicalDeviceRegistrations.h"
#include "proxies/ZProxyRegistrations.h"
#include "schematic/ZSchematicRegistrations.h"

void ZregisterProgramClasses(ZObjectFactory& factory)
{
    // In the order of cmake/layers.txt; each folder that gets factory classes adds its line here.
    ZregisterModelClasses(factory);
    ZregisterSchematicClasses(factory);
    ZregisterControlBlockClasses(factory);
    ZregisterLuaClasses(factory);
    ZregisterProxyClasses(factory);
    ZregisterDanteClasses(factory);
    ZregisterPhysicalDeviceClasses(factory);
    ZregisterPanelClasses(factory);
    ZregisterDeviceClasses(factory);
    ZregisterGUIClasses(factory);
    ZregisterGUIControlClasses(factory);
    ZregisterEditorClasses(factory);
    ZregisterDialogClasses(factory);
    ZregisterDeviceSetupDialogs(factory);
    ZregisterMainWindowClasses(factory);
}
