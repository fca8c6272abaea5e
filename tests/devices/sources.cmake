target_sources(zanvor_tests PRIVATE
    devices/ZBaseDeviceTests.cpp
    devices/ZDanteDeviceTests.cpp
    devices/ZQuarvineDSPDeviceTests.cpp
    devices/ZQuarvineDSPProjectTests.cpp
    devices/ZTolvenBaseDeviceTests.cpp)
