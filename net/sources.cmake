target_sources(zanvor_core PRIVATE
    net/ZNetworkNames.cpp
    net/ZNetworkThreadCleanupManager.cpp
    net/ZNetworkTimerManager.cpp
    net/ZNetworkTiming.cpp
    net/ZStartStopFrameReader.cpp
    net/ZTCPClient.cpp
    net/ZTCPClientBase.cpp
    net/ZTCPClientConnection.cpp
    net/ZTCPClientConnectionBase.cpp
    net/ZTCPTolvenClient.cpp
    net/ZTCPTolvenClientConnection.cpp
    net/ZTolvenBinaryMessage.cpp
    net/ZTolvenMessage.cpp
    net/ZTolvenNumericMessage.cpp
    net/ZTolvenPathTable.cpp
    net/ZTolvenStringMessage.cpp)
