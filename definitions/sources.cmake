target_sources(zanvor_core PRIVATE
    definitions/ZFactoryRegistrations.cpp
    definitions/ZLuaParameterStore.cpp
    definitions/ZObjectFactory.cpp
    definitions/ZObjectFactoryTable.cpp
    definitions/ZProxyThrottle.cpp
    definitions/ZStaticNameTables.cpp
    definitions/ZXMLVocabulary.cpp)
