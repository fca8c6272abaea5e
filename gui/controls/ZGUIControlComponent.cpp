#include "gui/controls/ZGUIControlComponent.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZParameterDefinition.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/ZPresetMenu.h"
#include "gui/controls/ZControlDialogRequests.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIControlColours.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
namespace ControlTexts
{
// UI texts.
constexpr int removeFromCurrentPreset = 242;
constexpr int savePresetMenu = 247;
constexpr int detailConfig = 470;
constexpr int changeThirdPartyName = 499;
constexpr int removeThirdPartyName = 500;
constexpr int createThirdPartyName = 501;
constexpr int displayNativeControlString = 659;
constexpr int targetString = 833;
constexpr int valuePrecision = 834;
// Messages.
constexpr int removeThirdPartyNameFailed = 153;
constexpr int parametersFull = 358;
} // namespace ControlTexts

constexpr int designMode = 0;
constexpr int operateMode = 1;

bool isDSPModuleKind(int kind)
{
    return kind == ZControlBaseComponent::zanvorKind || kind == ZControlBaseComponent::kelbrandorKind;
}

/** The processor kind (TOL_PROC_T) of a first Zanvor parameter; 0 for other identities, which
    have none. */
int processorKindOf(const ZControlBaseComponent& control)
{
    const auto* zanvor = dynamic_cast<const ZDSPZanvorParameterID*>(control.ZgetParameter(0));
    return zanvor != nullptr ? zanvor->ZgetProcessorKind() : 0;
}

/** The dragged views of a drop of views, or null when the drag carries something else. */
const ZDraggedViews* draggedViewsOf(const ZDragAndDropData* data)
{
    if (data == nullptr || data->ZgetKind() != ZDragAndDropData::draggedViews)
        return nullptr;
    return static_cast<const ZDraggedViews*>(data->ZgetData());
}
} // namespace

ZGUIControlComponent::ZGUIControlComponent(ZComponent* model) : ZGUIDragableComponent(model)
{
    zsetMinimumSize(minimumControlSize, minimumControlSize);
    zsetMaximumSize(maximumControlWidth, maximumControlHeight);
    if (auto* control = ZgetControlModel())
        control->ZaddControlListener(this);
}

ZGUIControlComponent::~ZGUIControlComponent()
{
    // A model destroyed first was forgotten by the base (ZcomponentDestroyed): nothing to leave.
    if (auto* control = ZgetControlModel())
        control->ZremoveControlListener(this);
}

ZControlBaseComponent* ZGUIControlComponent::ZgetControlModel() const
{
    return dynamic_cast<ZControlBaseComponent*>(ZgetDataModel());
}

juce::Rectangle<int> ZGUIControlComponent::ZgetFaceRectangle() const
{
    const auto border = ZgetBorderColourValue().getARGB();
    if (border == 0x00000000 || border == 0x00FFFFFF)
        return getLocalBounds();
    return { 1, 1, getWidth() - 2, getHeight() - 2 };
}

ZControlSelectThumb* ZGUIControlComponent::ZgetOverlay(int kind) const noexcept
{
    switch (kind)
    {
        case ZControlSelectThumb::offlineVeil:
            return offlineVeil.get();
        case ZControlSelectThumb::selectionTint:
            return selectionTint.get();
        case ZControlSelectThumb::designCover:
            return designCover.get();
        default:
            return nullptr;
    }
}

//==============================================================================
void ZGUIControlComponent::readRange(const ZControlBaseComponent& control)
{
    effectiveMaximum = control.ZgetMaxValue();
    effectiveMinimum = control.ZgetMinValue();
    effectiveStep = control.ZgetStep();
    configuredValue = control.ZgetValue();
    // Controls of other makers' devices are read-only while bound back to their project.
    const int kind = control.ZgetKind();
    readOnly = isDSPModuleKind(kind) ? ! control.ZisControllable() : ! control.ZisOperable();
}

void ZGUIControlComponent::ZobjectInitialize()
{
    if (auto* control = ZgetControlModel())
        readRange(*control);
    ZGUIDragableComponent::ZobjectInitialize();
    labelHeight = 0;
    lastShownRealValue = nothingShown;
}

void ZGUIControlComponent::ZobtainDataFromModel()
{
    if (auto* control = ZgetControlModel())
        readRange(*control);
    ZGUIDragableComponent::ZobtainDataFromModel();
}

void ZGUIControlComponent::showOverlay(std::unique_ptr<ZControlSelectThumb>& overlay, int kind)
{
    ZControlSelectThumb::Zshow(overlay, kind, *this);
}

void ZGUIControlComponent::hideOverlay(ZControlSelectThumb* overlay)
{
    ZControlSelectThumb::Zhide(overlay, *this);
}

void ZGUIControlComponent::ZattachGUI()
{
    if (ZgetDisplayMode() == operateMode)
    {
        if (needsVeil())
            showOverlay(offlineVeil, ZControlSelectThumb::offlineVeil);
    }
    else if (ZgetDisplayMode() == designMode)
    {
        showOverlay(designCover, ZControlSelectThumb::designCover);
    }
    // Reads the model, then takes the stored bounds, which resizes the overlays.
    ZGUIDragableComponent::ZattachGUI();
}

void ZGUIControlComponent::ZsetDisplayMode(int mode, bool interactive)
{
    if (mode == ZgetDisplayMode())
        return;
    ZGUIDragableComponent::ZsetDisplayMode(mode, interactive);
    if (mode == designMode)
    {
        // The veil belongs to operate mode: over the cover it would keep a design-mode widget from
        // being selected and from taking drops.
        hideOverlay(offlineVeil.get());
        showOverlay(designCover, ZControlSelectThumb::designCover);
    }
    else if (mode == operateMode)
    {
        hideOverlay(designCover.get());
        if (needsVeil())
            showOverlay(offlineVeil, ZControlSelectThumb::offlineVeil);
    }
    repaint();
}

void ZGUIControlComponent::ZsetSelected(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != ZisSelected();
    ZGUIDragableComponent::ZsetSelected(shouldBeSelected);
    if (! changed)
        return;
    if (shouldBeSelected)
        showOverlay(selectionTint, ZControlSelectThumb::selectionTint);
    else
        hideOverlay(selectionTint.get());
}

void ZGUIControlComponent::ZsetHighlighted(bool shouldBeHighlighted)
{
    if (ZgetDisplayMode() == operateMode)
        ZGUIDragableComponent::ZsetHighlighted(shouldBeHighlighted);
}

void ZGUIControlComponent::ZrebuildControl()
{
    if (ZgetDisplayMode() == operateMode && offlineVeil != nullptr && offlineVeil->getParentComponent() == this)
        offlineVeil->toFront(false);
    if (ZgetDisplayMode() == designMode && designCover != nullptr && designCover->getParentComponent() == this)
        designCover->toFront(false);
    if (ZisSelected() && selectionTint != nullptr && selectionTint->getParentComponent() == this)
        selectionTint->toFront(false);
}

//==============================================================================
bool ZGUIControlComponent::needsVeil() const
{
    auto* control = ZgetControlModel();
    return control != nullptr && control->ZisOnline() && ! control->ZisUsable();
}

void ZGUIControlComponent::ZcontrolConnectionChanged(ZControlBaseComponent&, bool usable)
{
    // Design mode shows no veil; the switch to operate mode asks the model again.
    if (usable || ZgetDisplayMode() != operateMode)
        hideOverlay(offlineVeil.get());
    else
        showOverlay(offlineVeil, ZControlSelectThumb::offlineVeil);
}

void ZGUIControlComponent::ZcontrolValueChanged(ZControlBaseComponent&)
{
    if (isShowing())
        repaint();
}

void ZGUIControlComponent::ZmodalDialogResultCallback(int dialogId, int result)
{
    // The view registers only while its one modal dialog is open, so the first result is that
    // dialog's.
    ZremoveModalDialogResultListener(this);

    if (dialogId == newPresetDialogId)
    {
        if (result >= 0 && result < presetSlots)
            zcallGUIComponentListeners([result](ZGUIComponentListener& l) { l.ZcopyValueToPreset(result); });
        return;
    }
    if ((dialogId == ZControlDialogRequests::thirdPartyControlElementDialogId
         || dialogId == ZControlDialogRequests::genericControlDialogId)
        && result == 0)
    {
        if (auto* control = ZgetControlModel())
            control->ZmarkModified(true);
    }
}

//==============================================================================
void ZGUIControlComponent::resized()
{
    for (auto* overlay : { offlineVeil.get(), selectionTint.get(), designCover.get() })
        if (overlay != nullptr)
            overlay->ZsetThumbSize(getWidth(), getHeight());
    if (auto* control = ZgetControlModel())
        labelHeight = (int) (control->ZgetFontSize() * 1.5);
}

void ZGUIControlComponent::paint(juce::Graphics& g)
{
    ZGUIDragableComponent::paint(g);
    if (ZgetDisplayMode() != operateMode)
        return;

    namespace C = ZGUIColours::Controls;
    if (ZisSelected())
    {
        g.setColour(juce::Colour(C::operateSelection).withAlpha(C::operateSelectionOpacity));
        g.fillRect(g.getClipBounds());
    }
    if (ZisMarked())
    {
        g.setColour(juce::Colour(C::markRing));
        g.drawEllipse(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour(juce::Colour(C::markDot));
        g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
    }
}

//==============================================================================
bool ZGUIControlComponent::ZisInterestedInControlDrop(const ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    const auto* dragged = draggedViewsOf(data);
    if (control == nullptr || ! control->ZisControllable() || dragged == nullptr)
        return false;

    const auto views = dragged->ZgetViews();
    for (auto* view : views)
    {
        auto* controlView = dynamic_cast<ZGUIControlComponent*>(view);
        auto* other = controlView != nullptr ? controlView->ZgetControlModel() : nullptr;
        if (other == nullptr || ! control->ZisSameParameter(*other))
            return false;
    }
    return true;
}

bool ZGUIControlComponent::ZcontrolDropped(const ZDragAndDropData* data)
{
    auto* control = ZgetControlModel();
    const auto* dragged = draggedViewsOf(data);
    if (control == nullptr || dragged == nullptr)
        return false;

    // Views deleted while the drag went on are no longer in the list, so never read.
    for (auto* view : dragged->ZgetViews())
    {
        auto* controlView = dynamic_cast<ZGUIControlComponent*>(view);
        auto* other = controlView != nullptr ? controlView->ZgetControlModel() : nullptr;
        if (other == nullptr)
            return false;
        // The limit holds before each view, not per parameter: a view may take the control past it.
        if (control->ZgetParameterCount() >= maximumParameters)
        {
            ZwarnOkCancel(ZgetMessageText(ControlTexts::parametersFull));
            return true;
        }
        if (other != control && ! control->ZupdateDSPParameterCache(*other))
            return false;
    }

    ZrequestSelect();
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZrefreshPropertyPanels(); });
    return true;
}

bool ZGUIControlComponent::ZhandleControlDrop(int phase, const ZDragAndDropData* data)
{
    if (phase == 0)
        return ZisInterestedInControlDrop(data);
    if (phase != 1 || ! ZisInterestedInControlDrop(data) || ! ZcontrolDropped(data))
        return false;

    if (const auto* dragged = draggedViewsOf(data))
    {
        // Looked up again: the drop may have asked the display to change its views.
        for (auto* view : dragged->ZgetViews())
            if (auto* controlView = dynamic_cast<ZGUIControlComponent*>(view);
                controlView != nullptr && controlView != this)
                controlView->ZrequestDeSelect();
    }
    return false;
}

//==============================================================================
bool ZGUIControlComponent::hasOneSelectedView()
{
    juce::Array<ZGUIComponent*> views;
    zcallGUIComponentListeners([&views](ZGUIComponentListener& l) { l.ZgetSelectedComponents(views); });
    return views.size() == 1;
}

ZProjectContainer* ZGUIControlComponent::boundProject() const
{
    auto* control = ZgetControlModel();
    return control != nullptr ? dynamic_cast<ZProjectContainer*>(control->ZgetBoundModuleRoot()) : nullptr;
}

void ZGUIControlComponent::markProjectModified()
{
    if (auto* project = boundProject())
        project->ZchangeModifiedFlag(true);
}

void ZGUIControlComponent::addPresetItems(juce::PopupMenu& menu, ZControlBaseComponent& control,
                                          ZProjectContainer& project)
{
    const int slots = control.ZgetBoundParameterDSPType() == 0 ? presetSlotsDSPType0 : presetSlots;
    juce::PopupMenu presets;
    ZPresetMenu::ZfillPresetSubmenu(presets, project.ZgetPresetContainer(), slots, false, true,
                                    [&control](int slot) { return control.ZhasPresetValue(slot); });
    menu.addSubMenu(ZgetUIText(ControlTexts::savePresetMenu), presets, true);

    const int current = project.ZgetCurrentPreset();
    menu.addItem(removeFromCurrentPresetItem, ZgetUIText(ControlTexts::removeFromCurrentPreset),
                 current != ZProjectContainer::noCurrentPreset && control.ZhasPresetValue(current));
    menu.addSeparator();
}

void ZGUIControlComponent::addThirdPartyItems(juce::PopupMenu& menu, ZControlBaseComponent& control)
{
    const bool configAvailable =
        ZControlDialogRequests::Zfind(ZControlDialogRequests::thirdPartyControlConfig) != nullptr;
    juce::String name;
    if (control.ZisParameterInModuleSet() && control.ZgetThirdPartyControlName(name))
    {
        menu.addItem(changeThirdPartyNameItem, ZgetUIText(ControlTexts::changeThirdPartyName) + name + "\"",
                     configAvailable);
        menu.addItem(removeThirdPartyNameItem, ZgetUIText(ControlTexts::removeThirdPartyName), true);
    }
    else
    {
        menu.addItem(createThirdPartyNameItem, ZgetUIText(ControlTexts::createThirdPartyName), configAvailable);
        menu.addItem(removeThirdPartyNameItem, ZgetUIText(ControlTexts::removeThirdPartyName), false);
    }

    const int dspType = control.ZgetBoundParameterDSPType();
    if (dspType == 1 || dspType == 2)
    {
        auto* zanvor = dynamic_cast<ZDSPZanvorParameterID*>(control.ZgetParameter(0));
        if (zanvor != nullptr)
            zanvor->ZupdatePath();
        const auto path = zanvor != nullptr ? zanvor->ZgetParameterPath() : juce::String();
        menu.addItem(targetStringItem, ZgetUIText(ControlTexts::targetString) + " : " + path, true);
        menu.addItem(valuePrecisionItem, ZgetUIText(ControlTexts::valuePrecision) + " : " + control.ZgetPrecisionText(),
                     true);
    }
}

bool ZGUIControlComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return false;

    const int kind = control->ZgetKind();
    if (ZgetDisplayMode() == operateMode && control->ZisOnline())
    {
        // A control bound directly to a device offers only its native command strings.
        if (kind == ZControlBaseComponent::zanvorKind && control->ZgetParameterCount() == 1 && hasOneSelectedView())
            menu.addItem(nativeControlStringItem, ZgetUIText(ControlTexts::displayNativeControlString),
                         ZControlDialogRequests::Zfind(ZControlDialogRequests::nativeControlString) != nullptr);
        return true;
    }

    if (ZgetDisplayMode() == operateMode)
    {
        const auto* definition = control->ZgetDefinitionCache();
        auto* project = boundProject();
        if (! control->ZgetModuleTypeOneFlag() && isDSPModuleKind(kind) && definition != nullptr
            && ! definition->ZisNoPreset() && project != nullptr)
            addPresetItems(menu, *control, *project);

        const int processorKind = processorKindOf(*control);
        if (isDSPModuleKind(kind) && (processorKind == 0 || processorKind == 2) && control->ZgetParameterCount() == 1
            && control->ZgetThirdPartyType() != 0 && hasOneSelectedView())
            addThirdPartyItems(menu, *control);
        return true;
    }

    if (ZgetDisplayMode() == designMode && ZisInteractive())
    {
        menu.addSeparator();
        zaddEditingItems(menu, true, true);
    }
    return true;
}

void ZGUIControlComponent::ZperformPopupAction(int itemId)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return;

    if (itemId >= firstPresetItem && itemId <= lastPresetItem)
    {
        zcallGUIComponentListeners([itemId](ZGUIComponentListener& l)
                                   { l.ZcopyValueToPreset(itemId - firstPresetItem); });
        markProjectModified();
        return;
    }

    if (zperformEditingItem(itemId))
        return;

    switch (itemId)
    {
        case removeFromCurrentPresetItem:
        {
            auto* project = boundProject();
            const int current = project != nullptr ? project->ZgetCurrentPreset() : ZProjectContainer::noCurrentPreset;
            if (current == ZProjectContainer::noCurrentPreset)
                return;
            zcallGUIComponentListeners([current](ZGUIComponentListener& l) { l.ZremovePreset(current); });
            markProjectModified();
            return;
        }
        case newPresetItem:
        {
            auto* project = boundProject();
            if (project == nullptr || project->ZgetPresetContainer() == nullptr)
            {
                ZwriteLog(ZLOG_WARNING, "ZGUIControlComponent->ZperformPopupAction: no project presets");
                return;
            }
            const int slots = control->ZgetBoundParameterDSPType() == 0 ? presetSlotsDSPType0 : presetSlots;
            ZaddModalDialogResultListener(this);
            ZConsoleNewPresetDialog::ZshowForNewPreset(project->ZgetPresetContainer(), static_cast<unsigned int>(slots),
                                                       true);
            return;
        }
        case createThirdPartyNameItem:
        case changeThirdPartyNameItem:
            if (auto* requests = ZControlDialogRequests::Zfind(ZControlDialogRequests::thirdPartyControlConfig))
            {
                ZaddModalDialogResultListener(this);
                requests->ZshowThirdPartyControlConfig(*control, itemId == changeThirdPartyNameItem);
            }
            return;
        case removeThirdPartyNameItem:
            if (! control->ZremoveThirdPartyControlEntry())
                ZwarnOkCancel(ZgetMessageText(ControlTexts::removeThirdPartyNameFailed));
            return;
        case nativeControlStringItem:
            // The dialog only displays: its result concerns nobody.
            if (auto* requests = ZControlDialogRequests::Zfind(ZControlDialogRequests::nativeControlString))
                requests->ZshowNativeControlString(*control);
            return;
        case targetStringItem:
        case valuePrecisionItem:
            return;
        default:
            ZGUIDragableComponent::ZperformPopupAction(itemId);
            return;
    }
}

//==============================================================================
bool ZGUIControlComponent::presetOperationAllowed(const ZControlBaseComponent& control, int presetNumber) const
{
    // Checked here as well as in the model: no module preset may be touched with such a number.
    if (presetNumber < 0 || presetNumber >= ZControlBaseComponent::numModulePresets)
        return false;
    return ! control.ZisOnline() && control.ZgetBoundModule() != nullptr;
}

bool ZGUIControlComponent::ZcopyValueToPreset(int presetNumber)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
    {
        ZwriteLog(ZLOG_DEBUG, "ZGUIControlComponent->ZcopyValueToPreset: Invalid data model");
        return false;
    }
    const auto* definition = control->ZgetDefinitionCache();
    if (! isDSPModuleKind(control->ZgetKind()) || definition == nullptr || definition->ZisNoPreset())
        return true;
    if (! presetOperationAllowed(*control, presetNumber))
        return false;
    return control->ZcopyValuesToPreset(presetNumber);
}

bool ZGUIControlComponent::ZremovePreset(int presetNumber)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
    {
        ZwriteLog(ZLOG_DEBUG, "ZGUIControlComponent->ZremovePreset: Invalid data model");
        return false;
    }
    if (! isDSPModuleKind(control->ZgetKind()) || ! presetOperationAllowed(*control, presetNumber))
        return false;
    return control->ZremovePresetValues(presetNumber);
}

//==============================================================================
void ZGUIControlComponent::ZremapToNewDevice(juce::int64 deviceId, const ZGenericValueTable* driverTable)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return;
    // The model tells its views (this one among them) whether it can be operated now.
    control->ZgoOnlineToDevice(deviceId, driverTable);
    setTooltip(control->ZgetLabel());
}

void ZGUIControlComponent::ZremapToCurrentDevice()
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return;
    control->ZgoOnline();
    setTooltip(control->ZgetLabel());
}

void ZGUIControlComponent::ZrebindToModule()
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return;
    control->ZrebindToModule(nullptr);
    setTooltip(control->ZgetLabel());
}

void ZGUIControlComponent::ZdetachFromDevice()
{
    if (auto* control = ZgetControlModel())
        control->ZdetachAll();
}

//==============================================================================
bool ZGUIControlComponent::zfillDetailConfigRows(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return ZGUIDragableComponent::ZfillPropertyList(properties, editable, interactive);
    if (! control->ZfillPropertyList(properties, editable, interactive))
        return false;

    auto* first = control->ZgetParameter(0);
    const bool thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(first) != nullptr;
    const bool generic = dynamic_cast<ZDSPGenericParameterID*>(first) != nullptr
        && control->ZgetKind() == ZControlBaseComponent::genericKind && ZSystemSettings::Zget().ZisSuperUser();
    if (thirdParty || generic)
        properties.ZsetProperty(detailConfigRow, false, ZgetUIText(ControlTexts::detailConfig));
    return true;
}

bool ZGUIControlComponent::zsetDetailConfigValue(int propertyId, const juce::var& value, bool reading, bool writing)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return false;
    if (control->ZsetPropertyValue(propertyId, value))
        return true;
    if (propertyId != detailConfigRow)
        return false;

    auto* first = control->ZgetParameter(0);
    if (auto* thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(first))
    {
        auto* requests = ZControlDialogRequests::Zfind(ZControlDialogRequests::thirdPartyControlElement);
        if (requests == nullptr)
            return false;
        ZaddModalDialogResultListener(this);
        requests->ZshowThirdPartyControlElement(*control, *thirdParty, reading, writing);
        return true;
    }
    if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(first))
    {
        auto* requests = ZControlDialogRequests::Zfind(ZControlDialogRequests::genericControl);
        if (requests == nullptr)
            return false;
        ZaddModalDialogResultListener(this);
        requests->ZshowGenericControl(*control, *generic);
        return true;
    }
    return false;
}
