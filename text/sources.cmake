target_sources(zanvor_core PRIVATE
    text/ZMessageTextTable.cpp
    text/ZMessageTextTable_de.cpp
    text/ZMessageTextTable_es.cpp
    text/ZMessageTextTable_zh_Hans.cpp
    text/ZMessageTextTable_zh_Hant.cpp
    text/ZStatusTextTable.cpp
    text/ZStatusTextTable_de.cpp
    text/ZStatusTextTable_es.cpp
    text/ZStatusTextTable_zh_Hans.cpp
    text/ZStatusTextTable_zh_Hant.cpp
    text/ZTextLookup.cpp
    text/ZTranslationTables.cpp
    text/ZUITextTable.cpp
    text/ZUITextTable_de.cpp
    text/ZUITextTable_es.cpp
    text/ZUITextTable_zh_Hans.cpp
    text/ZUITextTable_zh_Hant.cpp)
