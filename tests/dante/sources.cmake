target_sources(zanvor_tests PRIVATE
    dante/ZDanteProcessDeviceListTests.cpp
    dante/ZDanteProcessDeviceTests.cpp
    dante/ZDanteUnavailableLayerTests.cpp)
