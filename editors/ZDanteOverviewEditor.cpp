#include "editors/ZDanteOverviewEditor.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

#include <algorithm>

namespace
{
/** The transmitting device a subscription text names ("channel@device"). A text without an at
    sign names no device: taking the whole text as a device name would relate a device to whatever
    happens to carry that name. */
juce::String subscribedDeviceOf(const juce::String& subscription)
{
    if (! subscription.containsChar('@'))
        return {};
    juce::String device, channel;
    ZsplitAtSign(subscription, device, channel);
    return device;
}

ZPhysicalDevice* physicalDeviceOf(const ZGUIComponent* view)
{
    auto* device = ZDanteDevicePositionEditor::ZgetDeviceOf(view);
    return device != nullptr ? device->ZgetMappedPhysicalDevice() : nullptr;
}

bool subscribesTo(const ZPhysicalDevice& receiver, const juce::String& transmitterName)
{
    for (int c = 0; c < receiver.ZgetDanteReceiveChannelCount(); ++c)
        if (subscribedDeviceOf(receiver.ZgetDanteReceiveConnectionName(c)) == transmitterName)
            return true;
    return false;
}
} // namespace

//==============================================================================
ZDanteDevicePositionEditor::ZDanteDevicePositionEditor(ZBaseContainer* container, int viewTypeIdToUse)
    : ZBaseEditor(container), viewTypeId(viewTypeIdToUse)
{
    ZsetBackgroundColour(false, juce::Colour(editorBackground));
    ZsetGridShown(false);
    ZsetDirectionDependentAreaSelection(false);
}

ZDanteConnectionDetailDevice* ZDanteDevicePositionEditor::ZgetDeviceOf(const ZGUIComponent* view)
{
    return view != nullptr ? dynamic_cast<ZDanteConnectionDetailDevice*>(view->ZgetDataModel()) : nullptr;
}

juce::String ZDanteDevicePositionEditor::ZgetDanteNameOf(const ZGUIComponent* view)
{
    auto* physical = physicalDeviceOf(view);
    return physical != nullptr ? physical->ZgetDanteDeviceName() : juce::String();
}

ZGUISizableComponent* ZDanteDevicePositionEditor::ZfindDeviceView(const juce::String& danteName) const
{
    for (auto* view : zgetViews())
        if (auto* sizable = dynamic_cast<ZGUISizableComponent*>(view))
            if (ZgetDeviceOf(sizable) != nullptr && ZgetDanteNameOf(sizable) == danteName)
                return sizable;
    return nullptr;
}

juce::Array<ZGUISizableComponent*> ZDanteDevicePositionEditor::ZgetDeviceViewsInOrder() const
{
    juce::Array<ZGUISizableComponent*> views;
    int n = 0;
    while (auto* view = ZgetViewByDisplayOrder(n))
        if (auto* sizable = dynamic_cast<ZGUISizableComponent*>(view))
            views.add(sizable);
    return views;
}

juce::Rectangle<int> ZDanteDevicePositionEditor::ZgetLaidOutBounds(const ZGUISizableComponent& view)
{
    auto bounds = view.ZgetViewRectangle();
    auto* model = dynamic_cast<ZSizableComponent*>(view.ZgetDataModel());
    if (model == nullptr)
        return bounds;
    if (view.ZfollowsModelPosition())
        bounds.setPosition(model->ZgetX(), model->ZgetY());
    if (view.ZfollowsModelSize())
        bounds.setSize(std::max(model->ZgetWidth(), view.ZgetMinimumWidth()),
                       std::max(model->ZgetHeight(), view.ZgetMinimumHeight()));
    return bounds;
}

void ZDanteDevicePositionEditor::ZsetInteractive(bool interactive)
{
    ZBaseEditor::ZsetInteractive(interactive);
    ZsetGridShown(false);
}

void ZDanteDevicePositionEditor::ZinstantiateContainerGUIComponent()
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (container == nullptr)
        return;

    // In display order; a gap in the orders ends the walk, as it does for every display.
    std::vector<ZDanteConnectionDetailDevice*> byOrder;
    int iterator = 0;
    while (auto* child = container->ZgetNextChild(iterator))
        if (auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(child); device != nullptr)
        {
            const int order = device->ZgetDisplayOrder();
            if (order < 0)
                continue;
            if (byOrder.size() <= static_cast<size_t>(order))
                byOrder.resize(static_cast<size_t>(order) + 1, nullptr);
            if (byOrder[static_cast<size_t>(order)] == nullptr)
                byOrder[static_cast<size_t>(order)] = device;
        }
    for (auto* device : byOrder)
    {
        if (device == nullptr)
            break;
        makeDeviceView(*device);
    }
    ZupdatePropertyAndLibraryPanels(ZisEditable());
    ZlayoutDevices();
}

void ZDanteDevicePositionEditor::ZchildAdded(ZBaseObject* child)
{
    auto* device = dynamic_cast<ZDanteConnectionDetailDevice*>(child);
    if (device == nullptr)
        return;
    makeDeviceView(*device);
    ZlayoutDevices();
}

void ZDanteDevicePositionEditor::makeDeviceView(ZDanteConnectionDetailDevice& device)
{
    if (auto* shown = ZgetChildViewAs<ZGUISizableComponent>(device.ZgetCompID());
        shown != nullptr && shown->ZgetDataModel() == &device)
        return;

    auto made = ZBaseObject::ZcreateObject(viewTypeId, this, &device);
    auto* view = dynamic_cast<ZGUISizableComponent*>(made.get());
    if (view == nullptr)
        return; // the factory logged an id it cannot build; another class is simply not a view
    ZaddChild(made.release());
    view->ZaddGUIComponentListener(this);
    if (const auto bounds = zinitialViewBounds(); ! bounds.isEmpty())
    {
        view->ZsetComponentPosition(bounds.getX(), bounds.getY());
        view->ZsetComponentSize(bounds.getWidth(), bounds.getHeight());
    }
    view->ZattachGUI();
}

//==============================================================================
ZDanteOverviewEditor::ZDanteOverviewEditor(ZBaseContainer* container) : ZDanteDevicePositionEditor(container, viewType)
{
    setSize(editorWidth, firstTileY);
}

ZDanteOverviewEditor::~ZDanteOverviewEditor()
{
    ZclearConnectionPaths();
}

void ZDanteOverviewEditor::ZaddPanelListener(ZDanteConnectionPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.addIfNotAlreadyThere(listener);
}

void ZDanteOverviewEditor::ZremovePanelListener(ZDanteConnectionPanelListener* listener)
{
    panelListeners.removeFirstMatchingValue(listener);
}

const juce::DrawablePath* ZDanteOverviewEditor::ZgetConnectionPath(int index) const
{
    return juce::isPositiveAndBelow(index, connectionPaths.size()) ? connectionPaths[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

void ZDanteOverviewEditor::ZlayoutDevices()
{
    ZASSERT_MESSAGE_THREAD();
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard(layingOut, true);

    int y = firstTileY;
    for (auto* view : ZgetDeviceViewsInOrder())
    {
        view->ZsetComponentPosition(tileX, y);
        y += ZgetLaidOutBounds(*view).getHeight() + tileGap;
    }
    if (y != getHeight())
        setBounds(getX(), getY(), editorWidth, y);
    ZshowDeviceConnections();
}

void ZDanteOverviewEditor::ZclearConnectionPaths()
{
    for (auto& path : connectionPaths)
        removeChildComponent(path.get());
    connectionPaths.clear();
}

void ZDanteOverviewEditor::ZshowDeviceConnections()
{
    ZASSERT_MESSAGE_THREAD();
    ZclearConnectionPaths();
    auto* selected = selectedDevice.getComponent();
    if (selected == nullptr)
        return;

    juce::Array<ZGUISizableComponent*> related;
    const auto selectedName = ZgetDanteNameOf(selected);

    // The devices the selected one receives from. A device without a physical device has no
    // channels and the empty name: it never relates to anything, not even to another such device.
    if (auto* physical = physicalDeviceOf(selected))
        for (int c = 0; c < physical->ZgetDanteReceiveChannelCount(); ++c)
        {
            const auto source = subscribedDeviceOf(physical->ZgetDanteReceiveConnectionName(c));
            if (source.isEmpty())
                continue;
            if (auto* view = ZfindDeviceView(source); view != nullptr && view != selected)
                related.addIfNotAlreadyThere(view);
        }

    // The devices that receive from it.
    for (auto* view : ZgetDeviceViewsInOrder())
    {
        if (view == selected || related.contains(view))
            continue;
        view->ZsetHighlighted(false);
        auto* physical = physicalDeviceOf(view);
        if (selectedName.isNotEmpty() && physical != nullptr && subscribesTo(*physical, selectedName))
            related.add(view);
    }

    selected->ZsetHighlighted(true);
    const auto from = ZgetLaidOutBounds(*selected);
    for (auto* view : related)
    {
        view->ZsetHighlighted(true);
        addPath(from, ZgetLaidOutBounds(*view));
    }
}

void ZDanteOverviewEditor::addPath(juce::Rectangle<int> from, juce::Rectangle<int> to)
{
    juce::Path line;
    line.startNewSubPath((float) (from.getX() + bracketStartX), (float) (from.getY() + bracketY));
    line.lineTo((float) (from.getX() + bracketX), (float) (from.getY() + bracketY));
    line.lineTo((float) (to.getX() + bracketX), (float) (to.getY() + bracketY));
    line.lineTo((float) (to.getX() + bracketStartX), (float) (to.getY() + bracketY));

    auto path = std::make_unique<juce::DrawablePath>();
    path->setPath(line.createPathWithRoundedCorners(bracketCornerRadius));
    path->setFill(juce::Colours::transparentBlack);
    path->setStrokeFill(juce::Colour(bracketColour));
    path->setStrokeThickness(1.0f);
    path->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*path);
    connectionPaths.push_back(std::move(path));
}

//==============================================================================
void ZDanteOverviewEditor::dropSelectedDevice()
{
    if (auto* previous = selectedDevice.getComponent())
        previous->ZsetSelected(false);
    selectedDevice = nullptr;
    // The related tiles were lit for the selected device only; left lit they would claim a
    // relation to nothing.
    for (auto* view : ZgetDeviceViewsInOrder())
        view->ZsetHighlighted(false);
}

void ZDanteOverviewEditor::becomeSelectedDevice(ZGUIComponent* view)
{
    auto* sizable = dynamic_cast<ZGUISizableComponent*>(view);
    if (sizable == nullptr || sizable == selectedDevice.getComponent())
        return;
    dropSelectedDevice();
    if (ZgetDeviceOf(sizable) != nullptr)
    {
        selectedDevice = sizable;
        sizable->ZsetSelected(true);
    }
    ZshowDeviceConnections();
}

void ZDanteOverviewEditor::ZselectComponent(ZGUIComponent* view)
{
    ZSelectableDisplay::ZselectComponent(view);
    becomeSelectedDevice(view);
}

void ZDanteOverviewEditor::ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view)
{
    ZBaseEditor::ZguiComponentToggleSelectRequestHandler(view);
    auto* sizable = dynamic_cast<ZGUISizableComponent*>(view);
    if (sizable == nullptr)
        return;
    if (sizable == selectedDevice.getComponent())
    {
        dropSelectedDevice();
        ZclearConnectionPaths();
        return;
    }
    // The overview has no multiple selection: whatever the toggle made of it, the view is alone.
    if (ZgetSelectedViews() != juce::Array<ZGUISizableComponent*> { sizable })
    {
        ZclearSelection();
        ZSelectableDisplay::ZselectComponent(view);
    }
    becomeSelectedDevice(view);
}

void ZDanteOverviewEditor::ZguiComponentDeSelectRequestHandler(ZGUIComponent* view)
{
    ZBaseEditor::ZguiComponentDeSelectRequestHandler(view);
    if (view != nullptr && view == static_cast<ZGUIComponent*>(selectedDevice.getComponent()))
        dropSelectedDevice();
    else
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteOverviewEditor::ZguiComponentDeSelectRequestHandler: Trying to handle non selected object. "
                  "Skipped!");
    ZclearConnectionPaths();
}

void ZDanteOverviewEditor::ZrepaintDisplay()
{
    ZlayoutDevices();
    repaint();
    const auto copy = panelListeners;
    for (int i = copy.size(); --i >= 0;)
        if (panelListeners.contains(copy.getUnchecked(i)))
            copy.getUnchecked(i)->ZdanteLayoutChanged();
}

void ZDanteOverviewEditor::ZchildRemoved(ZBaseObject* child)
{
    const bool hadSelectedDevice = selectedDevice != nullptr;
    ZDanteDevicePositionEditor::ZchildRemoved(child);
    // However the selected tile went, the tiles lit for it go dark with it.
    if (hadSelectedDevice && selectedDevice == nullptr)
        dropSelectedDevice();
    ZlayoutDevices();
}

void ZDanteOverviewEditor::mouseUp(const juce::MouseEvent& event)
{
    ZDanteDevicePositionEditor::mouseUp(event);
    if (event.mods.isLeftButtonDown())
    {
        dropSelectedDevice();
        ZclearConnectionPaths();
    }
}

void ZDanteOverviewEditor::resized()
{
    ZlayoutDevices();
}
