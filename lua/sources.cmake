target_sources(zanvor_core PRIVATE
    lua/ZCTLULUA___CComponent.cpp
    lua/ZLuaBlockState.cpp
    lua/ZLuaParameterStore.cpp
    lua/ZLuaRegistrations.cpp
    lua/ZLuaState.cpp)
