target_sources(zanvor_core PRIVATE
    proxies/ZBaseProxy.cpp
    proxies/ZDSPProxy.cpp
    proxies/ZDSPProxyManager.cpp
    proxies/ZDeviceProxy.cpp
    proxies/ZDeviceProxyManager.cpp
    proxies/ZIP232DeviceProxy.cpp
    proxies/ZIP232DeviceProxyManager.cpp
    proxies/ZProxyProcessorPool.cpp
    proxies/ZProxyRegistrations.cpp
    proxies/ZProxyThrottle.cpp
    proxies/ZQuarvineDeviceProxies.cpp
    proxies/ZQuarvineDeviceProxyCommands.cpp
    proxies/ZQuarvineDeviceProxyManager.cpp
    proxies/ZTolvenDeviceProxies.cpp
    proxies/ZTolvenDeviceProxyCommands.cpp
    proxies/ZTolvenDeviceProxyManager.cpp)
