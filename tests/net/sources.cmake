target_sources(zanvor_tests PRIVATE
    net/ZGenericFramingTests.cpp
    net/ZGenericTestSupport.cpp
    net/ZNetworkNamesTests.cpp
    net/ZNetworkTestSupport.cpp
    net/ZNetworkThreadCleanupManagerTests.cpp
    net/ZNetworkTimerManagerTests.cpp
    net/ZSimulatorProcess.cpp
    net/ZTCPClientTests.cpp
    net/ZTCPGenericClientTests.cpp
    net/ZTCPTolvenClientTests.cpp
    net/ZTestTCPPeer.cpp
    net/ZTestUDPPeer.cpp
    net/ZTolvenMessageTests.cpp
    net/ZTolvenPathTableTests.cpp
    net/ZUDPClientTests.cpp
    net/ZUDPFramingTests.cpp
    net/ZUDPServerTests.cpp)
