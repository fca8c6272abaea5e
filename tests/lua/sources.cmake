target_sources(zanvor_tests PRIVATE
    lua/ZLuaParameterStoreTests.cpp)
