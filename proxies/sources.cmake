target_sources(zanvor_core PRIVATE
    proxies/ZProxyThrottle.cpp)
