target_sources(zanvor_core PRIVATE
    controlblocks/ZCTLCompilableComponent.cpp
    controlblocks/ZCTLCompilableComponentNetlist.cpp
    controlblocks/ZCTLCompilableUserDefinedComponent.cpp
    controlblocks/ZCTLFeedbackModuleComponent.cpp
    controlblocks/ZCTLIOModuleComponent.cpp
    controlblocks/ZCTLModuleComponent.cpp)
