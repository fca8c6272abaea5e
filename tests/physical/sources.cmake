target_sources(zanvor_tests PRIVATE
    physical/ZDeviceIDTests.cpp)
