target_sources(zanvor_tests PRIVATE
    export/ZDXFWritersTests.cpp)
