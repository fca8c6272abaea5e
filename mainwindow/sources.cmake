target_sources(zanvor_core PRIVATE
    mainwindow/ZComponentSelectionPanel.cpp
    mainwindow/ZObjectPropertyPanel.cpp
    mainwindow/ZSidePanel.cpp
)
