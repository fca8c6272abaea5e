target_sources(zanvor_core PRIVATE
    platform/ZNetworkInterfaces_linux.cpp
    platform/ZPlatformTime.cpp
    platform/ZProcessSetup_linux.cpp
    platform/ZReleasableMemory_linux.cpp
    platform/ZRegularFileReader_linux.cpp
    platform/ZSafeFileWriter_linux.cpp
    platform/ZSerialCalls_linux.cpp
    platform/ZSmallObjectPool.cpp
    platform/ZSocketCalls_linux.cpp
    platform/ZThreadCheck.cpp
    platform/ZUserFolders_linux.cpp)
