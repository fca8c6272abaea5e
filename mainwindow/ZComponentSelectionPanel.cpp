#include "mainwindow/ZComponentSelectionPanel.h"

#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZGUIColours.h"
#include "gui/ZSideDisplays.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int libraryTitleText = 238, libraryTooltipText = 171;
} // namespace

ZComponentSelectionPanel::ZComponentSelectionPanel()
    : ZSidePanel(ZTopLevelPanelResizeListener::componentLibraryPanel, ZgetUIText(libraryTitleText),
                 ZgetStatusText(libraryTooltipText), true, "LeftArrowIcon_png", "RightArrowIcon_png"),
      library(std::make_unique<ZComponentSelectionDisplay>())
{
    zaddParts(*library);
    ZsetSharedComponentLibrary(library.get());
}

ZComponentSelectionPanel::~ZComponentSelectionPanel()
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetSharedComponentLibrary() == library.get())
        ZsetSharedComponentLibrary(nullptr);
    library->ZsetPresetContainer(nullptr);
}

void ZComponentSelectionPanel::ZsetContainer(ZProjectPresetContainer* container)
{
    ZASSERT_MESSAGE_THREAD();
    library->ZsetPresetContainer(container);
}

void ZComponentSelectionPanel::ZrebuildLibrary()
{
    ZASSERT_MESSAGE_THREAD();
    library->ZbuildLibraryTrees(true);
}

void ZComponentSelectionPanel::zonlineModeChanged()
{
    const int mode = ZgetOnlineMode();
    if (mode != designMode && mode != onlineMode)
        return;
    library->ZgetTreeView().setVisible(mode == designMode);
    // Nothing of the library shows beside the notice, not even in the strip the edge keeps free.
    library->setVisible(mode == designMode);
}

void ZComponentSelectionPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int bodyHeight = juce::jmax(0, h - titleHeight);
    zlayOutTitleRow({ 0, 0, juce::jmax(0, w - buttonSize), titleHeight },
                    { w - buttonSize, 0, buttonSize, buttonSize });
    zlayOutCollapsedParts();
    library->setBounds(0, titleHeight, w, bodyHeight);
    // The notice leaves the draggable edge uncovered.
    ZgetOnlineNotice().setBounds(0, titleHeight, juce::jmax(0, w - edgeThickness), bodyHeight);
    ztellResizeListeners();
}

void ZComponentSelectionPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Editors::sidePanelBackground));
}
