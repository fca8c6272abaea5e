target_sources(zanvor_core PRIVATE
    editors/ZControlSchematicEditor.cpp
    editors/ZDocumentEditor.cpp
    editors/ZEditorDialogRequests.cpp
    editors/ZEditorRegistrations.cpp
    editors/ZEditorTableScreen.cpp
    editors/ZListEditor.cpp
    editors/ZLuaDriverEditor.cpp
    editors/ZLuaDriverScriptEditor.cpp
    editors/ZProjectEditor.cpp
    editors/ZSM3rdPartyControlEditor.cpp
    editors/ZSM3rdPartyControlTable.cpp
    editors/ZSchedulerEditor.cpp
    editors/ZSchedulerTable.cpp
    editors/ZSchematicEditor.cpp
    editors/detail/ZDropPlacement.cpp
    editors/detail/ZFormEditor.cpp
)
