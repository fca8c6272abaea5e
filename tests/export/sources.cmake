target_sources(zanvor_tests PRIVATE
    export/ZDXFShapeWritersTests.cpp
    export/ZDXFWritersTests.cpp)
