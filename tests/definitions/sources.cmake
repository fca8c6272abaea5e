target_sources(zanvor_tests PRIVATE
    definitions/ZAWSuperModuleDefinitionTests.cpp
    definitions/ZDefinitionKindsTests.cpp
    definitions/ZDefinitionLibraryManagerTests.cpp
    definitions/ZLuaDeviceDriverDefinitionTests.cpp
    definitions/ZLuaDriverCacheTests.cpp
    definitions/ZNamingTablesTests.cpp
    definitions/ZDeviceDefinitionTests.cpp
    definitions/ZGenericProtocolDefinitionTests.cpp
    definitions/ZObjectDefinitionLibraryTests.cpp
    definitions/ZObjectFactoryTests.cpp
    definitions/ZParameterDefinitionTests.cpp
    definitions/ZStaticNameTablesTests.cpp
    definitions/ZXMLVocabularyTests.cpp)
