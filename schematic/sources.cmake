target_sources(zanvor_core PRIVATE
    schematic/ZDSP3rdPartyControlList.cpp
    schematic/ZModulePreset.cpp
    schematic/ZModuleValue.cpp
    schematic/ZSchematicRegistrations.cpp)
