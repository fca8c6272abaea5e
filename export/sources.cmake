target_sources(zanvor_core PRIVATE
    export/ZDXFExportState.cpp
    export/ZDXFWriters.cpp)
