target_sources(zanvor_tests PRIVATE
    lua/plugins/ZLuaAppParameterTests.cpp
    lua/plugins/ZLuaAppPlugInAPITests.cpp
    lua/plugins/ZLuaAppPlugInDataTests.cpp
    lua/plugins/ZLuaApplicationPlugInTests.cpp
    lua/plugins/ZLuaPlugInReachTests.cpp)
