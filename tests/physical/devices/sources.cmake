target_sources(zanvor_tests PRIVATE
    physical/devices/ZPhysicalDeviceTests.cpp)
