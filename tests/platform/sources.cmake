target_sources(zanvor_tests PRIVATE
    platform/ZNetworkInterfacesTests.cpp
    platform/ZPlatformTimeTests.cpp
    platform/ZSafeFileWriterTests.cpp
    platform/ZSmallObjectPoolTests.cpp
    platform/ZSocketCallsTests.cpp
    platform/ZUserFoldersTests.cpp
    platform/ZValueNumbersTests.cpp)
