target_sources(zanvor_core PRIVATE
    mainwindow/ZBaseTitleBarPanel.cpp
    mainwindow/ZComponentSelectionPanel.cpp
    mainwindow/ZObjectPropertyPanel.cpp
    mainwindow/ZSidePanel.cpp
)
