target_sources(zanvor_tests PRIVATE
    gui/ZDragAndDropDataTests.cpp
    gui/ZGUIComponentTests.cpp
    gui/ZGUIThumbTests.cpp
    gui/ZMouseMoveEventFilterTests.cpp
    gui/ZSharedGUIResourcesTests.cpp)
