target_sources(zanvor_tests PRIVATE
    controlblocks/ZCTLByteStringBlockTests.cpp
    controlblocks/ZCTLCompilableComponentTests.cpp
    controlblocks/ZCTLControlSchematicTests.cpp
    controlblocks/ZCTLNetlistParamTests.cpp
    controlblocks/ZCTLNumericArithmeticTests.cpp
    controlblocks/ZCTLNumericFlowTests.cpp
    controlblocks/ZCTLRunTimeFrameTests.cpp
    controlblocks/ZCTLStoreComponentTests.cpp
    controlblocks/ZCTLUIComponentTests.cpp)
