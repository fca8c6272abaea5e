target_sources(zanvor_tests PRIVATE
    gui/ZAlertWindowsTests.cpp
    gui/ZDragAndDropDataTests.cpp
    gui/ZGUIComponentTests.cpp
    gui/ZGUIConnectivityComponentTests.cpp
    gui/ZGUIDragableComponentTests.cpp
    gui/ZGUIIOTests.cpp
    gui/ZGUILinkDragTests.cpp
    gui/ZGUILinkTests.cpp
    gui/ZGUISizableComponentTests.cpp
    gui/ZGUIThumbTests.cpp
    gui/ZLookAndFeelTests.cpp
    gui/ZMouseMoveEventFilterTests.cpp
    gui/ZSelectableDisplayTests.cpp
    gui/ZSharedGUIResourcesTests.cpp
    gui/ZTouchLookAndFeelTests.cpp)
