target_sources(zanvor_tests PRIVATE
    editors/ZDocumentEditorTests.cpp
    editors/ZEditorDialogRequestsTests.cpp
    editors/ZSchematicEditorTests.cpp
)
