target_sources(zanvor_tests PRIVATE
    physical/devices/ZDantePhysicalDeviceTests.cpp
    physical/devices/ZDeviceListFileTests.cpp
    physical/devices/ZPhysicalDeviceManagerTests.cpp
    physical/devices/ZPhysicalDeviceTests.cpp
    physical/devices/ZQuarvineDanteAddressTests.cpp
    physical/devices/ZTolvenFirmwareUpgradeTests.cpp)
