target_sources(zanvor_tests PRIVATE
    devices/ZBaseDeviceTests.cpp
    devices/ZTolvenBaseDeviceTests.cpp)
