target_sources(zanvor_core PRIVATE
    devices/ZBaseDevice.cpp
    devices/ZDanteConnectionDetailContainer.cpp
    devices/ZDanteConnectionDetailDevice.cpp
    devices/ZDanteDevice.cpp
    devices/ZDanteLuaDevice.cpp
    devices/ZDevicePanelFiles.cpp
    devices/ZDeviceRegistrations.cpp
    devices/ZFamilyDevices.cpp
    devices/ZPanelConfigDevice.cpp
    devices/ZQuarvineDSPDevice.cpp
    devices/ZQuarvinePanelDevices.cpp
    devices/ZSchematicDSPDevice.cpp
    devices/ZTolvenBaseDevice.cpp
    devices/ZTolvenControlDevice.cpp
    devices/ZTolvenDSPDevice.cpp
    devices/ZZwallDevice.cpp
    devices/detail/ZPanelSideFiles.cpp)
