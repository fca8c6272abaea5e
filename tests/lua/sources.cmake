target_sources(zanvor_tests PRIVATE
    lua/ZCTLULUA___CComponentTests.cpp
    lua/ZLuaParameterStoreTests.cpp
    lua/ZLuaPatternTests.cpp
    lua/ZLuaSandboxTests.cpp)
