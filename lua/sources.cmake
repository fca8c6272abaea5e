target_sources(zanvor_core PRIVATE
    lua/ZCTLULUA___CComponent.cpp
    lua/ZLuaBlockState.cpp
    lua/ZLuaParameterStore.cpp
    lua/ZLuaRegistrations.cpp
    lua/ZLuaState.cpp
    lua/detail/ZLuaBoundedLibrary.cpp
    lua/detail/ZLuaPattern.cpp
    lua/detail/ZLuaPatternFunctions.cpp
    lua/detail/ZLuaSandbox.cpp)
