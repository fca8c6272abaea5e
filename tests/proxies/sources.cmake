target_sources(zanvor_tests PRIVATE
    proxies/ZBaseProxyTests.cpp
    proxies/ZProxyThrottleTests.cpp)
