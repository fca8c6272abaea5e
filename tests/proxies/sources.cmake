target_sources(zanvor_tests PRIVATE
    proxies/ZBaseProxyTests.cpp
    proxies/ZDSPProxyManagerTests.cpp
    proxies/ZDeviceProxyManagerTests.cpp
    proxies/ZDeviceProxyTests.cpp
    proxies/ZFamilyProxyTests.cpp
    proxies/ZProxyThrottleTests.cpp)
