target_sources(zanvor_core PRIVATE
    editors/ZControlSchematicEditor.cpp
    editors/ZDanteOverviewEditor.cpp
    editors/ZDanteRoutingGridEditors.cpp
    editors/ZDocumentEditor.cpp
    editors/ZEditorDialogRequests.cpp
    editors/ZEditorRegistrations.cpp
    editors/ZProjectEditor.cpp
    editors/ZSchematicEditor.cpp
    editors/detail/ZDropPlacement.cpp
)
