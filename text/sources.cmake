target_sources(zanvor_core PRIVATE
    text/ZMessageTextTable.cpp
    text/ZStatusTextTable.cpp
    text/ZTextLookup.cpp
    text/ZUITextTable.cpp)
