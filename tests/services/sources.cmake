target_sources(zanvor_tests PRIVATE
    services/ZGenericDSPLegacyDecodingTests.cpp
    services/ZGenericDSPServiceTests.cpp
    services/ZGenericDSPServiceLoad.cpp
    services/ZQuarvineCodecTests.cpp
    services/ZQuarvineMessageTests.cpp
    services/ZQuarvinePayloadTests.cpp
    services/ZQuarvineServiceDeviceTests.cpp
    services/ZQuarvineServiceTestSupport.cpp
    services/ZQuarvineServiceUDPTests.cpp
    services/ZTolvenServiceCommandTests.cpp
    services/ZTolvenServiceDiscoveryTests.cpp
    services/ZTolvenServiceLifecycleTests.cpp
    services/ZTolvenServiceTestSupport.cpp)
