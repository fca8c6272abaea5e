target_sources(zanvor_tests PRIVATE
    dante/ZDanteConmonBodyTests.cpp
    dante/ZDanteProcessDeviceListTests.cpp
    dante/ZDanteProcessDeviceTests.cpp
    dante/ZDanteSimulatedLayerTests.cpp
    dante/ZDanteSimulatedNetworkTests.cpp
    dante/ZDanteUnavailableLayerTests.cpp)
