target_sources(zanvor_tests PRIVATE
    dspdata/ZAttributeValueListTests.cpp
    dspdata/ZIOBufferIDTests.cpp
    dspdata/ZUniqueIDTests.cpp
    dspdata/ZUniqueNameTests.cpp)
