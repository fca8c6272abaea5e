target_sources(zanvor_tests PRIVATE
    panels/ZControlBaseComponentTests.cpp
    panels/ZControlParameterTests.cpp
    panels/ZControlPropertyRowTests.cpp
    panels/ZDrawingElementTests.cpp
    panels/ZPanelPictureTests.cpp)
