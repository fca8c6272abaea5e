target_sources(zanvor_tests PRIVATE
    dante/ZDanteConfigCommandTests.cpp
    dante/ZDanteConmonBodyTests.cpp
    dante/ZDanteDeviceProxyManagerTests.cpp
    dante/ZDanteDeviceProxyTests.cpp
    dante/ZDanteEngineTests.cpp
    dante/ZDanteLifetimeTests.cpp
    dante/ZDanteProcessDeviceListTests.cpp
    dante/ZDanteProcessDeviceTests.cpp
    dante/ZDanteProcessorTests.cpp
    dante/ZDanteRequestTableTests.cpp
    dante/ZDanteSimulatedLayerTests.cpp
    dante/ZDanteSimulatedNetworkTests.cpp
    dante/ZDanteStatusHandlerTests.cpp
    dante/ZDanteUnavailableLayerTests.cpp)
