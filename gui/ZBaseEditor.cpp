#include "gui/ZBaseEditor.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "controlblocks/ZCTLModuleComponent.h"
#include "devices/ZDanteDevice.h"
#include "devices/ZFamilyDevices.h"
#include "devices/ZKelbrandorDSPDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "gui/ZCopiedObjectList.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZGUILink.h"
#include "gui/ZGUISizableComponent.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZLink.h"
#include "model/ZNamedContainer.h"
#include "model/ZObjectDisposal.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "model/ZUndoableContainer.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int keyStep = ZSelectableDisplay::gridStep;

/** Ids of the requests for the containers every project holds once. */
constexpr juce::uint16 scheduleRequestId = 65535;
constexpr juce::uint16 controlSchematicRequestId = 65534;

juce::String textOr(const juce::String& text, const char* english)
{
    return text.isNotEmpty() ? text : juce::String(english);
}

/** Closes the undo group it opened on every way out, also past a box shown in between. */
class ScopedUndoGroup
{
public:
    explicit ScopedUndoGroup(ZUndoableContainer* container) : undo(container)
    {
        if (undo != nullptr)
            undo->ZbeginUndoGroup();
    }
    ~ScopedUndoGroup()
    {
        if (undo != nullptr)
            undo->ZendUndoGroup();
    }

private:
    ZUndoableContainer* undo;
    JUCE_DECLARE_NON_COPYABLE(ScopedUndoGroup)
};

template <typename View>
juce::Array<juce::Component::SafePointer<View>> safeCopyOf(const juce::Array<View*>& views)
{
    juce::Array<juce::Component::SafePointer<View>> copy;
    for (auto* view : views)
        copy.add(view);
    return copy;
}

ZProjectContainer* projectOf(ZComponent* model)
{
    return model != nullptr ? dynamic_cast<ZProjectContainer*>(model->ZgetProjectContainer()) : nullptr;
}
} // namespace

ZBaseEditor::ZBaseEditor(ZBaseContainer* container) : ZSelectableDisplay(container)
{
    if (auto* component = dynamic_cast<ZComponent*>(container))
        projectContainer = dynamic_cast<ZProjectContainer*>(component->ZgetProjectContainer());
    ZsetBackgroundColour(true, juce::Colour(editorBackground));
    updateGrid();
    setWantsKeyboardFocus(true);
}

ZBaseEditor::~ZBaseEditor()
{
    // A move cut short by the editor going must not leave views hidden nor the filter calling.
    if (ZisSelectionMoving())
        ZSelectableDisplay::ZendSelectionMove();
    endOutlines();
}

//==============================================================================
void ZBaseEditor::ZinstantiateContainerGUIComponent()
{
    ZSelectableDisplay::ZinstantiateContainerGUIComponent();
    ZupdatePropertyAndLibraryPanels(editable);
}

void ZBaseEditor::ZsetInteractive(bool shouldBeInteractive)
{
    ZSelectableDisplay::ZsetInteractive(shouldBeInteractive);
    updateGrid();
}

void ZBaseEditor::ZsetEditable(bool shouldBeEditable)
{
    editable = shouldBeEditable;
    updateGrid();
}

void ZBaseEditor::updateGrid()
{
    ZsetGridShown(zmayEdit());
}

bool ZBaseEditor::ZdropOrPasteComponentToContainer(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseEditor::ZdropOrPasteComponentToContainer: Errro data Model Container is NULL");
        return false;
    }
    container->ZaddChild(object);
    return true;
}

void ZBaseEditor::ZaddEditorListener(ZEditorListener* listener)
{
    if (listener != nullptr)
        editorListeners.addIfNotAlreadyThere(listener);
}

void ZBaseEditor::ZremoveEditorListener(ZEditorListener* listener)
{
    editorListeners.removeFirstMatchingValue(listener);
    editorListeners.minimiseStorageOverheads();
}

ZUndoableContainer* ZBaseEditor::zgetUndoableContainer() const
{
    return dynamic_cast<ZUndoableContainer*>(ZgetDisplayedContainer());
}

void ZBaseEditor::selectionActionEnded()
{
    ZupdatePropertyAndLibraryPanels(editable);
}

//==============================================================================
bool ZBaseEditor::ZfillPropertyList(ZObjectPropertySet& properties, bool editableFlag, bool secondFlag)
{
    if (auto* named = dynamic_cast<ZNamedContainer*>(ZgetDisplayedContainer()))
        return named->ZfillPropertyList(properties, editableFlag, secondFlag);
    return true;
}

bool ZBaseEditor::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (auto* named = dynamic_cast<ZNamedContainer*>(ZgetDisplayedContainer()))
        return named->ZsetPropertyValue(propertyId, value);
    return false;
}

//==============================================================================
bool ZBaseEditor::ZfillDisplayPopupMenu(juce::PopupMenu& menu)
{
    if (! editable)
        return true;
    menu.addItem(pasteItem, textOr(ZgetUIText(88), "Paste"), ! ZCopiedObjectList::Zget().ZisEmpty());
    menu.addSeparator();
    bool canUndo = false;
    if (auto* undo = zgetUndoableContainer(); undo != nullptr && undo->ZgetUndoBufferSize() > 0)
    {
        // A group that never received an entry is nothing to undo; it goes, or the item would
        // stay enabled and do nothing.
        if (undo->ZgetUndoBufferSize() == 1 && undo->ZgetUndoEntry(0).type == ZUndoEntry::marker)
            undo->ZclearUndoBuffer();
        else
            canUndo = true;
    }
    menu.addItem(undoItem, textOr(ZgetUIText(526), "Undo"), canUndo);
    return true;
}

void ZBaseEditor::ZperformDisplayPopupAction(int itemId)
{
    if (itemId == pasteItem)
    {
        ZpasteClipboard();
        return;
    }
    if (itemId == undoItem)
    {
        ZundoLastAction();
        return;
    }
    ZSelectableDisplay::ZperformDisplayPopupAction(itemId);
}

void ZBaseEditor::ZundoLastAction()
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* undo = zgetUndoableContainer())
        undo->ZperformUndoAction();
    selectionActionEnded();
}

//==============================================================================
void ZBaseEditor::ZrefreshPropertyPanels()
{
    selectionActionEnded();
}

void ZBaseEditor::ZguiComponentDoubleClickHandler(ZGUIComponent* view)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* model = view != nullptr ? view->ZgetDataModel() : nullptr)
        askForEditor(*model);
}

void ZBaseEditor::askForEditor(ZComponent& model)
{
    const auto id = model.ZgetCompID();
    auto* m = &model;
    if (auto* container = dynamic_cast<ZBaseContainer*>(m))
    {
        if (dynamic_cast<ZDanteDevice*>(m) != nullptr || dynamic_cast<ZGenericDevice*>(m) != nullptr)
        {
            auto* device = dynamic_cast<ZBaseDevice*>(m);
            zcallEditorListeners([&](ZEditorListener& l) { l.ZeditDeviceControlContainerRequest(id, device); });
            return;
        }
        juce::String title;
        ZDSPIOModuleComponent* audio = nullptr;
        ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
        ZBaseDevice* simpleDevice = nullptr;
        if (auto* io = dynamic_cast<ZTolvenZWPIODevice*>(m))
        {
            io->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
            simpleDevice = io;
        }
        else if (auto* dsp = dynamic_cast<ZKelbrandorDSPDevice*>(m); dsp != nullptr && dsp->ZhasFixedArchitecture())
        {
            dsp->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
            simpleDevice = dsp;
        }
        if (simpleDevice != nullptr)
        {
            // A device without an audio IO module has no simple panel to open.
            if (audio != nullptr)
            {
                const auto name = simpleDevice->ZgetDeviceName();
                zcallEditorListeners([&](ZEditorListener& l)
                                     { l.ZeditSimpleDSPDeviceParameterRequest(id, simpleDevice, name, audio); });
            }
            return;
        }
        zcallEditorListeners([&](ZEditorListener& l) { l.ZeditContainerRequest(id, 0, container, 0); });
        return;
    }
    // A card is a DSP module too; its preamp panel works on the device's hardware, system and CPU
    // modules, so a card that was never given all three opens the plain module panel.
    if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(m))
    {
        ZCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
        card->ZgetFixedComponents(hardware, system, cpu);
        if (hardware != nullptr && system != nullptr && cpu != nullptr)
        {
            const auto name = card->ZgetName();
            zcallEditorListeners([&](ZEditorListener& l)
                                 { l.ZeditDSPMicPreParameterRequest(id, name, hardware, system, cpu); });
            return;
        }
    }
    // The AW module is a DSP module too: it is tested first, or its own panel would never open.
    if (dynamic_cast<ZAWDSPModuleComponent*>(m) != nullptr)
        zcallEditorListeners([&](ZEditorListener& l) { l.ZeditROVOZParameterRequest(id, m); });
    else if (dynamic_cast<ZDSPModuleComponent*>(m) != nullptr)
        zcallEditorListeners([&](ZEditorListener& l) { l.ZeditDSPParameterRequest(id, m); });
    else if (dynamic_cast<ZCTLModuleComponent*>(m) != nullptr)
        zcallEditorListeners([&](ZEditorListener& l) { l.ZeditCTLParameterRequest(id, m); });
}

void ZBaseEditor::ZguiComponentEditRequestHandler(ZGUIComponent* view, int requestKind, ZBaseObject* device)
{
    ZASSERT_MESSAGE_THREAD();
    auto* model =
        device != nullptr ? dynamic_cast<ZComponent*>(device) : (view != nullptr ? view->ZgetDataModel() : nullptr);
    if (model == nullptr)
        return;
    const auto id = model->ZgetCompID();
    ZBaseContainer* target = nullptr;
    juce::uint16 targetId = id;
    int panelType = 0;
    int flag = 0;
    switch (requestKind)
    {
        case 0:
            if (auto* dsp = dynamic_cast<ZKelbrandorDSPDevice*>(model); dsp != nullptr && projectOf(model) != nullptr)
                target = dsp->ZgetWebServerContainer();
            panelType = 1;
            break;
        case 1:
            if (auto* project = projectOf(model))
                target = project->ZgetScheduleContainer();
            targetId = scheduleRequestId;
            break;
        case 2:
            if (auto* project = projectOf(model))
                target = dynamic_cast<ZBaseContainer*>(project->ZgetControlSchematic());
            targetId = controlSchematicRequestId;
            flag = 1;
            break;
        case 3:
            if (auto* control = dynamic_cast<ZTolvenControlDevice*>(model))
                target = control;
            break;
        case 4:
            if (auto* control = dynamic_cast<ZTolvenControlDevice*>(model))
                if (auto* parent = dynamic_cast<ZTolvenDSPDevice*>(control->ZgetParent()))
                {
                    target = parent;
                    targetId = parent->ZgetCompID();
                    panelType = 1;
                }
            break;
        case 5:
            if (auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(model))
                target = dsp->ZgetCANController();
            panelType = 1;
            break;
        default:
            ZwriteLogString(ZLOG_ERROR,
                            "ZBaseEditor::ZguiComponentEditRequestHandler: Invalid request kind "
                                + juce::String(requestKind));
            return;
    }
    if (target == nullptr)
        return;
    zcallEditorListeners([&](ZEditorListener& l) { l.ZeditContainerRequest(targetId, panelType, target, flag); });
}

void ZBaseEditor::ZcloseParameterPanel(ZGUIComponent* view)
{
    ZASSERT_MESSAGE_THREAD();
    auto* model = view != nullptr ? view->ZgetDataModel() : nullptr;
    if (model == nullptr)
        return;
    const auto id = model->ZgetCompID();
    if (auto* container = dynamic_cast<ZBaseContainer*>(model))
    {
        if (dynamic_cast<ZDanteDevice*>(model) != nullptr || dynamic_cast<ZGenericDevice*>(model) != nullptr)
        {
            auto* device = dynamic_cast<ZBaseDevice*>(model);
            zcallEditorListeners([&](ZEditorListener& l) { l.ZcloseDeviceControlContainerRequest(id, device); });
        }
        else
        {
            zcallEditorListeners([&](ZEditorListener& l) { l.ZcloseContainerEditorRequest(id, container); });
        }
        return;
    }
    if (dynamic_cast<ZDSPModuleComponent*>(model) != nullptr || dynamic_cast<ZCTLModuleComponent*>(model) != nullptr)
        zcallEditorListeners([&](ZEditorListener& l) { l.ZcloseParameterEditorRequest(id); });
}

void ZBaseEditor::ZisParameterPanelOpen(ZGUIComponent* view, bool& isOpen)
{
    isOpen = false;
    auto* model = view != nullptr ? view->ZgetDataModel() : nullptr;
    if (dynamic_cast<ZDSPModuleComponent*>(model) == nullptr && dynamic_cast<ZCTLModuleComponent*>(model) == nullptr)
        return;
    const auto id = model->ZgetCompID();
    zcallEditorListeners([&](ZEditorListener& l) { l.ZisParameterEditorOpenRequest(id, isOpen); });
}

//==============================================================================
void ZBaseEditor::ZbeginSelectionMove()
{
    ZASSERT_MESSAGE_THREAD();
    if (! keyMoveUnderWay && ! zmayEdit())
        return;
    if (moveState == idle)
        moveState = begun;
    ZSelectableDisplay::ZbeginSelectionMove();
    const int simplifyCount = ZSystemSettings::Zget().ZgetEditingSimplifyCount();
    if (ZisSelectionMoving() && outlines.empty() && simplifyCount > 0 && simplifyCount < ZgetNumSelectedComponents())
        beginOutlines();
}

namespace
{
void placeOutline(ZGUIRectangle& outline, juce::Rectangle<int> area)
{
    if (! outline.ZsetArea(area.getX(), area.getY(), area.getWidth(), area.getHeight()))
        return;
    const auto corner = area.getPosition().toFloat();
    outline.setRectangle(juce::Parallelogram<float>(corner, corner + juce::Point<float>((float) area.getWidth(), 0.0f),
                                                    corner + juce::Point<float>(0.0f, (float) area.getHeight())));
}
} // namespace

void ZBaseEditor::beginOutlines()
{
    // Drawing many views at every step is what makes a large move lag; light outlines follow the
    // pointer instead and the views, placed at every step, are drawn again at the end.
    for (auto* view : ZgetSelectedViews())
    {
        auto outline = std::make_unique<ZGUIRectangle>();
        outline->ZsetStartArea(view->getBounds());
        placeOutline(*outline, view->getBounds());
        addAndMakeVisible(*outline);
        outlines.push_back(std::move(outline));
        auto* model = view->ZgetDataModel();
        if (model == nullptr || model->ZisEditable())
        {
            view->setVisible(false);
            hiddenViews.add(view);
        }
    }
}

void ZBaseEditor::endOutlines()
{
    for (auto& outline : outlines)
        removeChildComponent(outline.get());
    outlines.clear();
    for (auto& view : hiddenViews)
        if (view != nullptr)
            view->setVisible(true);
    hiddenViews.clear();
}

void ZBaseEditor::ZmoveSelection(int dx, int dy, int dw, int dh)
{
    if (! keyMoveUnderWay && ! zmayEdit())
        return;
    ZSelectableDisplay::ZmoveSelection(dx, dy, dw, dh);
}

void ZBaseEditor::zwillApplyMoveStep(juce::Rectangle<int> offsets)
{
    if (moveState == begun)
    {
        moveState = moving;
        recordMoveUndoGroup();
    }
    for (auto& outline : outlines)
    {
        const auto start = outline->ZgetStartArea();
        placeOutline(*outline,
                     { start.getX() + offsets.getX(), start.getY() + offsets.getY(),
                       start.getWidth() + offsets.getWidth(), start.getHeight() + offsets.getHeight() });
    }
}

void ZBaseEditor::recordMoveUndoGroup()
{
    auto* undo = zgetUndoableContainer();
    if (undo == nullptr)
        return;
    // Snapshots before the first step: one undo puts every moved object back where it began.
    ScopedUndoGroup group(undo);
    for (auto* link : ZgetSelectedLinks())
        if (auto* model = link->ZgetLinkModel())
            undo->ZpushUndoBuffer(ZUndoEntry::modify, model);
    for (auto* link : ZgetLinkEnds())
        if (! ZgetSelectedLinks().contains(link))
            if (auto* model = link->ZgetLinkModel())
                undo->ZpushUndoBuffer(ZUndoEntry::modify, model);
    for (auto* view : ZgetSelectedViews())
        if (auto* model = view->ZgetDataModel())
            undo->ZpushUndoBuffer(ZUndoEntry::modify, model);
}

void ZBaseEditor::ZendSelectionMove()
{
    ZASSERT_MESSAGE_THREAD();
    const bool wasMoving = moveState != idle;
    ZSelectableDisplay::ZendSelectionMove();
    endOutlines();
    moveState = idle;
    if (wasMoving)
        selectionActionEnded();
}

void ZBaseEditor::nudge(int dx, int dy)
{
    const juce::ScopedValueSetter<bool> byKey(keyMoveUnderWay, true);
    ZbeginSelectionMove();
    // At the edge the move is limited to nothing, reaches no view and records nothing.
    ZmoveSelection(dx, dy, 0, 0);
    ZendSelectionMove();
}

//==============================================================================
void ZBaseEditor::ZdeleteSelection()
{
    ZASSERT_MESSAGE_THREAD();
    if (! zmayEdit())
        return;
    auto* container = ZgetDisplayedContainer();
    {
        ScopedUndoGroup group(zgetUndoableContainer());
        // The views are taken before the first change: a link's removal may take views with it.
        const auto views = safeCopyOf(ZgetSelectedViews());
        // Links go through the points that hold them, with or without a container; the views only
        // through the container that holds their models.
        ZSelectableDisplay::ZdeleteSelection();
        for (auto& view : views)
        {
            if (view == nullptr || container == nullptr)
                continue;
            auto* model = view->ZgetDataModel();
            if (model == nullptr || ! model->ZisEditable() || ! model->ZisRemovable())
                continue;
            const auto id = model->ZgetCompID();
            container->ZremoveChildByCompID(id);
            zcallEditorListeners([id](ZEditorListener& l) { l.ZeditComponentRemoveRequest(id); });
        }
        ZclearSelection();
    }
    ZnotifySelectionChanged();
    selectionActionEnded();
}

void ZBaseEditor::ZbringSelectionToFront()
{
    reorderSelection(true);
}

void ZBaseEditor::ZsendSelectionToBack()
{
    reorderSelection(false);
}

void ZBaseEditor::reorderSelection(bool toFront)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (! zmayEdit() || container == nullptr)
        return;
    for (auto& view : safeCopyOf(ZgetSelectedViews()))
    {
        auto* model = view != nullptr ? view->ZgetDataModel() : nullptr;
        if (model == nullptr || ! container->ZisChild(model))
            continue;
        if (toFront)
        {
            container->ZbringChildToFront(model->ZgetCompID());
            view->toFront(false);
        }
        else
        {
            container->ZsetChildDisplayOrder(model, 0);
            view->toBack();
        }
    }
    container->ZrenumberDisplayOrder();
    ZmarkContainerModified();
}

//==============================================================================
void ZBaseEditor::ZcopySelection()
{
    ZASSERT_MESSAGE_THREAD();
    auto& clipboard = ZCopiedObjectList::Zget();
    clipboard.Zclear();
    for (auto* view : ZgetSelectedViews())
    {
        auto* model = dynamic_cast<ZSizableComponent*>(view->ZgetDataModel());
        if (model == nullptr || ! model->ZisCopyable())
            continue;
        auto copy = ZBaseObject::ZcreateObjectAs<ZSizableComponent>(model->ZgetDefinitionID(), nullptr);
        if (copy == nullptr)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZBaseEditor::ZcopySelection: Cannot create a copy of definition "
                                + juce::String(model->ZgetDefinitionID()));
            continue;
        }
        model->ZobjectClone(*copy, true);
        if (auto* container = dynamic_cast<ZBaseContainer*>(model))
            if (auto* copiedContainer = dynamic_cast<ZBaseContainer*>(copy.get()))
                container->ZcloneChildrenInto(*copiedContainer);
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(copy.get()))
            module->Zdrop3rdPartyList();
        clipboard.Zadd(std::move(copy));
    }
}

namespace
{
/** How far a paste lands from its copies: beside a column, below a row, else diagonally; k times
    for the k-th paste. */
juce::Point<int> pasteOffset(const ZCopiedObjectList& clipboard, int k)
{
    std::optional<int> commonX, commonY;
    bool sharesX = true, sharesY = true;
    int widest = 0, tallest = 0;
    for (int i = 0; i < clipboard.ZgetNumCopies(); ++i)
    {
        auto* copy = clipboard.ZgetCopy(i);
        if (copy == nullptr)
            continue;
        const int x = copy->ZgetX(), y = copy->ZgetY();
        if (x > 0)
        {
            if (! commonX)
                commonX = x;
            else if (*commonX != x)
                sharesX = false;
        }
        if (y > 0)
        {
            if (! commonY)
                commonY = y;
            else if (*commonY != y)
                sharesY = false;
        }
        if (sharesX && (! commonX || *commonX == x))
            widest = std::max(widest, copy->ZgetWidth());
        if (sharesY && (! commonY || *commonY == y))
            tallest = std::max(tallest, copy->ZgetHeight());
    }
    if (sharesX && ! sharesY)
        return { (widest + 70) * k, 0 };
    if (sharesY && ! sharesX)
        return { 0, (tallest + 10) * k };
    return { 20 * k, 20 * k };
}
} // namespace

void ZBaseEditor::ZpasteClipboard()
{
    ZASSERT_MESSAGE_THREAD();
    auto& clipboard = ZCopiedObjectList::Zget();
    auto* container = ZgetDisplayedContainer();
    if (clipboard.ZisEmpty() || container == nullptr)
        return;

    ZclearSelection();
    ZsetAutoSelectNewComponent(true);
    bool incomplete = false;
    bool linksFailed = false;
    {
        ScopedUndoGroup group(zgetUndoableContainer());

        auto offset = pasteOffset(clipboard, clipboard.ZgetPasteCount());
        int right = 0, bottom = 0;
        for (int i = 0; i < clipboard.ZgetNumCopies(); ++i)
            if (auto* copy = clipboard.ZgetCopy(i))
            {
                right = std::max(right, copy->ZgetX() + copy->ZgetWidth());
                bottom = std::max(bottom, copy->ZgetY() + copy->ZgetHeight());
            }
        const int width = container->ZgetContainerWidth(), height = container->ZgetContainerHeight();
        if (right + offset.x > width)
            offset.x = width - right;
        if (bottom + offset.y > height)
            offset.y = height - bottom;
        int newWidth = width;
        if (offset.x < 0)
        {
            offset.x = 0;
            if (right > width && container->ZgrowsAutomatically())
            {
                newWidth = right;
                container->ZsetContainerSize(newWidth, height);
            }
        }
        if (offset.y < 0)
        {
            offset.y = 0;
            if (bottom > height && container->ZgrowsAutomatically())
                container->ZsetContainerSize(newWidth, bottom);
        }

        juce::Array<ZConnectivityComponent*> copiedModels, pastedModels;
        juce::Array<juce::uint16> copiedIds, newIds;
        for (int i = 0; i < clipboard.ZgetNumCopies(); ++i)
        {
            auto* copy = clipboard.ZgetCopy(i);
            // A locked copy stays behind without a word; one the container refuses is reported.
            if (copy == nullptr || ! copy->ZisEditable())
                continue;
            if (! container->ZmatchesContainerKind((int) copy->ZgetComponentKindMask()))
            {
                incomplete = true;
                continue;
            }
            auto made =
                ZBaseObject::ZcreateObjectAs<ZSizableComponent>(copy->ZgetDefinitionID(), container->ZasObject());
            if (made == nullptr)
            {
                incomplete = true;
                continue;
            }
            copy->ZobjectClone(*made, true);
            // Links are rebuilt below, among the pasted objects only.
            if (auto* connectivity = dynamic_cast<ZConnectivityComponent*>(made.get()))
                connectivity->Zdisconnect();
            if (auto* copiedContainer = dynamic_cast<ZBaseContainer*>(copy))
                if (auto* madeContainer = dynamic_cast<ZBaseContainer*>(made.get()))
                    copiedContainer->ZcloneChildrenInto(*madeContainer);
            made->ZsetCompID(0);
            made->ZsetBounds(made->ZgetX() + offset.x, made->ZgetY() + offset.y, made->ZgetWidth(), made->ZgetHeight());
            auto* raw = made.release();
            if (! ZdropOrPasteComponentToContainer(raw))
            {
                ZdisposeObject(std::unique_ptr<ZBaseObject>(raw));
                incomplete = true;
                continue;
            }
            if (auto* copiedModel = dynamic_cast<ZConnectivityComponent*>(copy))
                if (auto* pastedModel = dynamic_cast<ZConnectivityComponent*>(raw))
                {
                    copiedModels.add(copiedModel);
                    pastedModels.add(pastedModel);
                    copiedIds.add(copy->ZgetCompID());
                    newIds.add(raw->ZgetCompID());
                }
        }
        for (int i = 0; i < pastedModels.size(); ++i)
            if (! pastedModels[i]->ZreConnectComponentLinksFromPastedObjects(copiedModels[i], copiedIds, newIds,
                                                                             offset.x, offset.y))
                linksFailed = true;

        clipboard.ZcountPaste();
        container->ZrenumberDisplayOrder();
    }
    ZsetAutoSelectNewComponent(false);

    // The group is closed before the box: nothing the user does meanwhile joins the paste.
    if (incomplete)
        ZwarnOkCancel(ZgetMessageText(159));
    else if (linksFailed)
        ZwarnOkCancel(ZgetMessageText(160));

    ZnotifySelectionChanged();
    selectionActionEnded();
}

//==============================================================================
void ZBaseEditor::ZcontainerSizeChanged(int width, int height)
{
    ZSelectableDisplay::ZcontainerSizeChanged(width, height);
    zcallEditorListeners([width, height](ZEditorListener& l) { l.ZeditorResized(width, height); });
}

void ZBaseEditor::mouseUp(const juce::MouseEvent& event)
{
    ZSelectableDisplay::mouseUp(event);
    selectionActionEnded();
    if (isShowing())
        grabKeyboardFocus();
}

void ZBaseEditor::itemDragMove(const SourceDetails& details)
{
    const auto at = details.localPosition;
    zcallEditorListeners([at](ZEditorListener& l) { l.ZeditorDragOver(at.x, at.y); });
}

bool ZBaseEditor::keyPressed(const juce::KeyPress& key)
{
    ZASSERT_MESSAGE_THREAD();
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
    {
        ZclearSelection();
        ZnotifySelectionChanged();
        selectionActionEnded();
        return true;
    }
    if (! editable)
        return false;
    const auto mods = key.getModifiers().withoutMouseButtons();
    if (mods.isAnyModifierKeyDown())
    {
        // Exactly Ctrl: Ctrl+Shift+Z and the like belong to the window.
        if (mods.getRawFlags() != juce::ModifierKeys::ctrlModifier)
            return false;
        switch (code)
        {
            case 'C':
            case 'c':
                ZcopySelection();
                return true;
            case 'V':
            case 'v':
                ZpasteClipboard();
                return true;
            case 'X':
            case 'x':
                ZcopySelection();
                ZdeleteSelection();
                return true;
            case 'Z':
            case 'z':
                ZundoLastAction();
                return true;
            default:
                return false;
        }
    }
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
    {
        ZdeleteSelection();
        return true;
    }
    if (code == juce::KeyPress::upKey)
        nudge(0, -keyStep);
    else if (code == juce::KeyPress::downKey)
        nudge(0, keyStep);
    else if (code == juce::KeyPress::leftKey)
        nudge(-keyStep, 0);
    else if (code == juce::KeyPress::rightKey)
        nudge(keyStep, 0);
    else
        return false;
    return true;
}
