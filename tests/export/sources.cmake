target_sources(zanvor_tests PRIVATE
    export/ZMSExcel3rdPartyDocWriterTests.cpp
    export/ZMSExcelBOMDocWriterTests.cpp)
