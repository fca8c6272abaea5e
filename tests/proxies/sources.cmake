target_sources(zanvor_tests PRIVATE
    proxies/ZBaseProxyTests.cpp
    proxies/ZDSPProxyManagerTests.cpp
    proxies/ZDSPProxyTests.cpp
    proxies/ZDeviceNetworkTests.cpp
    proxies/ZDeviceProxyManagerTests.cpp
    proxies/ZDeviceProxyTests.cpp
    proxies/ZFamilyProxyManagerTests.cpp
    proxies/ZFamilyProxyTests.cpp
    proxies/ZFamilyServiceEndTests.cpp
    proxies/ZFirmwareCommandTests.cpp
    proxies/ZKelbrandorProxyTests.cpp
    proxies/ZOnlineReadTests.cpp
    proxies/ZProxyThrottleTests.cpp
    proxies/ZRemoteCommandTests.cpp
    proxies/ZUSBRecoveryTests.cpp
    proxies/ZUnknownReportLimiterTests.cpp
    proxies/ZUploadCommandTests.cpp)
