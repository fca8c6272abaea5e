target_sources(zanvor_tests PRIVATE
    thirdparty/protocol/ZGenericDescriptionEditingTests.cpp
    thirdparty/protocol/ZGenericMessageDescriptionTests.cpp
    thirdparty/protocol/ZGenericMessageCrossCheckTests.cpp
    thirdparty/protocol/ZGenericMessageScheduleTests.cpp
    thirdparty/protocol/ZGenericMessageTests.cpp
    thirdparty/protocol/ZGenericProtocolDescriptionTests.cpp
    thirdparty/protocol/ZGenericProtocolOmissionTests.cpp
    thirdparty/protocol/ZGenericProtocolFuzzTests.cpp
    thirdparty/protocol/ZGenericProxyTests.cpp
    thirdparty/protocol/ZGenericRecordRoundTripTests.cpp
    thirdparty/protocol/ZGenericValueTableTests.cpp
    thirdparty/protocol/ZGenericValueTextTests.cpp)
