target_sources(zanvor_tests PRIVATE
    devices/ZBaseDeviceTests.cpp
    devices/ZDanteConnectionDetailContainerTests.cpp
    devices/ZDanteDeviceTests.cpp
    devices/ZDanteDriverTests.cpp
    devices/ZDantePanelTemplateTests.cpp
    devices/ZDanteRoutingEndToEndTests.cpp
    devices/ZKelbrandorDSPDeviceTests.cpp
    devices/ZQuarConsoleDeviceTests.cpp
    devices/ZQuarvineDSPDeviceTests.cpp
    devices/ZQuarvineDSPProjectTests.cpp
    devices/ZQuarvinePanelDeviceTests.cpp
    devices/ZQuarvineSMDeviceTests.cpp
    devices/ZTolvenBaseDeviceTests.cpp
    devices/ZTolvenControlDeviceTests.cpp
    devices/ZTolvenDSPCompileTests.cpp
    devices/ZTolvenDSPDeviceTests.cpp
    devices/ZZwallDeviceTests.cpp)
