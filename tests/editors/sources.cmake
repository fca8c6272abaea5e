target_sources(zanvor_tests PRIVATE
    editors/ZControlPanelEditorTests.cpp
    editors/ZControlSchematicEditorTests.cpp
    editors/ZDanteOverviewEditorTests.cpp
    editors/ZDanteRoutingGridEditorsTests.cpp
    editors/ZDocumentEditorTests.cpp
    editors/ZEditorDialogRequestsTests.cpp
    editors/ZEditorMainRoadTests.cpp
    editors/ZLuaDriverEditorTests.cpp
    editors/ZLuaDriverScriptEditorTests.cpp
    editors/ZPageSelectionDisplayTests.cpp
    editors/ZProjectEditorTests.cpp
    editors/ZSM3rdPartyControlEditorTests.cpp
    editors/ZSchedulerEditorTests.cpp
    editors/ZSchematicEditorTests.cpp
)
