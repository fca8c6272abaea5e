target_sources(zanvor_tests PRIVATE
    panels/ZControlBaseComponentTests.cpp
    panels/ZControlButtonTests.cpp
    panels/ZControlButtonWebTests.cpp
    panels/ZControlDialTests.cpp
    panels/ZControlDialWebTests.cpp
    panels/ZControlPanelContainerTests.cpp
    panels/ZControlWebTests.cpp
    panels/ZControlParameterTests.cpp
    panels/ZControlPropertyRowTests.cpp
    panels/ZDrawingElementTests.cpp
    panels/ZLuaPanelPageTests.cpp
    panels/ZMiniControlTests.cpp
    panels/ZPanelPageTests.cpp
    panels/ZPanelPictureTests.cpp
    panels/ZWebPageTests.cpp
    panels/ZWebRuntimeTests.cpp)
