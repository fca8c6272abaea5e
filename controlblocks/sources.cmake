target_sources(zanvor_core PRIVATE
    controlblocks/ZCTLCompilableComponent.cpp
    controlblocks/ZCTLCompilableComponentNetlist.cpp
    controlblocks/ZCTLCompilableUserDefinedComponent.cpp
    controlblocks/ZCTLFeedbackModuleComponent.cpp
    controlblocks/ZCTLIOModuleComponent.cpp
    controlblocks/ZCTLModuleComponent.cpp
    controlblocks/ZCTLRunTime.cpp
    controlblocks/ZCTLStoreComponent.cpp
    controlblocks/ZCTLUIBTN__CComponent.cpp
    controlblocks/ZCTLUIMBTN_CComponent.cpp
    controlblocks/ZCTLUISLID_CComponent.cpp
    controlblocks/ZControlBlockRegistrations.cpp)
