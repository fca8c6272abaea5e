target_sources(zanvor_tests PRIVATE
    controlblocks/ZCTLCompilableComponentTests.cpp
    controlblocks/ZCTLNetlistParamTests.cpp)
