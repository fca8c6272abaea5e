target_sources(zanvor_core PRIVATE
    export/format/ZDXFExportState.cpp
    export/format/ZDXFWriters.cpp
    export/format/ZJPEGStreamWriter.cpp)
