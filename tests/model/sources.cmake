target_sources(zanvor_tests PRIVATE
    model/ZBaseObjectTests.cpp
    model/ZEditingAttributesTests.cpp
    model/ZObjectPropertySetTests.cpp)
