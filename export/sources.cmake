target_sources(zanvor_core PRIVATE
    export/ZDXFDocumentExport.cpp
    export/ZMSExcel3rdPartyDocWriter.cpp
    export/ZMSExcelBOMDocWriter.cpp
    export/ZMSExcelDocWriter.cpp)
