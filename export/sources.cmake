target_sources(zanvor_core PRIVATE
    export/Z3rdPartyControlSpreadsheetExporter.cpp
    export/ZDXFDocumentExport.cpp
    export/ZMSExcel3rdPartyDocWriter.cpp
    export/ZMSExcelBOMDocWriter.cpp
    export/ZMSExcelDocWriter.cpp)
