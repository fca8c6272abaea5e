target_sources(zanvor_core PRIVATE
    lua/ZLuaParameterStore.cpp)
