#include "gui/ZGUISizableComponent.h"

#include "app/ZLog.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZMouseOffsets.h"
#include "gui/ZSelectableDisplay.h"
#include "gui/ZSharedFacePictures.h"
#include "model/ZSizableComponent.h"

ZGUISizableComponent::ZGUISizableComponent(ZComponent* model)
    : ZGUIComponent(model), followsModelPosition(model != nullptr), followsModelSize(model != nullptr)
{
}

ZGUISizableComponent::~ZGUISizableComponent()
{
    deleteResizeThumbs();
}

ZSizableComponent* ZGUISizableComponent::zgetSizableModel() const
{
    return dynamic_cast<ZSizableComponent*>(ZgetDataModel());
}

juce::Point<int> ZGUISizableComponent::raisedToMinimum(int w, int h) const noexcept
{
    return { std::max(w, minimumWidth), std::max(h, minimumHeight) };
}

juce::Colour ZGUISizableComponent::ZcolourFromName(const juce::String& name, juce::Colour defaultColour)
{
    // Only these exact spellings mean "no colour"; any other spelling is an ordinary name.
    if (name.isEmpty() || name == "transparentBlack" || name == "transparentWhite" || name == "transparent")
        return juce::Colours::transparentBlack;
    return juce::Colours::findColourForName(name, defaultColour);
}

void ZGUISizableComponent::readColoursFromModel(const ZSizableComponent& model)
{
    borderColour = ZcolourFromName(model.ZgetBorderColour(), juce::Colour(defaultBorderColour));
    componentColour = ZcolourFromName(model.ZgetComponentColour(), juce::Colours::black);
    textColour = ZcolourFromName(model.ZgetTextColour(), juce::Colours::white);
}

//==============================================================================
void ZGUISizableComponent::ZobjectInitialize()
{
    setEnabled(true);
    setVisible(true);

    fillColour = juce::Colours::transparentBlack;
    borderColour = juce::Colour(defaultBorderColour);
    gradientEndColour = juce::Colours::black;
    componentColour = juce::Colours::black;
    textColour = juce::Colours::white;
    gradient = false;
    moving = false;
    moveStart = {};
    minimumWidth = std::max(minimumWidth, lowestMinimumSize);
    minimumHeight = std::max(minimumHeight, lowestMinimumSize);

    if (auto* model = zgetSizableModel())
    {
        x = model->ZgetX();
        y = model->ZgetY();
        const auto size = raisedToMinimum(model->ZgetWidth(), model->ZgetHeight());
        width = size.x;
        height = size.y;
        if (width != model->ZgetWidth() || height != model->ZgetHeight())
            ZupdateSizePositionToDataModel();
        readColoursFromModel(*model);
    }
    else
    {
        x = 0;
        y = 0;
        width = minimumWidth;
        height = minimumHeight;
    }

    deleteResizeThumbs();
    ZGUIComponent::ZobjectInitialize();
}

bool ZGUISizableComponent::ZtriggerContainerAutoSelectNewComponent(bool autoSelect)
{
    zcallGUIComponentListeners([autoSelect](ZGUIComponentListener& l) { l.ZsetAutoSelectNewComponent(autoSelect); });
    return true;
}

bool ZGUISizableComponent::ZtriggerContainerMultiObjectUndo(bool open)
{
    zcallGUIComponentListeners([open](ZGUIComponentListener& l) { l.ZsetUndoGroup(open); });
    return true;
}

void ZGUISizableComponent::ZrequestSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZselectComponent(this); });
}

void ZGUISizableComponent::ZrequestToggleSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiComponentToggleSelectRequestHandler(this); });
}

void ZGUISizableComponent::ZnotifyGUIChanged()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZguiComponentChangedHandler(); });
}

void ZGUISizableComponent::ZrequestMultipleSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiComponentMultipleSelectRequestHandler(this); });
}

void ZGUISizableComponent::ZrequestPropertyRefresh()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZrefreshPropertyPanels(); });
}

void ZGUISizableComponent::ZrequestDeSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDeSelectRequestHandler(this); });
}

void ZGUISizableComponent::ZattachGUI()
{
    ZobtainDataFromModel();
    applyBounds();
}

void ZGUISizableComponent::ZdetachGUI()
{
    ZshowResizeThumbs(false);
}

void ZGUISizableComponent::ZrefreshGUI()
{
    applyBounds();
    ZplaceResizeThumbs();
    repaint();
}

void ZGUISizableComponent::applyBounds()
{
    setBounds(x, y, width, height);
}

ZComponent* ZGUISizableComponent::ZgetParentComponent()
{
    if (! parentComponentLookedUp)
    {
        ZGUIComponent::parentComponent = dynamic_cast<ZComponent*>(ZgetParent());
        parentComponentLookedUp = true;
    }
    return ZGUIComponent::parentComponent;
}

void ZGUISizableComponent::ZsetSelected(bool shouldBeSelected)
{
    const bool changed = shouldBeSelected != ZisSelected();
    ZGUIComponent::ZsetSelected(shouldBeSelected);
    if (! changed)
        return;

    ZshowResizeThumbs(shouldBeSelected);
    setMouseCursor(shouldBeSelected ? juce::MouseCursor::UpDownLeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void ZGUISizableComponent::ZsetHighlighted(bool shouldBeHighlighted)
{
    const bool changed = shouldBeHighlighted != ZisHighlighted();
    ZGUIComponent::ZsetHighlighted(shouldBeHighlighted);
    if (changed)
        repaint();
}

void ZGUISizableComponent::ZsetMarked(bool shouldBeMarked)
{
    const bool changed = shouldBeMarked != ZisMarked();
    ZGUIComponent::ZsetMarked(shouldBeMarked);
    if (changed)
        repaint();
}

void ZGUISizableComponent::ZgetBoundingBox(int& minX, int& minY, int& maxX, int& maxY, int& growWidth, int& growHeight,
                                           int& shrinkWidth, int& shrinkHeight)
{
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x + width);
    maxY = std::max(maxY, y + height);
    growWidth = std::max(growWidth, maximumWidth - width);
    growHeight = std::max(growHeight, maximumHeight - height);
    shrinkWidth = std::max(shrinkWidth, minimumWidth - width);
    shrinkHeight = std::max(shrinkHeight, minimumHeight - height);
}

bool ZGUISizableComponent::ZareaSelects(juce::Rectangle<int> bounds, int x1, int y1, int x2, int y2, bool containedOnly)
{
    const int left = bounds.getX();
    const int top = bounds.getY();
    const int right = bounds.getRight();
    const int bottom = bounds.getBottom();
    const auto within = [](int value, int low, int high) { return low <= value && value <= high; };

    bool counts = x1 <= left && right <= x2 && y1 <= top && bottom <= y2;
    if (! counts && ! containedOnly)
        counts = ((within(x1, left, right) || within(x2, left, right)) && y1 <= bottom && y2 >= top)
            || ((within(y1, top, bottom) || within(y2, top, bottom)) && x1 <= right && x2 >= left);
    return counts;
}

bool ZGUISizableComponent::ZselectIfInArea(int x1, int y1, int x2, int y2, bool containedOnly)
{
    if (! ZareaSelects({ x, y, width, height }, x1, y1, x2, y2, containedOnly))
        return false;

    ZrequestMultipleSelect();
    return true;
}

//==============================================================================
void ZGUISizableComponent::ZbeginMove()
{
    moveStart = { ZgetComponentX(), ZgetComponentY(), ZgetComponentWidth(), ZgetComponentHeight() };
    for (auto& thumb : thumbs)
        if (thumb != nullptr)
            thumb->setVisible(false);
    moving = true;
}

void ZGUISizableComponent::ZsetComponentSizeAndPosition(int dx, int dy, int dw, int dh, bool apply)
{
    if (! apply)
        return;

    x = moveStart.getX() + dx;
    y = moveStart.getY() + dy;
    const auto size = raisedToMinimum(moveStart.getWidth() + dw, moveStart.getHeight() + dh);
    width = size.x;
    height = size.y;

    if (followsModelPosition)
    {
        auto* model = zgetSizableModel();
        if (model == nullptr)
        {
            ZwriteLog(ZLOG_ERROR, "ZGUISizableComponent->ZsetComponentSizeAndPosition : Null data model");
            return;
        }
        model->ZsetBounds(x, y, width, height);
    }
    applyBounds();
}

void ZGUISizableComponent::ZendMove()
{
    if (auto* model = zgetSizableModel())
        if (ZgetViewRectangle() != moveStart)
            model->ZmarkModified(true);

    moving = false;
    moveStart = {};
    if (ZisSelected())
    {
        if (thumbs[0] == nullptr)
            ZshowResizeThumbs(true);
        for (auto& thumb : thumbs)
            if (thumb != nullptr)
                thumb->setVisible(true);
        ZplaceResizeThumbs();
    }
    repaint();
    ZupdateSizePositionToDataModel();
}

void ZGUISizableComponent::ZperformThumbAction(int thumbKind, int action, double dx, double dy, int)
{
    switch (action)
    {
        case ZGUIThumb::pressed:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZbeginSelectionMove(); });
            return;
        case ZGUIThumb::released:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZendSelectionMove(); });
            return;
        case ZGUIThumb::dragged:
            break;
        default:
            ZwriteLogString(ZLOG_ERROR,
                            "ZGUISizableComponent->ZperformThumbAction : Invalid Thumb action:" + juce::String(action));
            return;
    }

    const int mx = static_cast<int>(dx);
    const int my = static_cast<int>(dy);
    juce::Rectangle<int> deltas; // x, y, width and height of the move request
    switch (thumbKind)
    {
        case ZGUIThumb::topLeft:
            deltas = { mx, my, -mx, -my };
            break;
        case ZGUIThumb::topRight:
            deltas = { 0, my, mx, -my };
            break;
        case ZGUIThumb::bottomLeft:
            deltas = { mx, 0, -mx, my };
            break;
        case ZGUIThumb::bottomRight:
            deltas = { 0, 0, mx, my };
            break;
        default:
            ZwriteLogString(ZLOG_ERROR,
                            "ZGUISizableComponent->ZperformThumbAction : Invalid Thumb type:"
                                + juce::String(thumbKind));
            return;
    }
    zcallGUIComponentListeners(
        [deltas](ZGUIComponentListener& l)
        { l.ZmoveSelection(deltas.getX(), deltas.getY(), deltas.getWidth(), deltas.getHeight()); });
}

void ZGUISizableComponent::ZupdateSizePositionToDataModel()
{
    if (auto* model = zgetSizableModel())
        model->ZsetBounds(x, y, width, height);
    else if (followsModelPosition || followsModelSize)
        ZwriteLog(ZLOG_ERROR, "ZGUIComponent->ZupdateSizePositionToDataModel : Null data model");
}

void ZGUISizableComponent::ZobtainDataFromModel()
{
    auto* model = zgetSizableModel();
    if (model == nullptr)
        return;

    if (followsModelSize)
    {
        width = model->ZgetWidth();
        height = model->ZgetHeight();
    }
    if (followsModelPosition)
    {
        x = model->ZgetX();
        y = model->ZgetY();
    }
    const auto size = raisedToMinimum(width, height);
    width = size.x;
    height = size.y;
    readColoursFromModel(*model);

    if (followsModelSize && (width != model->ZgetWidth() || height != model->ZgetHeight()))
        ZupdateSizePositionToDataModel();
}

void ZGUISizableComponent::ZhandleChildMouseEvent(int, const juce::MouseEvent&) {}

//==============================================================================
int ZGUISizableComponent::ZgetComponentX()
{
    if (! followsModelPosition)
        return x;
    if (auto* model = zgetSizableModel())
        return model->ZgetX();
    ZwriteLog(ZLOG_ERROR, "ZGUISizableComponent->ZgetComponentX : Null data model");
    return 0;
}

int ZGUISizableComponent::ZgetComponentY()
{
    if (! followsModelPosition)
        return y;
    if (auto* model = zgetSizableModel())
        return model->ZgetY();
    ZwriteLog(ZLOG_ERROR, "ZGUISizableComponent->ZgetComponentY : Null data model");
    return 0;
}

int ZGUISizableComponent::ZgetComponentWidth()
{
    if (! followsModelSize)
        return width;
    if (auto* model = zgetSizableModel())
        return std::max(model->ZgetWidth(), minimumWidth);
    ZwriteLog(ZLOG_ERROR, "ZGUISizableComponent->ZgetComponentWidth : Null data model");
    return 0;
}

int ZGUISizableComponent::ZgetComponentHeight()
{
    if (! followsModelSize)
        return height;
    if (auto* model = zgetSizableModel())
        return std::max(model->ZgetHeight(), minimumHeight);
    ZwriteLog(ZLOG_ERROR, "ZGUISizableComponent->ZgetComponentHeight : Null data model");
    return 0;
}

void ZGUISizableComponent::ZsetComponentSize(int newWidth, int newHeight)
{
    const auto size = raisedToMinimum(newWidth, newHeight);
    width = size.x;
    height = size.y;
    if (! followsModelPosition)
    {
        applyBounds();
        return;
    }
    auto* model = zgetSizableModel();
    if (model == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUISizableComponent->ZsetComponentSize : Null data model");
        return;
    }
    model->ZsetSize(width, height);
    setBounds(model->ZgetX(), model->ZgetY(), width, height);
}

void ZGUISizableComponent::ZsetComponentPosition(int newX, int newY)
{
    x = newX;
    y = newY;
    juce::Point<int> size { width, height };
    if (followsModelPosition)
    {
        auto* model = zgetSizableModel();
        if (model == nullptr)
        {
            ZwriteLog(ZLOG_ERROR, "ZGUISizableComponent->ZsetComponentPosition : Null data model");
            return;
        }
        model->ZsetPosition(x, y);
        size = { model->ZgetWidth(), model->ZgetHeight() };
    }
    size = raisedToMinimum(size.x, size.y);
    setBounds(x, y, size.x, size.y);
    if (ZisSelected())
        ZplaceResizeThumbs();
}

//==============================================================================
ZSelectableDisplay* ZGUISizableComponent::ZgetEditor() const
{
    return dynamic_cast<ZSelectableDisplay*>(ZgetParent());
}

ZGUIThumb* ZGUISizableComponent::ZgetResizeThumb(int kind) const
{
    return kind >= 0 && kind < static_cast<int>(thumbs.size()) ? thumbs[static_cast<size_t>(kind)].get() : nullptr;
}

void ZGUISizableComponent::deleteResizeThumbs()
{
    for (auto& thumb : thumbs)
    {
        if (thumb == nullptr)
            continue;
        if (auto* canvas = thumb->getParentComponent())
            canvas->removeChildComponent(thumb.get());
        thumb.reset();
    }
}

void ZGUISizableComponent::ZshowResizeThumbs(bool show)
{
    deleteResizeThumbs();
    if (! show)
        return;

    auto* editor = ZgetEditor();
    if (editor == nullptr)
        return;

    for (size_t kind = 0; kind < thumbs.size(); ++kind)
    {
        thumbs[kind] =
            std::make_unique<ZGUIThumb>(static_cast<int>(kind), juce::Colour(ZGUIColours::resizeThumbFill), this);
        editor->ZgetCanvas().addAndMakeVisible(*thumbs[kind]);
    }
    ZplaceResizeThumbs();
}

void ZGUISizableComponent::ZplaceResizeThumbs()
{
    const int right = x + width - ZGUIThumb::size;
    const int bottom = y + height - ZGUIThumb::size;
    const juce::Point<int> corners[] = { { x, y }, { right, y }, { x, bottom }, { right, bottom } };
    for (size_t kind = 0; kind < thumbs.size(); ++kind)
        if (thumbs[kind] != nullptr)
            thumbs[kind]->ZsetThumbPosition(corners[kind].x, corners[kind].y);
}

//==============================================================================
void ZGUISizableComponent::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        ZrequestSelect();
        ZshowPopupMenu(*this);
        return;
    }
    if (! event.mods.isLeftButtonDown())
        return;

    if (event.mods.isCtrlDown())
        ZrequestToggleSelect();
    else
        ZrequestSelect();
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZbeginSelectionMove(); });
}

void ZGUISizableComponent::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    const auto offset = ZwholePixelDragOffset(event);
    zcallGUIComponentListeners([offset](ZGUIComponentListener& l) { l.ZmoveSelection(offset.x, offset.y, 0, 0); });
}

void ZGUISizableComponent::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZendSelectionMove(); });
}

void ZGUISizableComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickHandler(this); });
}

void ZGUISizableComponent::paint(juce::Graphics& g)
{
    paintCursor = 0;
    if (zgetSizableModel() == nullptr)
        return;

    const auto size = followsModelSize ? juce::Point<int>(ZgetComponentWidth(), ZgetComponentHeight())
                                       : juce::Point<int>(width, height);
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const auto clip = g.getClipBounds();

    // Corners and the thick outline are drawn only when the repainted part reaches a corner zone:
    // a repaint inside the view (a value changing in a widget) then costs one rectangle fill.
    const bool cornerZone =
        (clip.getX() < 5 || clip.getRight() > size.x - 5) && (clip.getY() < 5 || clip.getBottom() > size.y - 5);

    const auto isTransparent = [](juce::Colour c) { return c.getARGB() == 0x00000000 || c.getARGB() == 0x00FFFFFF; };

    if (! isTransparent(fillColour))
    {
        const auto setFill = [&](juce::Graphics& target)
        {
            if (gradient)
                target.setGradientFill(
                    juce::ColourGradient(fillColour, w / 2.0f, h / 2.0f, gradientEndColour, 0.0f, h, true));
            else
                target.setColour(fillColour);
        };

        if (cornerZone && gradient)
        {
            // A panel holds many widgets of one look: the gradient face is drawn once and copied.
            ZSharedFacePictures::Zdraw(g,
                                       { ZSharedFacePictures::Kind::roundedGradientFill, size.x, size.y,
                                         fillColour.getARGB(), gradientEndColour.getARGB() },
                                       [&](juce::Graphics& target)
                                       {
                                           setFill(target);
                                           target.fillRoundedRectangle(0.0f, 0.0f, w, h, 5.0f);
                                       });
        }
        else
        {
            setFill(g);
            if (cornerZone)
                ZSharedFacePictures::ZfillRoundedShape(g, { 0.0f, 0.0f, w, h }, 5.0f);
            else
                g.fillRect(clip);
        }
    }

    if (cornerZone && (ZisSelected() || ZisHighlighted()))
    {
        g.setColour(juce::Colour(ZisSelected() ? selectedOutlineColour : highlightedOutlineColour));
        g.drawRoundedRectangle(0.0f, 0.0f, w, h, 5.0f, 5.0f);
        return;
    }

    const bool touchesNoEdge =
        clip.getX() > 0 && clip.getY() > 0 && clip.getRight() < size.x && clip.getBottom() < size.y;
    if (isTransparent(borderColour) || touchesNoEdge)
        return;

    g.setColour(borderColour);
    ZSharedFacePictures::ZdrawRoundedOutline(g, { 1.0f, 1.0f, w - 2.0f, h - 2.0f }, 3.0f, 1.0f);
}
