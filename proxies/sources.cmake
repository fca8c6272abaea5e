target_sources(zanvor_core PRIVATE
    proxies/ZBaseProxy.cpp
    proxies/ZDSPProxy.cpp
    proxies/ZDSPProxyManager.cpp
    proxies/ZDeviceProxy.cpp
    proxies/ZDeviceProxyManager.cpp
    proxies/ZProxyProcessorPool.cpp
    proxies/ZProxyRegistrations.cpp
    proxies/ZProxyThrottle.cpp
    proxies/ZQuarvineDeviceProxies.cpp
    proxies/ZTolvenDeviceProxies.cpp)
