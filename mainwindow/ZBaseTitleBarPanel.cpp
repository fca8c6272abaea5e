#include "mainwindow/ZBaseTitleBarPanel.h"

#include "app/ZLog.h"
#include "gui/ZLuaEditorTitleBar.h"
#include "gui/ZProjectTitleBar.h"
#include "gui/ZScrollWindow.h"
#include "model/ZComponentEditingAttributes.h"
#include "platform/ZThreadCheck.h"

namespace
{
// Where tiles start below the parent's top edge, by the parent's title-bar kind.
int tileTop(int parentKind) noexcept
{
    if (parentKind == ZBaseTitleBarPanel::plainTitleBar)
        return 17;
    if (parentKind == ZBaseTitleBarPanel::projectTitleBar || parentKind == ZBaseTitleBarPanel::luaEditorTitleBar)
        return 32;
    return 2;
}
} // namespace

ZBaseTitleBarPanel::ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent, int titleBarKind)
    : kind(titleBarKind), parentPanel(parent), movable(parent != nullptr)
{
    contentHolder = std::make_unique<juce::Component>();
    scrollWindow = std::make_unique<ZScrollWindow>();
    scrollWindow->ZsetBackgroundColour(juce::Colour(contentBackground));
    scrollWindow->ZsetFillBackground(true);
    scrollWindow->setViewedComponent(contentHolder.get(), false);
    addAndMakeVisible(*scrollWindow);

    if (kind == plainTitleBar)
    {
        titleBar = std::make_unique<ZTitleBar>();
        titleBar->ZshowButton(ZTitleBar::closeButton);
        if (parentPanel != nullptr)
            titleBar->ZshowButton(ZTitleBar::maximizeButton);
        titleBar->ZsetBackgroundColour(juce::Colour(designTitleColour));
    }
    else if (kind == projectTitleBar)
        titleBar = std::make_unique<ZProjectTitleBar>();
    else if (kind == luaEditorTitleBar)
        titleBar = std::make_unique<ZLuaEditorTitleBar>();
    if (titleBar != nullptr)
    {
        titleBar->ZaddTitleBarListener(this);
        addAndMakeVisible(*titleBar);
    }

    if (parentPanel != nullptr)
    {
        constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
        constrainer->setMinimumSize(minimumWidth, minimumHeight);
        constrainer->setMaximumSize(juce::jmax(constrainer->getMaximumWidth(), minimumWidth),
                                    juce::jmax(constrainer->getMaximumHeight(), minimumHeight));
        // Every side must stay wholly on screen: a resize keeps the whole panel inside its parent.
        constrainer->setMinimumOnscreenAmounts(0x0fffffff, 0x0fffffff, 0x0fffffff, 0x0fffffff);
        border = std::make_unique<juce::ResizableBorderComponent>(this, constrainer.get());
        border->setBorderThickness(juce::BorderSize<int>(borderThickness));
        addAndMakeVisible(*border);
        ZfitInParent();
    }
}

ZBaseTitleBarPanel::~ZBaseTitleBarPanel()
{
    if (titleBar != nullptr)
        titleBar->ZremoveTitleBarListener(this);
    border.reset();
    constrainer.reset();
    titleBar.reset();
    if (scrollWindow != nullptr)
        scrollWindow->setViewedComponent(nullptr, false);
    scrollWindow.reset();
}

int ZBaseTitleBarPanel::titleBarHeightOf(int titleBarKind) noexcept
{
    if (titleBarKind == plainTitleBar)
        return 15;
    if (titleBarKind == projectTitleBar || titleBarKind == luaEditorTitleBar)
        return 30;
    return 0;
}

void ZBaseTitleBarPanel::ZsetTitle(const juce::String& title)
{
    ZASSERT_MESSAGE_THREAD();
    if (titleBar != nullptr)
    {
        titleBar->ZsetTitle(title);
        titleBar->repaint();
    }
}

void ZBaseTitleBarPanel::ZaddPanelListener(ZPanelListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    panelListeners.Zadd(listener);
}

void ZBaseTitleBarPanel::ZremovePanelListener(ZPanelListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    panelListeners.Zremove(listener);
}

double ZBaseTitleBarPanel::ZgetZoom() const
{
    return titleBar != nullptr ? titleBar->ZgetZoom() : 1.0;
}

bool ZBaseTitleBarPanel::ZisShown() const
{
    for (auto* panel = this; panel != nullptr; panel = panel->parentPanel)
        if (panel->hidden)
            return false;
    return true;
}

void ZBaseTitleBarPanel::zsetContentInsets(int left, int top)
{
    leftInset = left;
    topInset = top;
    resized();
}

juce::Rectangle<int> ZBaseTitleBarPanel::stateSize() const noexcept
{
    if (maximised)
        return { availableWidth, availableHeight };
    if (tiled)
        return { tileWidth, tileHeight };
    return { normalBounds.getWidth(), normalBounds.getHeight() };
}

int ZBaseTitleBarPanel::parentTitleBarHeight() const noexcept
{
    return parentPanel != nullptr ? parentPanel->ZgetTitleBarHeight() : ZgetTitleBarHeight();
}

//==============================================================================
void ZBaseTitleBarPanel::ZfitInParent()
{
    ZASSERT_MESSAGE_THREAD();
    int t = 0;
    if (parentPanel != nullptr)
    {
        const auto parentSize = parentPanel->stateSize();
        availableWidth = parentSize.getWidth() - 4;
        availableHeight = parentSize.getHeight() - 4 - parentPanel->ZgetTitleBarHeight();
        t = parentPanel->ZgetTitleBarHeight();
    }
    else if (auto* parent = getParentComponent())
    {
        availableWidth = parent->getWidth() - 4;
        availableHeight = parent->getHeight();
        t = ZgetTitleBarHeight();
    }
    else
    {
        // Not placed yet: there is nothing to fit into, and the size its owner gives it before
        // placing it must not shrink to a made-up area.
        return;
    }

    const juce::ScopedValueSetter<bool> ownPlacement(placing, true);
    if (maximised)
    {
        setBounds(getX(), getY(), availableWidth, availableHeight);
        return;
    }

    const int width = juce::jmax(juce::jmin(normalBounds.getWidth(), availableWidth), minimumWidth);
    const int height = juce::jmax(juce::jmin(normalBounds.getHeight(), availableHeight), minimumHeight);
    int x = normalBounds.getX();
    if (x + width > availableWidth)
        x = availableWidth - width;
    int y = normalBounds.getY();
    if (y + height > availableHeight + t)
        y = availableHeight + t - height;
    const juce::Rectangle<int> fitted(juce::jmax(x, 0), juce::jmax(y, 0), width, height);
    if (fitted != normalBounds)
    {
        normalBounds = fitted;
        if (! tiled)
            setBounds(normalBounds);
    }
}

void ZBaseTitleBarPanel::ZsetBoundsInsideParent(int x, int y, int width, int height)
{
    ZASSERT_MESSAGE_THREAD();
    ZfitInParent();

    // Position gives way first, then size; a parent narrower than the minimum leaves the panel
    // sticking out on the left (top) rather than below its minimum size.
    const auto giveWay = [](int& position, int& size, int available, int minimum)
    {
        if (position + size <= available)
            return;
        position = available - size;
        if (position > 0)
            return;
        position = 0;
        size = available;
        if (available < minimum)
        {
            size = minimum;
            position = available - minimum;
        }
    };
    giveWay(x, width, availableWidth, minimumWidth);
    giveWay(y, height, availableHeight, minimumHeight);
    width = juce::jmax(width, minimumWidth);
    height = juce::jmax(height, minimumHeight);

    normalBounds = { x, y, width, height };
    {
        const juce::ScopedValueSetter<bool> ownPlacement(placing, true);
        if (maximised)
            setBounds(x, y, availableWidth, availableHeight);
        else
            setBounds(normalBounds);
    }

    if (editingAttributes != nullptr && zisDesignMode())
    {
        const bool sized = editingAttributes->ZsetSize(width, height);
        const bool moved = editingAttributes->ZsetPosition(x, y);
        if (sized || moved)
            ZgeometryChanged();
    }
}

//==============================================================================
void ZBaseTitleBarPanel::ZtitleBarPressed()
{
    if (! movable || maximised || tiled)
        return;
    scrollWindow->setVisible(false);
    dragOrigin = normalBounds.getPosition();
    dragging = true;
    repaint();
}

void ZBaseTitleBarPanel::ZtitleBarDragged(int dx, int dy)
{
    if (! movable || maximised || tiled)
        return;
    // Integer division cuts toward zero: the panel moves in whole grid steps either way.
    int x = dragOrigin.x + (dx / gridStep) * gridStep;
    int y = dragOrigin.y + (dy / gridStep) * gridStep;
    x = juce::jmin(juce::jmax(x, 0), availableWidth + 2 - normalBounds.getWidth());
    const int t = parentTitleBarHeight() + 2;
    y = juce::jmin(juce::jmax(y, t), availableHeight + t - normalBounds.getHeight());

    normalBounds.setPosition(x, y);
    {
        const juce::ScopedValueSetter<bool> ownPlacement(placing, true);
        setTopLeftPosition(x, y);
    }
    if (editingAttributes != nullptr && zisDesignMode() && editingAttributes->ZsetPosition(x, y))
        ZgeometryChanged();
}

void ZBaseTitleBarPanel::ZtitleBarReleased()
{
    if (! movable || maximised || tiled)
        return;
    scrollWindow->setVisible(true);
    dragging = false;
    dragOrigin = {};
    repaint();
}

void ZBaseTitleBarPanel::ZtitleBarClicked()
{
    ZsetActive(true);
}

void ZBaseTitleBarPanel::ZtitleButtonActionHandler(int buttonId)
{
    switch (buttonId)
    {
        case ZTitleBar::closeButton:
            zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelCloseHandler(this); });
            return;
        case ZTitleBar::saveButton:
            zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSaveHandler(this); });
            return;
        case ZTitleBar::maximizeButton:
            ZmaximisePanel();
            return;
        case ZTitleBar::resumeButton:
            ZrestorePanel();
            return;
        default:
            ZwriteLogString(ZLOG_ERROR,
                            "ZBaseTitleBarPanel::ZtitleButtonActionHandler: Unexpected title bar button ID:"
                                + juce::String(buttonId));
    }
}

void ZBaseTitleBarPanel::ZtitleZoomChanged(double zoom)
{
    ZsetZoom(zoom);
}

//==============================================================================
void ZBaseTitleBarPanel::setTitleBarButtons(int show, int hide)
{
    if (titleBar == nullptr || parentPanel == nullptr)
        return;
    titleBar->ZshowButton(show);
    titleBar->ZhideButton(hide);
    titleBar->resized();
}

void ZBaseTitleBarPanel::ZmaximisePanel()
{
    ZASSERT_MESSAGE_THREAD();
    maximised = true;
    setTitleBarButtons(ZTitleBar::resumeButton, ZTitleBar::maximizeButton);
    if (border != nullptr)
        border->setVisible(false);
    const juce::ScopedValueSetter<bool> ownPlacement(placing, true);
    setBounds(2, parentTitleBarHeight() + 2, availableWidth, availableHeight);
}

void ZBaseTitleBarPanel::ZrestorePanel()
{
    ZASSERT_MESSAGE_THREAD();
    maximised = false;
    setTitleBarButtons(ZTitleBar::maximizeButton, ZTitleBar::resumeButton);
    if (border != nullptr)
        border->setVisible(true);
    const juce::ScopedValueSetter<bool> ownPlacement(placing, true);
    setBounds(normalBounds);
}

void ZBaseTitleBarPanel::ZtilePanel(int count, int position)
{
    ZASSERT_MESSAGE_THREAD();
    if (maximised)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseTitleBarPanel::ZtilePanel: Cannot go to tile mode when in maximized state");
        return;
    }
    if (parentPanel == nullptr || titleBar == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseTitleBarPanel::ZtilePanel: Cannot perform tile for top level");
        return;
    }
    if (count < 2 || count > 4 || position > count)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseTitleBarPanel::ZtilePanel: Invalid tile position");
        return;
    }
    tiled = true;
    tileCount = count;
    tilePosition = position;
    titleBar->ZhideButton(ZTitleBar::closeButton);
    titleBar->ZhideButton(ZTitleBar::maximizeButton);
    titleBar->resized();
    if (border != nullptr)
        border->setVisible(false);
    ZreapplyTileLayout();
}

void ZBaseTitleBarPanel::ZreapplyTileLayout()
{
    const int w = availableWidth;
    const int h = availableHeight;
    tileWidth = tileCount == 3 ? w / 3 : w / 2;
    tileHeight = tileCount == 4 ? h / 2 : h;

    juce::Point<int> offset;
    switch (tilePosition)
    {
        case 1: offset = { 0, 0 }; break;
        case 2: offset = { tileWidth, 0 }; break;
        case 3: offset = tileCount == 3 ? juce::Point<int>(2 * tileWidth, 0) : juce::Point<int>(0, tileHeight); break;
        case 4: offset = { tileWidth, tileHeight }; break;
        default: return;
    }
    const int top = tileTop(parentPanel != nullptr ? parentPanel->kind : kind);
    const juce::ScopedValueSetter<bool> ownPlacement(placing, true);
    setBounds(offset.x + 2, offset.y + top, tileWidth, tileHeight);
}

void ZBaseTitleBarPanel::ZuntilePanel()
{
    ZASSERT_MESSAGE_THREAD();
    tiled = false;
    tileCount = 0;
    tilePosition = 0;
    if (titleBar != nullptr && parentPanel != nullptr)
    {
        titleBar->ZshowButton(ZTitleBar::closeButton);
        titleBar->ZshowButton(ZTitleBar::maximizeButton);
        titleBar->resized();
    }
    if (border != nullptr)
        border->setVisible(true);
    const juce::ScopedValueSetter<bool> ownPlacement(placing, true);
    setBounds(normalBounds);
}

//==============================================================================
void ZBaseTitleBarPanel::ZshowPanel()
{
    ZASSERT_MESSAGE_THREAD();
    if (! hidden)
        return;
    setVisible(true);
    hidden = false;
    ZsetActive(true);
}

void ZBaseTitleBarPanel::ZhidePanel()
{
    ZASSERT_MESSAGE_THREAD();
    if (hidden)
        return;
    setVisible(false);
    hidden = true;
    if (maximised)
        ZrestorePanel();
}

void ZBaseTitleBarPanel::ZsetActive(bool shouldBeActive)
{
    ZASSERT_MESSAGE_THREAD();
    active = shouldBeActive;
    if (active)
        toFront(false);
    if (titleBar != nullptr)
    {
        titleBar->ZsetActive(active);
        titleBar->repaint();
    }
}

void ZBaseTitleBarPanel::ZactivateIfSame(ZBaseTitleBarPanel* panel)
{
    ZsetActive(panel == this);
}

void ZBaseTitleBarPanel::ZsetOnlineMode(int newOnLine, juce::int64 newDeviceId, ZAttributeValueList* attributes)
{
    ZASSERT_MESSAGE_THREAD();
    onLine = newOnLine;
    deviceId = newDeviceId;
    driverAttributes = attributes;
    if (titleBar != nullptr)
    {
        titleBar->ZsetBackgroundColour(juce::Colour(onLine != 0 ? onlineTitleColour : designTitleColour));
        titleBar->repaint();
    }
}

void ZBaseTitleBarPanel::ZsetZoom(double zoom)
{
    ZASSERT_MESSAGE_THREAD();
    const double applied = juce::jlimit(ZTitleBar::minimumZoom, ZTitleBar::maximumZoom, zoom);
    ZsetPanelZoomFactor(titleBar.get(), applied);
    if (editingAttributes != nullptr && zisDesignMode() && editingAttributes->ZsetScale(applied))
        ZgeometryChanged();
}

//==============================================================================
void ZBaseTitleBarPanel::ZselectionChanged(ZSelectableDisplay*)
{
    zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelActivateHandler(this); });
}

void ZBaseTitleBarPanel::ZpresetChanged(int presetNumber)
{
    zcallPanelListeners([presetNumber](ZPanelListener& l) { l.ZpanelPresetHandler(presetNumber); });
}

void ZBaseTitleBarPanel::ZzoomStep(float step)
{
    // The display has applied the zoom already; only the slider follows.
    if (titleBar != nullptr)
        ZsetPanelZoomFactor(titleBar.get(), titleBar->ZgetZoom() + step);
}

//==============================================================================
void ZBaseTitleBarPanel::resized()
{
    const int h = ZgetTitleBarHeight();
    if (! placing)
        ZfitInParent();
    if (! maximised && ! tiled)
        normalBounds = getBounds();

    scrollWindow->setBounds(leftInset + 2, h + topInset, getWidth() - leftInset - 4, getHeight() - topInset - h - 2);
    if (titleBar != nullptr)
        titleBar->setBounds(2, 2, getWidth() - 4, h);
    if (border != nullptr)
        border->setBounds(getLocalBounds());

    if (editingAttributes != nullptr && zisDesignMode())
        editingAttributes->ZsetSize(normalBounds.getWidth(), normalBounds.getHeight());
}

void ZBaseTitleBarPanel::paint(juce::Graphics& g)
{
    if (dragging)
        g.fillAll(juce::Colour(dragColour));
    g.setColour(juce::Colour(outlineColour));
    g.drawRect(stateSize().withPosition(0, 0), outlineThickness);
}
