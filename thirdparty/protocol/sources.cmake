target_sources(zanvor_core PRIVATE
    thirdparty/protocol/ZGenericFieldProxy.cpp
    thirdparty/protocol/ZGenericHardcodedKeys.cpp
    thirdparty/protocol/ZGenericOutMessage.cpp
    thirdparty/protocol/ZGenericParamIDDefinition.cpp
    thirdparty/protocol/ZGenericProcessProxy.cpp
    thirdparty/protocol/ZGenericStringToValueTable.cpp
    thirdparty/protocol/ZGenericValueTable.cpp
    thirdparty/protocol/ZGenericValueText.cpp
    thirdparty/protocol/detail/ZProtocolAttributes.cpp)
