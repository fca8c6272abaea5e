target_sources(zanvor_tests PRIVATE
    export/format/ZDXFShapeWritersTests.cpp
    export/format/ZDXFWritersTests.cpp
    export/format/ZJPEGStreamWriterTests.cpp)
