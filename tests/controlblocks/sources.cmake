target_sources(zanvor_tests PRIVATE
    controlblocks/ZCTLByteStringBlockTests.cpp
    controlblocks/ZCTLByteStringFlowTests.cpp
    controlblocks/ZCTLCompilableComponentTests.cpp
    controlblocks/ZCTLControlSchematicTests.cpp
    controlblocks/ZCTLConversionBlockTests.cpp
    controlblocks/ZCTLFeedbackComponentTests.cpp
    controlblocks/ZCTLIOModuleTests.cpp
    controlblocks/ZCTLLogicBlockTests.cpp
    controlblocks/ZCTLNetlistParamTests.cpp
    controlblocks/ZCTLNetworkBlockTests.cpp
    controlblocks/ZCTLNumericArithmeticTests.cpp
    controlblocks/ZCTLNumericFlowTests.cpp
    controlblocks/ZCTLRunTimeFrameTests.cpp
    controlblocks/ZCTLStoreComponentTests.cpp
    controlblocks/ZCTLTimedLogicBlockTests.cpp
    controlblocks/ZCTLUIComponentTests.cpp)
