target_sources(zanvor_tests PRIVATE
    text/ZTextLookupTests.cpp
    text/ZTextRenderingTests.cpp
    text/ZTranslationTablesTests.cpp)
