#include "mainwindow/ZObjectPropertyPanel.h"

#include "gui/ZGUIColours.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZSideDisplays.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int propertyTitleText = 239, propertyTooltipText = 172;
} // namespace

ZObjectPropertyPanel::ZObjectPropertyPanel()
    : ZSidePanel(ZTopLevelPanelResizeListener::objectPropertyPanel, ZgetUIText(propertyTitleText),
                 ZgetStatusText(propertyTooltipText), false, "RightArrowIcon_png", "LeftArrowIcon_png"),
      scrollWindow(std::make_unique<ZScrollWindow>()), sheet(std::make_unique<ZObjectPropertyDisplay>())
{
    scrollWindow->ZsetBackgroundColour(juce::Colour(ZObjectPropertyDisplay::backgroundColour));
    scrollWindow->ZsetFillBackground(true);
    scrollWindow->setScrollBarsShown(true, true);
    scrollWindow->setViewedComponent(sheet.get(), false);
    zaddParts(*scrollWindow);
    ZsetSharedPropertySheet(sheet.get());
}

ZObjectPropertyPanel::~ZObjectPropertyPanel()
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetSharedPropertySheet() == sheet.get())
        ZsetSharedPropertySheet(nullptr);
    // The sheet lets go of whatever it showed before it and its window go.
    sheet->ZshowComponentProperties(nullptr, {}, false, false);
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZObjectPropertyPanel::ZsetPropertyObject(ZUndoableContainer* owner, ZComponent* object, bool editable,
                                              bool interactive)
{
    ZASSERT_MESSAGE_THREAD();
    juce::Array<ZComponent*> objects;
    if (object != nullptr)
        objects.add(object);
    sheet->ZshowObjectProperties(owner, objects, editable, interactive);
}

void ZObjectPropertyPanel::ZsetPropertyObjects(ZUndoableContainer* owner, const juce::Array<ZComponent*>& objects,
                                               bool editable, bool interactive)
{
    ZASSERT_MESSAGE_THREAD();
    sheet->ZshowObjectProperties(owner, objects, editable, interactive);
}

void ZObjectPropertyPanel::ZsetPropertyViews(ZUndoableContainer* owner, const juce::Array<ZGUIComponent*>& views,
                                             bool editable, bool interactive)
{
    ZASSERT_MESSAGE_THREAD();
    sheet->ZshowComponentProperties(owner, views, editable, interactive);
}

void ZObjectPropertyPanel::ZsetPropertyPoints(ZUndoableContainer* owner, const juce::Array<ZGUIIO*>& points,
                                              bool editable, bool interactive)
{
    ZASSERT_MESSAGE_THREAD();
    sheet->ZshowIOProperties(owner, points, editable, interactive);
}

void ZObjectPropertyPanel::ZsetPropertyPoints(ZUndoableContainer* owner, const juce::Array<ZGUILink*>& links,
                                              bool editable, bool interactive)
{
    ZASSERT_MESSAGE_THREAD();
    sheet->ZshowLinkProperties(owner, links, editable, interactive);
}

void ZObjectPropertyPanel::zonlineModeChanged()
{
    const int mode = ZgetOnlineMode();
    if (mode != designMode && mode != onlineMode)
        return;
    // The notice keeps the edges free; a sheet wider than a narrow panel would show through there.
    scrollWindow->setVisible(mode == designMode);
}

void ZObjectPropertyPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int bodyHeight = juce::jmax(0, h - titleHeight);
    scrollWindow->setBounds(0, titleHeight, w, bodyHeight);
    // Never narrower than the sheet's own minimum: a narrow panel scrolls it sideways.
    sheet->ZsetDisplaySize(juce::jmax(w, ZObjectPropertyDisplay::minimumWidth), h);
    // The notice leaves both edges uncovered; only the left one drags.
    ZgetOnlineNotice().setBounds(edgeThickness, titleHeight, juce::jmax(0, w - 2 * edgeThickness), bodyHeight);
    zlayOutTitleRow({ buttonSize, 0, juce::jmax(0, w - buttonSize), titleHeight }, { 0, 0, buttonSize, buttonSize });
    zlayOutCollapsedParts();
    ztellResizeListeners();
}

void ZObjectPropertyPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Editors::sidePanelBackground));
}
