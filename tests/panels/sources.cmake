target_sources(zanvor_tests PRIVATE
    panels/ZControlBaseComponentTests.cpp)
