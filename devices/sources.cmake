target_sources(zanvor_core PRIVATE
    devices/ZBaseDevice.cpp
    devices/ZDeviceRegistrations.cpp
    devices/ZFamilyDevices.cpp
    devices/ZTolvenBaseDevice.cpp)
