#include "editors/ZControlPanelEditor.h"

#include "app/ZAlerts.h"
#include "app/ZGridSnapping.h"
#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZObjectDefinition.h"
#include "editors/detail/ZDropPlacement.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/ZGUIComponent.h"
#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/detail/ZPlaceholderDrops.h"
#include "model/ZBaseContainer.h"
#include "model/ZDragableComponent.h"
#include "model/ZObjectDisposal.h"
#include "model/ZProjectPreset.h"
#include "model/ZSizableComponent.h"
#include "model/ZUndoableContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "panels/ZControlPresetButtonComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string_view>
#include <vector>

namespace
{
constexpr int panelDesignMode = 0;
constexpr int panelTestMode = 1;

/** Decoded background pictures, found by their bytes, so that the pages of one panel that share a
    picture, and an editor reopened on a page, decode it once. A picture that no editor shows any
    more is dropped at the next load. Message thread only. */
class PanelBackgroundPictures
{
public:
    static PanelBackgroundPictures& shared()
    {
        static PanelBackgroundPictures pictures;
        return pictures;
    }

    /** The picture of the bytes, decoded (and kept) when it is not here; invalid when the bytes
        are no picture, which the decoder has logged. */
    /** Lets go of an editor's picture; the cache keeps no picture that no editor shows, so none
        outlives the last editor. */
    void release(juce::Image& picture)
    {
        picture = {};
        purgeUnused();
    }

    juce::Image pictureOf(const juce::MemoryBlock& bytes, const juce::String& source)
    {
        purgeUnused();
        const auto hash = hashOf(bytes);
        for (const auto& entry : entries)
            if (entry.hash == hash && entry.bytes == bytes)
                return entry.picture;
        auto picture = ZImageDecoding::ZdecodeImage(bytes, source);
        if (picture.isValid())
            entries.push_back({ hash, bytes, picture });
        return picture;
    }

private:
    struct Entry
    {
        size_t hash = 0;
        juce::MemoryBlock bytes;
        juce::Image picture;
    };

    static size_t hashOf(const juce::MemoryBlock& bytes)
    {
        return std::hash<std::string_view>()(
            std::string_view(static_cast<const char*>(bytes.getData()), bytes.getSize()));
    }

    void purgeUnused()
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Entry& e) { return e.picture.getReferenceCount() <= 1; }),
                      entries.end());
    }

    std::vector<Entry> entries;
};

/** Message 226's line for one refused object: two line feeds, an indented hyphen and the text. */
juce::String refusedLine(const juce::String& description)
{
    return "\n\n    - " + description;
}

const ZObjectDefinition* definitionOfDrop(const ZDragAndDropData& data)
{
    return static_cast<const ZObjectDefinition*>(data.ZgetData());
}

bool isTolvenOnlyDefinition(const ZObjectDefinition* definition)
{
    const auto* control = dynamic_cast<const ZControlDefinition*>(definition);
    return control != nullptr && control->ZisTolvenOnly();
}

} // namespace

ZControlPanelEditor::ZControlPanelEditor(ZBaseContainer* container) : ZBaseEditor(container)
{
    if (auto* shown = panel())
    {
        zloadBackgroundImage();
        applyBackgroundColour(shown->ZgetBackgroundColour());
        repaint();
    }
    zoomable = true;
    liveUpdates = false;
}

ZControlPanelEditor::~ZControlPanelEditor()
{
    PanelBackgroundPictures::shared().release(backgroundImage);
}

ZControlPanelContainer* ZControlPanelEditor::panel() const
{
    return dynamic_cast<ZControlPanelContainer*>(ZgetDisplayedContainer());
}

bool ZControlPanelEditor::refusesTolvenControls() const
{
    auto* shown = panel();
    return shown != nullptr && ! shown->ZcanDropOnContainer();
}

//==============================================================================
void ZControlPanelEditor::ZaddChild(ZBaseObject* child)
{
    ZBaseEditor::ZaddChild(child);
    if (auto* widget = dynamic_cast<ZGUIControlComponent*>(child))
        widget->ZsetDisplayMode(ZgetDisplayMode(), ZisInteractive());
    if (auto* container = ZgetDisplayedContainer(); container != nullptr && container->ZgetNumChildren() == 1)
        repaint();
}

void ZControlPanelEditor::ZremoveChild(ZBaseObject* child)
{
    ZBaseEditor::ZremoveChild(child);
    if (auto* container = ZgetDisplayedContainer(); container != nullptr && container->ZgetNumChildren() == 0)
        repaint();
}

void ZControlPanelEditor::ZsetEditable(bool editable)
{
    ZBaseEditor::ZsetEditable(editable);
    ZsetDisplayMode(editable ? panelDesignMode : panelTestMode);
}

void ZControlPanelEditor::ZsetDisplayMode(int mode)
{
    ZASSERT_MESSAGE_THREAD();
    ZBaseEditor::ZsetDisplayMode(mode);
    if (mode == panelDesignMode || mode == panelTestMode)
        for (auto* view : zgetViews())
        {
            auto* widget = dynamic_cast<ZGUIControlComponent*>(view);
            auto* control = widget != nullptr ? widget->ZgetControlModel() : nullptr;
            if (control == nullptr)
                continue;
            if (mode == panelTestMode)
            {
                // As at run time: the control leaves its module and follows its device's proxies.
                widget->ZremapToCurrentDevice();
            }
            else
            {
                control->ZunbindModule();
                control->ZreleaseDSPProxies();
                control->ZsetCurrentValue(juce::var());
            }
        }
    repaint();
}

void ZControlPanelEditor::ZsetLiveUpdates(bool live)
{
    if (live == liveUpdates)
        return;
    liveUpdates = live;
    ZControlDisplay::ZsetViewsSubscribed(zgetViews(), live);
}

void ZControlPanelEditor::ZbindControlsToDevice(juce::int64 deviceId, const juce::String&)
{
    ZControlDisplay::ZbindViewsToDevice(zgetViews(), deviceId);
}

//==============================================================================
bool ZControlPanelEditor::ZdropOrPasteComponentToContainer(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (object == nullptr || container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZControlPanelEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    if (refusesTolvenControls())
    {
        if (auto* widget = dynamic_cast<ZDragableComponent*>(object);
            widget != nullptr && widget->ZgetControlDefinitionFlag())
            return false;
        if (auto* control = dynamic_cast<ZControlBaseComponent*>(object))
            if (const int type = control->ZgetBoundParameterDSPType(); type == 1 || type == 2)
                return false;
    }
    // An object larger than the page starts at its edge: the model takes no negative place.
    if (auto* sizable = dynamic_cast<ZSizableComponent*>(object))
        ZDropPlacement::ZpullInside(*sizable, container->ZgetContainerWidth(), container->ZgetContainerHeight());
    container->ZaddChild(object);
    return true;
}

//==============================================================================
void ZControlPanelEditor::ZcontainerBackgroundChanged(const juce::String& colour, const juce::String&)
{
    zloadBackgroundImage();
    applyBackgroundColour(colour);
    repaint();
}

void ZControlPanelEditor::zloadBackgroundImage()
{
    auto* shown = panel();
    if (shown == nullptr)
        return;
    if (shown->ZgetBackground().ZgetName().isEmpty())
    {
        PanelBackgroundPictures::shared().release(backgroundImage);
        return;
    }
    juce::String errorText;
    if (! shown->ZhasBackgroundData() && ! shown->ZloadBackgroundImageFile(errorText))
        return; // the container reported it; the previous picture stays

    // Bytes that are no picture leave the page to its colour; the stored bytes stay as they are.
    PanelBackgroundPictures::shared().release(backgroundImage);
    backgroundImage = PanelBackgroundPictures::shared().pictureOf(shown->ZgetBackground().ZgetData(),
                                                                  "ZControlPanelEditor background \""
                                                                      + shown->ZgetBackground().ZgetName() + "\"");
}

void ZControlPanelEditor::applyBackgroundColour(const juce::String& colourText)
{
    const auto fill = ZControlDisplay::ZbackgroundFillFor(colourText, backgroundImage.isValid());
    ZsetBackgroundColour(fill.fill, fill.colour);
    ZsetOpaqueBackground(fill.opaque);
}

void ZControlPanelEditor::paint(juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImage(backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, backgroundImage.getWidth(),
                    backgroundImage.getHeight());
    else if (ZhasColourFill() && ZgetDisplayMode() == panelDesignMode)
    {
        g.setColour(ZgetBackgroundColour());
        g.fillRect(g.getClipBounds());
    }
    ZBaseEditor::paint(g);

    if (auto* container = ZgetDisplayedContainer(); container != nullptr && container->ZgetNumChildren() == 0)
    {
        g.setColour(juce::Colour(hintColour));
        g.setFont(hintFontHeight);
        // Inset on both sides, so that no line runs past the right edge.
        g.drawFittedText(ZgetMessageText(emptyPageHintText), hintInset, hintInset,
                         juce::jmax(0, getWidth() - 2 * hintInset), juce::jmax(0, getHeight() - 2 * hintInset),
                         juce::Justification::topLeft, hintMaximumLines);
    }
}

//==============================================================================
bool ZControlPanelEditor::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (! zmayEdit() || data == nullptr)
        return false;
    switch (data->ZgetKind())
    {
        case ZDragAndDropData::panelControlDefinition:
        case ZDragAndDropData::draggedViews:
        case ZDragAndDropData::thirdPartyControlDefinition:
        case ZDragAndDropData::genericProtocolControlDefinition:
        case ZDragAndDropData::genericControlDefinition:
        case ZDragAndDropData::projectPreset:
            return true;
        default:
            return false;
    }
}

void ZControlPanelEditor::itemDropped(const SourceDetails& details)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (! zmayEdit() || data == nullptr || ZgetDisplayedContainer() == nullptr)
        return;
    const int kind = data->ZgetKind();
    if ((kind == ZDragAndDropData::draggedViews || kind == ZDragAndDropData::projectPreset)
        && data->ZgetData() == nullptr)
        return;

    switch (kind)
    {
        case ZDragAndDropData::panelControlDefinition:
            dropDefinition(*data, details.localPosition);
            break;
        case ZDragAndDropData::draggedViews:
            dropViews(*data, details.localPosition);
            break;
        case ZDragAndDropData::thirdPartyControlDefinition:
        case ZDragAndDropData::genericProtocolControlDefinition:
        case ZDragAndDropData::genericControlDefinition:
            dropBoundControl(*data, details.localPosition);
            break;
        case ZDragAndDropData::projectPreset:
            dropPreset(*data, details.localPosition);
            break;
        default:
            break;
    }
}

void ZControlPanelEditor::dropDefinition(const ZDragAndDropData& data, juce::Point<int> at)
{
    ZDropPlacement::ZScopedDrop drop(*this);
    const auto* definition = definitionOfDrop(data);
    if (definition == nullptr)
        return;
    if (refusesTolvenControls() && isTolvenOnlyDefinition(definition))
    {
        ZwarnOkCancel(ZgetMessageText(unsupportedObjectText) + refusedLine(definition->ZgetDescription()));
        return;
    }
    ZDropPlacement::ZplaceObject(
        *this, ZBaseObject::ZcreateObject(definition->ZgetID(), ZgetDisplayedContainer()->ZasObject()), at);
}

void ZControlPanelEditor::dropBoundControl(const ZDragAndDropData& data, juce::Point<int> at)
{
    ZDropPlacement::ZScopedDrop drop(*this);
    const auto* definition = definitionOfDrop(data);
    if (definition == nullptr)
        return;
    if (refusesTolvenControls())
    {
        ZwarnOkCancel(ZgetMessageText(unsupportedObjectText) + refusedLine(definition->ZgetDescription()));
        return;
    }
    auto made = ZBaseObject::ZcreateObject(definition->ZgetID(), ZgetDisplayedContainer()->ZasObject());
    if (auto* control = dynamic_cast<ZControlBaseComponent*>(made.get()))
    {
        // A control's parameters are all of one kind: the new binding replaces what it had.
        switch (data.ZgetKind())
        {
            case ZDragAndDropData::thirdPartyControlDefinition:
                control->ZcreateThirdPartyParameter();
                break;
            case ZDragAndDropData::genericProtocolControlDefinition:
                control->ZcreateGenericParameter();
                break;
            default:
                control->ZbindLuaDriverControl();
                break;
        }
    }
    ZDropPlacement::ZplaceObject(*this, std::move(made), at);
}

void ZControlPanelEditor::dropPreset(const ZDragAndDropData& data, juce::Point<int> at)
{
    ZDropPlacement::ZScopedDrop drop(*this);
    const auto* preset = static_cast<const ZProjectPreset*>(data.ZgetData());
    auto made = ZBaseObject::ZcreateObject(presetButtonDefinitionId, ZgetDisplayedContainer()->ZasObject());
    auto* button = dynamic_cast<ZControlPresetButtonComponent*>(made.get());
    if (button == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZControlPanelEditor::itemDropped: Cannot create preset button");
        if (made != nullptr)
            ZdisposeObject(std::move(made));
        return;
    }
    button->ZsetPreset(preset->ZgetPresetID(), preset->ZgetPresetName());
    ZPlaceholderDrops::ZbindPresetRecall(*button);
    ZDropPlacement::ZplaceObject(*this, std::move(made), at);
}

void ZControlPanelEditor::dropViews(const ZDragAndDropData& data, juce::Point<int> at)
{
    ZDropPlacement::ZScopedDrop drop(*this);
    auto* container = ZgetDisplayedContainer();
    const auto views = static_cast<const ZDraggedViews*>(data.ZgetData())->ZgetViews();
    const bool refusing = refusesTolvenControls();

    if (refusing)
        for (auto* view : views)
            if (auto* control = dynamic_cast<ZControlBaseComponent*>(view->ZgetDataModel()))
                if (const int type = control->ZgetBoundParameterDSPType(); type == 1 || type == 2)
                {
                    ZwarnOkCancel(ZgetMessageText(tolvenControlsRefusedText));
                    return;
                }

    const int width = container->ZgetContainerWidth(), height = container->ZgetContainerHeight();
    int px = at.x, py = at.y;
    ZsnapPointToGrid(px, py);
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (auto* view : views)
        if (auto* model = dynamic_cast<ZDragableComponent*>(view->ZgetDataModel()))
        {
            minX = std::min(minX, model->ZgetX());
            minY = std::min(minY, model->ZgetY());
            maxX = std::max(maxX, model->ZgetX() + model->ZgetWidth());
            maxY = std::max(maxY, model->ZgetY() + model->ZgetHeight());
        }
    if (minX == INT_MAX)
        return;
    // The group keeps its shape and moves left (up) until its far edge meets the page's, as long
    // as its near edge stays inside.
    if (maxX - minX + px > width && width - (maxX - minX) > 0)
        px = width - (maxX - minX);
    if (maxY - minY + py > height && height - (maxY - minY) > 0)
        py = height - (maxY - minY);

    // One drop is one undo step; a drop that adds nothing leaves the undo list alone.
    juce::String refusals;
    auto* undo = zgetUndoableContainer();
    bool groupOpen = false;
    for (auto* view : views)
    {
        auto* model = dynamic_cast<ZDragableComponent*>(view->ZgetDataModel());
        if (model == nullptr)
            continue;
        int x = juce::jmax(0, px + model->ZgetX() - minX);
        if (x + model->ZgetWidth() > width)
            x = juce::jmax(0, width - model->ZgetWidth());
        int y = juce::jmax(0, py + model->ZgetY() - minY);
        if (y + model->ZgetHeight() > height)
            y = juce::jmax(0, height - model->ZgetHeight());

        auto* definition = model->ZgetDefinition();
        auto* controlDefinition = dynamic_cast<ZControlDefinition*>(definition);
        if (! refusing || (controlDefinition != nullptr && ! controlDefinition->ZisTolvenOnly()))
        {
            auto made = ZBaseObject::ZcreateObject(model->ZgetDefinitionID(), container->ZasObject());
            if (made != nullptr)
            {
                if (undo != nullptr && ! groupOpen)
                {
                    undo->ZbeginUndoGroup();
                    groupOpen = true;
                }
                model->ZobjectClone(*made, true);
                made->ZsetCompID(0);
                made->ZsetDisplayOrder(-1);
                ZDropPlacement::ZplaceObject(*this, std::move(made), { x, y });
            }
        }
        else
        {
            refusals += refusedLine(definition != nullptr ? definition->ZgetDescription() : juce::String()) + "\n";
        }
        view->ZrequestDeSelect();
    }
    if (groupOpen)
        undo->ZendUndoGroup();

    if (refusals.isNotEmpty())
        ZwarnOkCancel(ZgetMessageText(someObjectsRefusedText) + "\n" + ZgetMessageText(unsupportedObjectText)
                      + refusals);
}
