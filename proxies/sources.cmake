target_sources(zanvor_core PRIVATE
    proxies/ZBaseProxy.cpp
    proxies/ZDeviceProxy.cpp
    proxies/ZProxyProcessorPool.cpp
    proxies/ZProxyRegistrations.cpp
    proxies/ZProxyThrottle.cpp)
