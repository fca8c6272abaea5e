target_sources(zanvor_core PRIVATE
    text/ZTextLookup.cpp)
