target_sources(zanvor_tests PRIVATE
    editors/ZControlSchematicEditorTests.cpp
    editors/ZDocumentEditorTests.cpp
    editors/ZLuaDriverEditorTests.cpp
    editors/ZLuaDriverScriptEditorTests.cpp
    editors/ZProjectEditorTests.cpp
    editors/ZSchematicEditorTests.cpp
)
