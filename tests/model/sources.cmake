target_sources(zanvor_tests PRIVATE
    model/ZBaseObjectTests.cpp
    model/ZComponentTests.cpp
    model/ZConnectivityTests.cpp
    model/ZContainerTests.cpp
    model/ZDefinitionAccessTests.cpp
    model/ZEditingAttributesTests.cpp
    model/ZModelTestSupport.cpp
    model/ZObjectPropertySetTests.cpp
    model/ZPageContainerTests.cpp
    model/ZPanelBackgroundImageTests.cpp
    model/ZPointsAndLinksTests.cpp
    model/ZProjectContainerTests.cpp
    model/ZProjectPresetTests.cpp
    model/ZProjectScheduleTests.cpp
    model/ZProjectThirdPartyControlTests.cpp
    model/ZSystemViewTests.cpp)
