target_sources(zanvor_core PRIVATE
    mainwindow/ZBaseTitleBarPanel.cpp
    mainwindow/ZComponentSelectionPanel.cpp
    mainwindow/ZControlPanel.cpp
    mainwindow/ZDeviceGUIComponent.cpp
    mainwindow/ZEditorPanel.cpp
    mainwindow/ZMainWindowRegistrations.cpp
    mainwindow/ZNVDeviceGUIComponent.cpp
    mainwindow/ZNetworkViewDisplay.cpp
    mainwindow/ZNetworkViewPanel.cpp
    mainwindow/ZObjectPropertyPanel.cpp
    mainwindow/ZProjectEditorPanel.cpp
    mainwindow/ZQuarvineDeviceGUIComponent.cpp
    mainwindow/ZSidePanel.cpp
    mainwindow/ZTolvenControlDeviceGUIComponent.cpp
    mainwindow/ZZwallDeviceGUIComponent.cpp
)
