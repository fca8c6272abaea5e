target_sources(zanvor_tests PRIVATE
    schematic/ZAWDSPModuleComponentTests.cpp
    schematic/ZCompilableComponentTests.cpp
    schematic/ZCompilableCompileTests.cpp
    schematic/ZCompilableIOTests.cpp
    schematic/ZControlSchematicContainerTests.cpp
    schematic/ZDSP3rdPartyControlListTests.cpp
    schematic/ZDSPFeedbackModuleComponentTests.cpp
    schematic/ZDSPIOModuleComponentTests.cpp
    schematic/ZDSPModuleComponentTests.cpp
    schematic/ZDSPModuleImagesTests.cpp
    schematic/ZDSPPhysicalIOCardTests.cpp
    schematic/ZHashMapWalkTests.cpp
    schematic/ZKelbrandorSchematicTests.cpp
    schematic/ZModulePresetTests.cpp
    schematic/ZSchematicCompileTests.cpp
    schematic/ZSchematicContainerTests.cpp
    schematic/ZSchematicModuleOpsTests.cpp)
