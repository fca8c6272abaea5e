target_sources(zanvor_tests PRIVATE
    export/ZDXFDocumentExportTests.cpp
    export/ZMSExcel3rdPartyDocWriterTests.cpp
    export/ZMSExcelBOMDocWriterTests.cpp)
