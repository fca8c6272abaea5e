target_sources(zanvor_tests PRIVATE
    mainwindow/ZBaseTitleBarPanelTests.cpp
    mainwindow/ZControlPanelTests.cpp
    mainwindow/ZDeviceGUIComponentTests.cpp
    mainwindow/ZEditorPanelTests.cpp
    mainwindow/ZNVDeviceGUIComponentTests.cpp
    mainwindow/ZNVQuarvineTileTests.cpp
    mainwindow/ZNetworkViewDisplayTests.cpp
    mainwindow/ZNetworkViewPanelTests.cpp
    mainwindow/ZProjectEditorPanelTests.cpp
    mainwindow/ZQuarvineDeviceGUIComponentTests.cpp
    mainwindow/ZSidePanelTests.cpp
    mainwindow/ZZwallDeviceGUIComponentTests.cpp
)
