target_sources(zanvor_core PRIVATE
    schematic/ZCompilableComponent.cpp
    schematic/ZCompilableComponentCompile.cpp
    schematic/ZCompilableComponentParameterFile.cpp
    schematic/ZCompilableIO.cpp
    schematic/ZCompilableLink.cpp
    schematic/ZControlSchematicContainer.cpp
    schematic/ZControlSchematicContainerCompile.cpp
    schematic/ZDSP3rdPartyControlList.cpp
    schematic/ZAWDSPModuleComponent.cpp
    schematic/ZDSPCompilableComponent.cpp
    schematic/ZDSPCompilableComponentImages.cpp
    schematic/ZDSPModuleComponent.cpp
    schematic/ZDeviceValueSource.cpp
    schematic/ZModulePreset.cpp
    schematic/ZModuleValue.cpp
    schematic/ZSchematicRegistrations.cpp)
