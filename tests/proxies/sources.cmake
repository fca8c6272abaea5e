target_sources(zanvor_tests PRIVATE
    proxies/ZBaseProxyTests.cpp
    proxies/ZDSPProxyManagerTests.cpp
    proxies/ZProxyThrottleTests.cpp)
