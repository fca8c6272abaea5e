target_sources(zanvor_core PRIVATE
    dante/ZDanteProcessDevice.cpp
    dante/ZDanteProcessDeviceList.cpp
    dante/layer/ZDanteConmonBody.cpp
    dante/layer/ZDanteLayer.cpp
    dante/layer/ZDanteSimulatedLayer.cpp
    dante/layer/ZDanteSimulatedNetwork.cpp
    dante/layer/ZDanteUnavailableLayer.cpp)
