target_sources(zanvor_core PRIVATE
    dante/ZDanteProcessDevice.cpp
    dante/ZDanteProcessDeviceList.cpp
    dante/layer/ZDanteLayer.cpp
    dante/layer/ZDanteUnavailableLayer.cpp)
