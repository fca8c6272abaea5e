target_sources(zanvor_core PRIVATE
    net/ZNetworkNames.cpp
    net/ZNetworkThreadCleanupManager.cpp
    net/ZNetworkTimerManager.cpp
    net/ZNetworkTiming.cpp)
