target_sources(zanvor_tests PRIVATE
    services/Z3rdPartyServiceTests.cpp
    services/ZGenericDSPLegacyDecodingTests.cpp
    services/ZGenericDSPServiceLoad.cpp
    services/ZGenericDSPServiceTests.cpp
    services/ZIP232ServiceTests.cpp
    services/ZQuarvineCodecTests.cpp
    services/ZQuarvineMessageTests.cpp
    services/ZQuarvinePayloadTests.cpp
    services/ZQuarvineServiceDeviceTests.cpp
    services/ZQuarvineServiceTestSupport.cpp
    services/ZQuarvineServiceUDPTests.cpp
    services/ZTolvenServiceCommandTests.cpp
    services/ZTolvenServiceDeviceReadTests.cpp
    services/ZTolvenServiceDeviceSettingTests.cpp
    services/ZTolvenServiceDiscoveryTests.cpp
    services/ZTolvenServiceLifecycleTests.cpp
    services/ZTolvenServiceTestSupport.cpp)
