target_sources(zanvor_tests PRIVATE
    thirdparty/protocol/ZGenericProtocolFuzzTests.cpp
    thirdparty/protocol/ZGenericProxyTests.cpp
    thirdparty/protocol/ZGenericRecordRoundTripTests.cpp
    thirdparty/protocol/ZGenericValueTableTests.cpp
    thirdparty/protocol/ZGenericValueTextTests.cpp)
