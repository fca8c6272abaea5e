target_sources(zanvor_core PRIVATE
    devices/ZBaseDevice.cpp
    devices/ZDanteConnectionDetailContainer.cpp
    devices/ZDanteConnectionDetailDevice.cpp
    devices/ZDanteDevice.cpp
    devices/ZDeviceRegistrations.cpp
    devices/ZFamilyDevices.cpp
    devices/ZQuarvineDSPDevice.cpp
    devices/ZTolvenBaseDevice.cpp)
