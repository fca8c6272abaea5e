target_sources(zanvor_core PRIVATE
    lua/plugins/ZLuaAppPlugInAPI.cpp
    lua/plugins/ZLuaApplicationPlugInData.cpp
    lua/plugins/ZLuaApplicationPlugInManager.cpp
    lua/plugins/ZLuaApplicationPlugInProcessor.cpp)
