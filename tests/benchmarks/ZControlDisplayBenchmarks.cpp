#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZSharedGUIResources.h"
#include "gui/controls/ZControlDisplay.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "schematic/ZDSPCompilableComponent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr int pageDefinitionId = 130003;
constexpr int gainModuleId = 5;
constexpr int pageWidth = 1920, pageHeight = 1080;

/** A picture of the page's size with soft gradients and a grid of tiles, so that neither the PNG
    nor the scaling is trivially cheap. */
juce::MemoryBlock backgroundPng()
{
    juce::Image image(juce::Image::RGB, pageWidth, pageHeight, true);
    {
        juce::Graphics g(image);
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff203040), 0.0f, 0.0f, juce::Colour(0xff605040),
                                               (float) pageWidth, (float) pageHeight, false));
        g.fillAll();
        for (int y = 0; y < pageHeight; y += 60)
            for (int x = 0; x < pageWidth; x += 80)
            {
                g.setColour(juce::Colour::fromHSV((float) ((x + y) % 360) / 360.0f, 0.3f, 0.5f, 0.4f));
                g.fillRoundedRectangle((float) x + 4.0f, (float) y + 4.0f, 72.0f, 52.0f, 6.0f);
            }
    }
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream(image, stream);
    return stream.getMemoryBlock();
}

/** The element of one of the page's 500 children in a 25 x 20 grid of 76 x 54 cells: three in
    five are widgets (dials of every type, buttons, LEDs, meters), the rest drawing elements
    (labels, rectangles, lines with arrows, ellipses, page buttons). */
std::string childElement(int index)
{
    const int columns = 25;
    const int x = (index % columns) * 76 + 3, y = (index / columns) * 54 + 3;
    const auto head = [&](int definitionId)
    {
        return "<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\"" + std::to_string(index + 1)
            + "\" DISP_ORDER=\"" + std::to_string(index) + "\" X=\"" + std::to_string(x) + "\" Y=\"" + std::to_string(y)
            + "\" WIDTH=\"70\" HEIGHT=\"48\"";
    };
    const std::string widget =
        " COMP_COLOR=\"black\" TEXT_COLOR=\"white\" F_SIZE=\"11\" MIN=\"0\" MAX=\"1000\" STEP=\"1\"";
    switch (index % 10)
    {
        case 0:
        case 1:
            return head(112000) + widget + " DIAL_TYPE=\"" + std::to_string(1 + index % 11) + "\"/>";
        case 2:
            return head(112005) + widget + " BUTTON_TYPE=\"" + std::to_string(1 + index % 13)
                + "\" BUTTON_TEXT=\"Mute\" BUTTON_ON_TEXT=\"On\"/>";
        case 3:
            return head(112006) + widget + "/>";
        case 4:
            return head(112003) + widget + "/>";
        case 5:
            return head(112000) + widget + " DIAL_TYPE=\"" + std::to_string(1 + (index / 10) % 11) + "\"/>";
        case 6:
            return head(112100) + " LABEL_TEXT=\"Zone " + std::to_string(index)
                + "\" F_SIZE=\"14\" COMP_COLOR=\"Yellow\" TEXT_COLOR=\"Black\""
                + (index % 20 == 6 ? " BORDER_COLOR=\"Red\"" : "") + "/>";
        case 7:
            return head(112102) + " COMP_COLOR=\"Blue\" BORDER_COLOR=\"White\" LINE_THICKNESS=\"2\""
                + (index % 20 == 7 ? " FILL_AREA=\"TRUE\"" : "") + "/>";
        case 8:
            return index % 20 == 8 ? head(112103) + " BORDER_COLOR=\"White\" LINE_THICKNESS=\"2\" LINE_TYPE=\""
                    + std::to_string(1 + (index / 20) % 16) + "\"/>"
                                   : head(112104) + " BORDER_COLOR=\"White\" LINE_THICKNESS=\"1\"/>";
        default:
            return head(112016) + " PAGE_NAME=\"Page " + std::to_string(index) + "\" COMP_COLOR=\"Grey\"/>";
    }
}

/** The window the page is shown in: white where the page does not cover it. */
struct HostWindow : juce::Component
{
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
};

/** A control-panel page of 1920 x 1080 with a background picture and 500 children, shown by its
    run-time display in a window of the same size, its controls bound off line to one gain module
    with values of their own. */
struct ShownPage
{
    explicit ShownPage(float zoom)
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZloadSharedGUIResources();
        std::string xml = "<PC_PANEL DEF_ID=\"" + std::to_string(pageDefinitionId)
            + "\" NAME=\"Page\" CONTAINER_WIDTH=\"" + std::to_string(pageWidth) + "\" CONTAINER_HEIGHT=\""
            + std::to_string(pageHeight) + "\" BG_COLOR=\"Black\" BG_IMAGE=\"room.png\" BG_IMAGE_DATA=\""
            + backgroundPng().toBase64Encoding().toStdString() + "\">";
        for (int i = 0; i < 500; ++i)
            xml += childElement(i);
        xml += "</PC_PANEL>";

        project = ZBaseObject::ZcreateObjectAs<ZProjectContainer>(ZProjectContainer::definitionId, nullptr);
        module = ZBaseObject::ZcreateObjectAs<ZDSPCompilableComponent>(gainModuleId, project.get());
        if (module != nullptr)
            module->zreGenerateCurrentValueList(true, false, 0);
        panel = ZBaseObject::ZcreateObjectAs<ZControlPanelContainer>(pageDefinitionId, nullptr);
        const auto element = juce::parseXML(xml);
        if (panel == nullptr || element == nullptr || ! panel->ZloadXML(*element))
            return;
        int value = 0;
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
        {
            control->ZrebindToModule(module.get());
            control->ZupdateNetworkDSPValue(value++ % 1000);
        }

        display.reset(dynamic_cast<ZControlDisplay*>(panel->ZcreateControlDisplay(nullptr).release()));
        if (display == nullptr)
            return;
        display->ZinstantiateContainerGUIComponent();
        display->setBounds(0, 0, pageWidth, pageHeight);
        display->ZsetZoom(zoom);
        window.setBounds(0, 0, pageWidth, pageHeight);
        window.addAndMakeVisible(*display);
    }

    ~ShownPage()
    {
        window.removeAllChildren();
        display.reset();
        panel.reset();
        module.reset();
        project.reset();
        ZreleaseSharedGUIResources();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    int views() const { return display != nullptr ? display->getNumChildComponents() : 0; }

    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZDSPCompilableComponent> module;
    std::unique_ptr<ZControlPanelContainer> panel;
    std::unique_ptr<ZControlDisplay> display;
    HostWindow window;
};

/** A full repaint of a 1920 x 1080 window over a page of 500 widgets and drawing elements with its
    background picture, at zoom 1 and 0.5 (argument 0: percent). Argument 1 = 0: the display's
    buffered rendering is current, as when the window is uncovered or a value change is drawn;
    1: the whole page is drawn anew, every view and the picture, as on first showing or a zoom
    change. */
void repaintControlDisplayPage(benchmark::State& state)
{
    const float zoom = (float) state.range(0) / 100.0f;
    const bool drawnAnew = state.range(1) != 0;
    ShownPage page(zoom);
    if (page.display == nullptr || page.views() < 500)
    {
        state.SkipWithError("the page or its views could not be made");
        return;
    }
    juce::Image window(juce::Image::RGB, pageWidth, pageHeight, true, juce::SoftwareImageType());
    {
        // The first paint fills the buffered rendering.
        juce::Graphics g(window);
        page.window.paintEntireComponent(g, false);
    }
    // The page as measured, for a person to look at.
    if (const auto folder = juce::SystemStats::getEnvironmentVariable("ZANVOR_WRITE_SNAPSHOTS", {});
        folder.isNotEmpty())
    {
        juce::FileOutputStream out(
            juce::File(folder).getChildFile("control-display-page-" + juce::String(state.range(0)) + ".png"));
        if (out.openedOk() && out.setPosition(0) && out.truncate().wasOk())
            juce::PNGImageFormat().writeImageToStream(window, out);
    }
    for (auto _ : state)
    {
        if (drawnAnew)
        {
            for (auto* view : page.display->getChildren())
                view->repaint();
            page.display->repaint();
        }
        juce::Graphics g(window);
        page.window.paintEntireComponent(g, false);
    }
    state.counters["views"] = page.views();
}
} // namespace

BENCHMARK(repaintControlDisplayPage)
    ->Args({ 100, 0 })
    ->Args({ 50, 0 })
    ->Args({ 100, 1 })
    ->Args({ 50, 1 })
    ->Unit(benchmark::kMillisecond);
