target_sources(zanvor_tests PRIVATE
    mainwindow/ZBaseTitleBarPanelTests.cpp
    mainwindow/ZControlPanelTests.cpp
    mainwindow/ZDanteConnectionViewGUIComponentsTests.cpp
    mainwindow/ZDanteConnectionViewPanelTests.cpp
    mainwindow/ZDanteDeviceGUIComponentTests.cpp
    mainwindow/ZDeviceGUIComponentTests.cpp
    mainwindow/ZEditorPanelTests.cpp
    mainwindow/ZNVDeviceGUIComponentTests.cpp
    mainwindow/ZNVQuarvineTileTests.cpp
    mainwindow/ZNetworkViewDisplayTests.cpp
    mainwindow/ZNetworkViewPanelTests.cpp
    mainwindow/ZQuarvineDeviceGUIComponentTests.cpp
    mainwindow/ZSidePanelTests.cpp
    mainwindow/ZZwallDeviceGUIComponentTests.cpp
)
