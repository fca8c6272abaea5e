target_sources(zanvor_core PRIVATE
    panels/ZPanelRegistrations.cpp)
