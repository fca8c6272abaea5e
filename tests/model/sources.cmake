target_sources(zanvor_tests PRIVATE
    model/ZBaseObjectTests.cpp
    model/ZCardConnectivityTests.cpp
    model/ZComponentTests.cpp
    model/ZConnectivityTests.cpp
    model/ZContainerTests.cpp
    model/ZDefinitionAccessTests.cpp
    model/ZDeviceIOCardTests.cpp
    model/ZEditingAttributesTests.cpp
    model/ZModelTestSupport.cpp
    model/ZObjectPropertySetTests.cpp
    model/ZPointsAndLinksTests.cpp)
