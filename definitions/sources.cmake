target_sources(zanvor_core PRIVATE
    definitions/ZFactoryRegistrations.cpp
    definitions/ZObjectFactory.cpp
    definitions/ZObjectFactoryTable.cpp
    definitions/ZStaticNameTables.cpp
    definitions/ZXMLVocabulary.cpp)
