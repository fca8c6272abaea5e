target_sources(zanvor_tests PRIVATE
    lua/ZCTLULUA___CComponentTests.cpp
    lua/ZLuaDeviceDriverManagerTests.cpp
    lua/ZLuaDeviceDriverProcessorTests.cpp
    lua/ZLuaDriverCallbackTests.cpp
    lua/ZLuaDriverSocketTests.cpp
    lua/ZLuaDriverWebClientTests.cpp
    lua/ZLuaParameterStoreTests.cpp
    lua/ZLuaPatternTests.cpp
    lua/ZLuaSandboxTests.cpp)
