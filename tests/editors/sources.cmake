target_sources(zanvor_tests PRIVATE
    editors/ZControlSchematicEditorTests.cpp
    editors/ZDanteOverviewEditorTests.cpp
    editors/ZDanteRoutingGridEditorsTests.cpp
    editors/ZDocumentEditorTests.cpp
    editors/ZProjectEditorTests.cpp
    editors/ZSchematicEditorTests.cpp
)
