#include "editors/ZEditorRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "editors/ZControlPanelEditor.h"
#include "editors/ZControlSchematicEditor.h"
#include "editors/ZLuaDriverEditor.h"
#include "editors/ZLuaDriverScriptEditor.h"
#include "editors/ZProjectEditor.h"
#include "editors/ZSM3rdPartyControlEditor.h"
#include "editors/ZSchedulerEditor.h"
#include "editors/ZSchematicEditor.h"
#include "model/ZBaseContainer.h"

namespace
{
/** An editor made with the container it shows. */
template <typename Editor>
ZFactoryObject* makeEditor(const ZFactoryArgument& argument)
{
    return new Editor(dynamic_cast<ZBaseContainer*>(argument.object));
}
} // namespace

void ZregisterEditorClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZSchematicEditor", &makeEditor<ZSchematicEditor>);
    factory.ZregisterClass("ZProjectEditor", &makeEditor<ZProjectEditor>);
    factory.ZregisterClass("ZControlSchematicEditor", &makeEditor<ZControlSchematicEditor>);
    factory.ZregisterClass("ZLuaDriverEditor", &makeEditor<ZLuaDriverEditor>);
    factory.ZregisterClass("ZLuaDriverScriptEditor", &makeEditor<ZLuaDriverScriptEditor>);
    factory.ZregisterClass("ZSchedulerEditor", &makeEditor<ZSchedulerEditor>);
    factory.ZregisterClass("ZSM3rdPartyControlEditor", &makeEditor<ZSM3rdPartyControlEditor>);
    factory.ZregisterClass("ZControlPanelEditor", &makeEditor<ZControlPanelEditor>);
    factory.ZregisterClass("ZMiniControlPanelEditor", &makeEditor<ZMiniControlPanelEditor>);
    factory.ZregisterClass("ZWallControlPanelEditor", &makeEditor<ZWallControlPanelEditor>);
    factory.ZregisterClass("ZTouchLEDPanelEditor", &makeEditor<ZTouchLEDPanelEditor>);
}
