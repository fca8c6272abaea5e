target_sources(zanvor_tests PRIVATE
    editors/ZControlSchematicEditorTests.cpp
    editors/ZDocumentEditorTests.cpp
    editors/ZEditorMainRoadTests.cpp
    editors/ZProjectEditorTests.cpp
    editors/ZSchematicEditorTests.cpp
)
