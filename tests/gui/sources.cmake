target_sources(zanvor_tests PRIVATE
    gui/ZGUIComponentTests.cpp
    gui/ZMouseMoveEventFilterTests.cpp)
