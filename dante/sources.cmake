target_sources(zanvor_core PRIVATE
    dante/ZDanteBase.cpp
    dante/ZDanteBaseCommands.cpp
    dante/ZDanteConmonStatusHandlers.cpp
    dante/ZDanteDeviceProxy.cpp
    dante/ZDanteRegistrations.cpp
    dante/ZDanteBrowseProcessor.cpp
    dante/ZDanteConmonProcessor.cpp
    dante/ZDanteProcessDevice.cpp
    dante/ZDanteProcessDeviceList.cpp
    dante/ZDanteRequestTable.cpp
    dante/ZDanteRouteProcessor.cpp
    dante/ZDanteTiming.cpp
    dante/layer/ZDanteConmonBody.cpp
    dante/layer/ZDanteLayer.cpp
    dante/layer/ZDanteSimulatedLayer.cpp
    dante/layer/ZDanteSimulatedNetwork.cpp
    dante/layer/ZDanteUnavailableLayer.cpp)
