target_sources(zanvor_core PRIVATE
    panels/ZControlBaseComponent.cpp
    panels/ZPanelRegistrations.cpp)
