target_sources(zanvor_core PRIVATE
    lua/ZCTLULUA___CComponent.cpp
    lua/ZLuaBlockState.cpp
    lua/ZLuaDeviceDriverManager.cpp
    lua/ZLuaDeviceDriverProcessor.cpp
    lua/ZLuaDeviceDriverSockets.cpp
    lua/ZLuaDeviceDriverWebClients.cpp
    lua/ZLuaDriverAPI.cpp
    lua/ZLuaDriverLogging.cpp
    lua/ZLuaParameterStore.cpp
    lua/ZLuaRegistrations.cpp
    lua/ZLuaScriptCalls.cpp
    lua/ZLuaScriptRules.cpp
    lua/ZLuaState.cpp
    lua/detail/ZLuaBoundedLibrary.cpp
    lua/detail/ZLuaPattern.cpp
    lua/detail/ZLuaPatternFunctions.cpp
    lua/detail/ZLuaSandbox.cpp)
