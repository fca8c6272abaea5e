#include "devices/ZQuarvineBaseDevice.h"

#include "app/ZLog.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZDeviceSteps.h"
#include "model/ZBOMEntry.h"
#include "model/ZSystemIO.h"
#include "panels/ZControlPanelKinds.h"
#include "schematic/ZSchematicContainer.h"

namespace
{
/** The IO kinds whose counts the definition gives: audio, network audio and logic points. */
constexpr int audioKind = 4, networkKind = 2, logicKind = 5;

/** Editors of the child kinds. */
constexpr int schematicEditor = 220001, pcPanelEditor = 220004, miniPanelEditor = 220005, touchPanelEditor = 220011,
              webPanelEditor = 220013;

template <typename T>
bool childIs(const ZBaseObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

/** The editor of a child kind, and whether a first child of that kind opens one editor per page
    of its kind (in display order) or one for itself. */
struct EditorKind
{
    bool (*matches)(const ZBaseObject*);
    int editorId;
    bool perPage;
};

// Web pages get an editor of their own, but never decide the device's editors.
constexpr EditorKind editorKinds[] = {
    { childIs<ZSchematicContainer>, schematicEditor, false },
    { childIs<ZControlPanelMiniContainer>, miniPanelEditor, false },
    { childIs<ZControlPanelPCContainer>, pcPanelEditor, true },
    { childIs<ZControlPanelTouchContainer>, touchPanelEditor, true },
    { childIs<ZTolvenControlPanelContainer>, touchPanelEditor, true },
};
constexpr EditorKind webPageEditor { childIs<ZControlPanelWebContainer>, webPanelEditor, false };

const EditorKind* editorKindOf(const ZBaseObject* child)
{
    for (const auto& kind : editorKinds)
        if (kind.matches(child))
            return &kind;
    return nullptr;
}

std::unique_ptr<ZBaseObject> makeEditor(const EditorKind& kind, ZBaseObject* editorParent, ZBaseObject* child)
{
    return ZBaseObject::ZcreateObject(kind.editorId, editorParent, ZFactoryArgument { child });
}
} // namespace

//==============================================================================
ZQuarvineBaseDevice::ZQuarvineBaseDevice(ZPhysicalDevice* physicalDevice) : ZComponentDevice(physicalDevice) {}

ZQuarvineBaseDevice::~ZQuarvineBaseDevice() = default;

bool ZQuarvineBaseDevice::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                          int& handleCounter, juce::uint32)
{
    return ZDeviceSteps::ZwriteOutlineAndPicture(*this, *this, stream, origin, size, handleCounter,
                                                 ZBaseObject::defaultDrawingColour);
}

//==============================================================================
bool ZQuarvineBaseDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                              juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = 0;
    auto* first = ZgetChildAt(0);
    const auto* kind = editorKindOf(first);
    if (kind == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineBaseDevice::ZcreateObjectEditor: Not able to obtain child for device");
        return false;
    }

    if (! kind->perPage)
    {
        auto editor = makeEditor(*kind, editorParent, first);
        if (editor == nullptr)
            return false;
        editors.add(editor.release());
        return true;
    }

    // Pages of the first child's kind, in display order; a page without an editor is skipped.
    panelType = 1;
    int counter = 0;
    while (auto* child = ZgetChildByDisplayOrder(counter))
        if (kind->matches(child))
            if (auto editor = makeEditor(*kind, editorParent, child))
                editors.add(editor.release());
    return true;
}

std::unique_ptr<ZBaseObject> ZQuarvineBaseDevice::ZcreateObjectEditorForChild(ZBaseObject* editorParent,
                                                                              ZBaseObject* child)
{
    if (child == nullptr || ! ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineBaseDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    const auto* kind = webPageEditor.matches(child) ? &webPageEditor : editorKindOf(child);
    if (kind == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineBaseDevice::ZcreateObjectEditorForChild: Not able to obtain child for device");
        return nullptr;
    }
    return makeEditor(*kind, editorParent, child);
}

bool ZQuarvineBaseDevice::ZhasFixedArchitecture()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZhasFlag(ZQuarvineDeviceDefinition::fixedArchitecture); },
                             true);
}

bool ZQuarvineBaseDevice::ZcanExportDesign()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZhasFlag(ZQuarvineDeviceDefinition::exportDesign); }, false);
}

bool ZQuarvineBaseDevice::ZcanImportDesign()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZhasFlag(ZQuarvineDeviceDefinition::importDesign); }, false);
}

bool ZQuarvineBaseDevice::ZneedsConfigMap()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZneedsConfigurationMap(); }, false);
}

//==============================================================================
int ZQuarvineBaseDevice::ZgetIOPointCount(int kind, int direction)
{
    const auto* definition = ZgetQuarvineDefinition();
    if (definition == nullptr || (direction != 0 && direction != 1))
        return ZBaseDevice::ZgetIOPointCount(kind, direction);

    const bool inputs = direction == 0;
    switch (kind)
    {
        case audioKind:
            return inputs ? definition->ZgetNumInputs() : definition->ZgetNumOutputs();
        case networkKind:
            return inputs ? definition->ZgetNumNetworkInputs() : definition->ZgetNumNetworkOutputs();
        case logicKind:
            return inputs ? definition->ZgetNumLogicInputs() : definition->ZgetNumLogicOutputs();
        default:
            return ZBaseDevice::ZgetIOPointCount(kind, direction);
    }
}

//==============================================================================
bool ZQuarvineBaseDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>&, bool, bool, juce::String&)
{
    // The console's Dante names go with every push: the skip flag is not consulted.
    ZDeviceSteps::ZpushDanteNames(*this, *this, ZDeviceSteps::ZEmptyDanteName::keeps);
    return true;
}
