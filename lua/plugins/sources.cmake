target_sources(zanvor_core PRIVATE
    lua/plugins/ZLuaAppPlugInAPI.cpp
    lua/plugins/ZLuaApplicationPlugInManager.cpp
    lua/plugins/ZLuaApplicationPlugInProcessor.cpp)
