#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZSharedGUIResources.h"
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "schematic/ZDSPCompilableComponent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int widgetDialDefinitionId = 112000;
constexpr int widgetButtonDefinitionId = 112005;
constexpr int widgetGainModuleId = 5;

/** A control panel in operate mode: `dials` dials of every type and `buttons` buttons of every
    type in a grid that fills a 1920 x 1080 window, bound off line to one gain module, as a panel
    shows them while the user works it. */
struct WidgetPanel
{
    WidgetPanel(int dials, int buttons)
    {
        editor.ZgetCanvas().setSize(1920, 1080);
        project = ZBaseObject::ZcreateObjectAs<ZProjectContainer>(ZProjectContainer::definitionId, nullptr);
        module = ZBaseObject::ZcreateObjectAs<ZDSPCompilableComponent>(widgetGainModuleId, project.get());
        if (module != nullptr)
            module->zreGenerateCurrentValueList(true, false, 0);

        const int total = dials + buttons;
        const int columns = 20;
        const int rows = (total + columns - 1) / columns;
        const int cellWidth = 1920 / columns;
        const int cellHeight = 1080 / juce::jmax(1, rows);
        for (int i = 0; i < total; ++i)
        {
            const bool dial = i < dials;
            const int type = dial ? 1 + i % 11 : 1 + (i - dials) % 13;
            const juce::String xml = "<COMPONENT DEF_ID=\""
                + juce::String(dial ? widgetDialDefinitionId : widgetButtonDefinitionId) + "\" X=\""
                + juce::String((i % columns) * cellWidth + 2) + "\" Y=\"" + juce::String((i / columns) * cellHeight + 2)
                + "\" WIDTH=\"" + juce::String(cellWidth - 4) + "\" HEIGHT=\"" + juce::String(cellHeight - 4)
                + "\" COMP_COLOR=\"black\" TEXT_COLOR=\"white\" F_SIZE=\"11\" MIN=\"0\" MAX=\"1000\" STEP=\"1\""
                + (dial ? " DIAL_TYPE=\"" + juce::String(type) + "\""
                        : " BUTTON_TYPE=\"" + juce::String(type)
                           + "\" BUTTON_TEXT=\"Mute\" BUTTON_ON_TEXT=\"On\""
                             " MAX=\"1\" VALUE=\"1\"")
                + "/>";
            const auto element = juce::parseXML(xml);
            std::unique_ptr<ZControlBaseComponent> control;
            if (dial)
                control = ZBaseObject::ZcreateObjectAs<ZControlDialComponent>(widgetDialDefinitionId, nullptr);
            else
                control = ZBaseObject::ZcreateObjectAs<ZControlButtonComponent>(widgetButtonDefinitionId, nullptr);
            if (control == nullptr || element == nullptr || ! control->ZloadXML(*element))
                continue;
            // Off line with the module: no veil over a control that follows nothing.
            control->ZrebindToModule(module.get());
            control->ZupdateNetworkDSPValue(dial ? 300 + i : i % 2);

            std::unique_ptr<ZGUIControlComponent> view;
            if (dial)
                view = std::make_unique<ZGUIControlDialComponent>(control.get());
            else
                view = std::make_unique<ZGUIControlButtonComponent>(control.get());
            view->ZobjectInitialize();
            view->ZsetDisplayMode(1, true);
            editor.ZaddLentChild(view.get());
            view->ZattachGUI();
            controls.push_back(std::move(control));
            views.push_back(std::move(view));
        }
    }

    ~WidgetPanel()
    {
        for (auto& view : views)
            editor.ZremoveChild(view.get());
        views.clear();
        controls.clear();
        module.reset();
    }

    /** The first vertical slider of the panel. */
    ZGUIControlDialComponent* fader() const
    {
        for (auto& view : views)
            if (auto* dial = dynamic_cast<ZGUIControlDialComponent*>(view.get());
                dial != nullptr && dial->ZgetDialType() == ZControlDialComponent::verticalSlider)
                return dial;
        return nullptr;
    }

    ZBaseEditor editor;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZDSPCompilableComponent> module;
    std::vector<std::unique_ptr<ZControlBaseComponent>> controls;
    std::vector<std::unique_ptr<ZGUIControlComponent>> views;
};

/** A full repaint of a 1920 x 1080 window showing a panel of dials and buttons (200 of each; each
    kind alone to tell their costs apart): with the widgets' cached pictures up to date, as when the
    window is uncovered, or with every widget drawn anew, as when the panel is first shown. */
void repaintPanelOfDialsAndButtons(benchmark::State& state)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        WidgetPanel panel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        const bool drawnAnew = state.range(2) != 0;
        juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
        for (auto _ : state)
        {
            // Drawn anew: every widget's cached picture is out of date, as on the first showing.
            if (drawnAnew)
                for (auto& view : panel.views)
                    view->repaint();
            juce::Graphics g(window);
            g.fillAll(juce::Colours::white);
            panel.editor.ZgetCanvas().paintEntireComponent(g, false);
        }
        state.counters["widgets"] = static_cast<double>(panel.views.size());
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}

/** One drag step of a fader on that panel: the thumb action, the value sent to the module, and
    the repaint of the fader's area of the window (what the thumb's move made dirty). */
void dragStepOfFader(benchmark::State& state)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZloadSharedGUIResources();
    {
        WidgetPanel panel(200, 200);
        auto* fader = panel.fader();
        juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
        if (fader == nullptr)
        {
            state.SkipWithError("no fader on the panel");
        }
        else
        {
            fader->ZperformThumbAction(ZControlSliderThumb::verticalHandle, 0, 0.0, 0.0, 0);
            double dy = 0.0;
            for (auto _ : state)
            {
                dy = dy <= -20.0 ? 0.0 : dy - 1.0;
                fader->ZperformThumbAction(ZControlSliderThumb::verticalHandle, 2, 0.0, dy, 0);
                juce::Graphics g(window);
                g.reduceClipRegion(fader->getBounds());
                panel.editor.ZgetCanvas().paintEntireComponent(g, false);
            }
            fader->ZperformThumbAction(ZControlSliderThumb::verticalHandle, 1, 0.0, 0.0, 0);
        }
    }
    ZreleaseSharedGUIResources();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}
} // namespace

BENCHMARK(repaintPanelOfDialsAndButtons)
    ->Args({ 200, 200, 0 })
    ->Args({ 200, 200, 1 })
    ->Args({ 200, 0, 1 })
    ->Args({ 0, 200, 1 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(dragStepOfFader)->Unit(benchmark::kMicrosecond);
