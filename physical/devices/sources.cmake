target_sources(zanvor_core PRIVATE
    physical/devices/ZDantePhysicalDevice.cpp
    physical/devices/ZDeviceListFile.cpp
    physical/devices/ZDeviceNetworkSequence.cpp
    physical/devices/ZIP232PhysicalDevice.cpp
    physical/devices/ZKelbrandorDSPPhysicalDevice.cpp
    physical/devices/ZPhysicalDevice.cpp
    physical/devices/ZPhysicalDeviceManager.cpp
    physical/devices/ZPhysicalDeviceRegistrations.cpp
    physical/devices/ZQuarvinePhysicalDevices.cpp
    physical/devices/ZRecoveryDevice.cpp
    physical/devices/ZTolvenPhysicalDevices.cpp)
