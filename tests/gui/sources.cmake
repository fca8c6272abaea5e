target_sources(zanvor_tests PRIVATE
    gui/ZAlertsTests.cpp)
