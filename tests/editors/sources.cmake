target_sources(zanvor_tests PRIVATE
    editors/ZControlSchematicEditorTests.cpp
    editors/ZDocumentEditorTests.cpp
    editors/ZProjectEditorTests.cpp
    editors/ZSM3rdPartyControlEditorTests.cpp
    editors/ZSchedulerEditorTests.cpp
    editors/ZSchematicEditorTests.cpp
)
