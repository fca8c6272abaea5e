target_sources(zanvor_tests PRIVATE
    proxies/ZProxyThrottleTests.cpp)
