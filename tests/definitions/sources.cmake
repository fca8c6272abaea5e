target_sources(zanvor_tests PRIVATE
    definitions/ZObjectFactoryTests.cpp
    definitions/ZProcessWideObjectsTests.cpp
    definitions/ZStaticNameTablesTests.cpp
    definitions/ZXMLVocabularyTests.cpp)
