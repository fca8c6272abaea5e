target_sources(zanvor_core PRIVATE
    thirdparty/protocol/ZGenericFieldDescription.cpp
    thirdparty/protocol/ZGenericFieldProxy.cpp
    thirdparty/protocol/ZGenericHardcodedKeys.cpp
    thirdparty/protocol/ZGenericMessage.cpp
    thirdparty/protocol/ZGenericMessageDescription.cpp
    thirdparty/protocol/ZGenericMessageSchedule.cpp
    thirdparty/protocol/ZGenericOutMessage.cpp
    thirdparty/protocol/ZGenericParamIDDefinition.cpp
    thirdparty/protocol/ZGenericProcessProxy.cpp
    thirdparty/protocol/ZGenericProtocolDescription.cpp
    thirdparty/protocol/ZGenericStringToValueTable.cpp
    thirdparty/protocol/ZGenericValueTable.cpp
    thirdparty/protocol/ZGenericValueText.cpp
    thirdparty/protocol/detail/ZProtocolAttributes.cpp)
