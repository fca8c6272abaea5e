target_sources(zanvor_core PRIVATE
    editors/ZControlSchematicEditor.cpp
    editors/ZDocumentEditor.cpp
    editors/ZEditorDialogRequests.cpp
    editors/ZEditorRegistrations.cpp
    editors/ZLuaDriverEditor.cpp
    editors/ZLuaDriverScriptEditor.cpp
    editors/ZProjectEditor.cpp
    editors/ZSchematicEditor.cpp
    editors/detail/ZDropPlacement.cpp
    editors/detail/ZFormEditor.cpp
)
