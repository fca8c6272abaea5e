#pragma once

#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/ZGUIEditorTestSupport.h"
#include "gui/ZGUITestSupport.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZWindowTestSupport.h"
#include "gui/controls/ZControlDialogRequests.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "panels/ZPanelTestSupport.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ZGUIControlTest
{
/** GAIN___0 of the seed catalogue: parameter 0 (Gain) carries a 3rd-party type, 2 (Polarity) none. */
inline constexpr int gainModuleId = 5;
inline constexpr int gainParameter = 0;
inline constexpr int polarityParameter = 2;

/** A DSP_CONTROL child naming a parameter of GAIN___0 (module 1, channel `channel`). */
inline std::string gainParameterXml(int parameter, int dspType = 0, int channel = 0, int processorKind = 0)
{
    return "<DSP_CONTROL MN=\"GAIN___0\" MID=\"1\" MT=\"0\" C=\"" + std::to_string(channel) + "\" A=\"0\" P=\""
        + std::to_string(parameter) + "\" DSP_TYPE=\"" + std::to_string(dspType) + "\""
        + (processorKind != 0 ? " TOL_PROC_T=\"" + std::to_string(processorKind) + "\"" : std::string()) + "/>";
}

/** Writes down what the views ask of the dialogs, per slot. */
class RecordingDialogRequests final : public ZControlDialogRequests
{
public:
    struct Log
    {
        std::vector<std::string> calls;
        ZControlBaseComponent* control = nullptr;
        bool reading = false;
        bool writing = false;
    };

    explicit RecordingDialogRequests(Log& logToUse) : log(logToUse) {}

    void ZshowThirdPartyControlConfig(ZControlBaseComponent& control, bool change) override
    {
        record(change ? "change 3rd-party name" : "create 3rd-party name", control);
    }
    void ZshowThirdPartyControlElement(ZControlBaseComponent& control, ZDSP3rdPartyParameterID&, bool reading,
                                       bool writing) override
    {
        log.reading = reading;
        log.writing = writing;
        record("3rd-party element", control);
    }
    void ZshowGenericControl(ZControlBaseComponent& control, ZDSPGenericParameterID&) override
    {
        record("generic control", control);
    }
    void ZshowNativeControlString(ZControlBaseComponent& control) override { record("native string", control); }

private:
    void record(const std::string& call, ZControlBaseComponent& control)
    {
        log.calls.push_back(call);
        log.control = &control;
    }

    Log& log;
};

/** Fills a dialog slot for the test's life (or empties it) and puts back what was there. */
class ScopedDialogSlot final
{
public:
    ScopedDialogSlot(ZControlDialogRequests::Dialog slotToUse, std::unique_ptr<ZControlDialogRequests> implementation)
        : slot(slotToUse), previous(ZControlDialogRequests::Zuninstall(slotToUse))
    {
        ZControlDialogRequests::Zinstall(slot, std::move(implementation));
    }
    ~ScopedDialogSlot() { ZControlDialogRequests::Zinstall(slot, std::move(previous)); }

private:
    ZControlDialogRequests::Dialog slot;
    std::unique_ptr<ZControlDialogRequests> previous;
};

/** The super-user switch of the settings for the test's life. */
class ScopedSuperUser final
{
public:
    explicit ScopedSuperUser(bool on)
    {
        juce::MemoryOutputStream attributes;
        ZSystemSettings::Zget().ZwriteSettings(attributes);
        saved = juce::parseXML("<SYSTEM_SETTINGS" + attributes.toString() + "/>");
        if (saved == nullptr)
            return;
        auto changed = std::make_unique<juce::XmlElement>(*saved);
        changed->setAttribute("SUPER_USER", on ? "TRUE" : "FALSE");
        ZSystemSettings::Zget().ZreadSettings(*changed);
    }
    ~ScopedSuperUser()
    {
        if (saved != nullptr)
            ZSystemSettings::Zget().ZreadSettings(*saved);
    }

private:
    std::unique_ptr<juce::XmlElement> saved;
};

/** A display that answers the selection question from its own list, besides recording. */
class SelectingListener final : public ZGUITest::RecordingGUIListener
{
public:
    juce::Array<ZGUIComponent*> selection;
    std::vector<int> presetCopies, presetRemovals;

    void ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views) override
    {
        RecordingGUIListener::ZgetSelectedComponents(views);
        for (auto* view : selection)
            views.addIfNotAlreadyThere(view);
    }
    void ZcopyValueToPreset(int n) override
    {
        presetCopies.push_back(n);
        RecordingGUIListener::ZcopyValueToPreset(n);
    }
    void ZremovePreset(int n) override
    {
        presetRemovals.push_back(n);
        RecordingGUIListener::ZremovePreset(n);
    }
};

/** A widget of the kind that binds 3rd-party and generic parameters: it passes its reading and
    writing flags to the Detail Config rule. */
class DetailConfigView final : public ZGUIControlComponent
{
public:
    using ZGUIControlComponent::ZGUIControlComponent;
    bool reading = true;
    bool writing = false;
    std::vector<std::pair<int, int>> results; // every dialog result the view heard

    void ZmodalDialogResultCallback(int dialogId, int result) override
    {
        results.emplace_back(dialogId, result);
        ZGUIControlComponent::ZmodalDialogResultCallback(dialogId, result);
    }

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override
    {
        return zfillDetailConfigRows(properties, editable, interactive);
    }
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override
    {
        return zsetDetailConfigValue(propertyId, value, reading, writing);
    }
};

/** The seed catalogue, a project with a GAIN___0 module, an editor canvas and controls bound to
    the module's parameters through the test control class. */
class ControlScene
{
public:
    ControlScene()
    {
        // The controls bound directly to devices take proxies of their own manager, ended with the scene.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        module = ZModelTest::make<ZDSPCompilableComponent>(gainModuleId, project.get());
        EXPECT_NE(module, nullptr);
        if (module != nullptr)
            module->zreGenerateCurrentValueList(true, false, 0);
    }

    ~ControlScene()
    {
        for (auto& view : views)
            if (view != nullptr)
                editor.ZremoveChild(view.get());
        views.clear();
        controls.clear();
        widgets.clear();
        module.reset();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    /** A control (component id `compId`) bound to the parameters given as DSP_CONTROL children. */
    ZPanelTest::TestControl* addControl(const std::string& parameters, juce::uint16 compId = 1)
    {
        auto made = ZModelTest::make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
        const auto element =
            ZModelTest::parse("<COMPONENT DEF_ID=\"" + std::to_string(ZPanelTest::testControlId) + "\" COMP_ID=\""
                              + std::to_string(compId) + "\" X=\"10\" Y=\"10\" WIDTH=\"80\" HEIGHT=\"40\">" + parameters
                              + "</COMPONENT>");
        EXPECT_NE(element, nullptr);
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << parameters;
            return nullptr;
        }
        controls.push_back(std::move(made));
        return controls.back().get();
    }

    /** A control of a widget model class (made from the definition id) with the attributes, bound to
        the parameters given as DSP_CONTROL children, at (10, 10) and `width` by `height`. */
    template <typename Model>
    Model* addWidget(int definitionId, const std::string& attributes, const std::string& parameters, int width = 80,
                     int height = 40)
    {
        auto made = ZModelTest::make<Model>(definitionId);
        const auto element =
            ZModelTest::parse("<COMPONENT DEF_ID=\"" + std::to_string(definitionId)
                              + "\" COMP_ID=\"1\" X=\"10\" Y=\"10\" WIDTH=\"" + std::to_string(width) + "\" HEIGHT=\""
                              + std::to_string(height) + "\"" + attributes + ">" + parameters + "</COMPONENT>");
        EXPECT_NE(element, nullptr);
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << attributes << parameters;
            return nullptr;
        }
        auto* raw = made.get();
        widgets.push_back(std::move(made));
        return raw;
    }

    /** The control off line, following the scene's module. */
    void bindOffline(ZControlBaseComponent& control) { control.ZrebindToModule(module.get()); }

    /** A view of the control on the canvas at (x, y), in the mode, with the scene's listener. */
    template <typename View = ZGUIControlComponent>
    View* show(ZControlBaseComponent* control, int mode, juce::Point<int> at = { 20, 20 })
    {
        if (control == nullptr)
            return nullptr;
        control->ZsetBounds(at.x, at.y, control->ZgetWidth(), control->ZgetHeight());
        auto view = std::make_unique<View>(control);
        view->ZobjectInitialize();
        view->ZsetDisplayMode(mode, true);
        editor.ZaddLentChild(view.get());
        view->ZaddGUIComponentListener(&listener);
        view->ZattachGUI();
        auto* raw = view.get();
        views.push_back(std::move(view));
        return raw;
    }

    /** Takes the shown views off the canvas (they stay alive): the next view shown is alone there. */
    void clearCanvas()
    {
        for (auto& view : views)
            if (auto* component = dynamic_cast<juce::Component*>(view.get());
                component != nullptr && component->getParentComponent() != nullptr)
                editor.ZremoveChild(view.get());
    }

    /** A window showing the canvas, made on first use. */
    ZWindowTest::Window& window()
    {
        if (windowHolder == nullptr)
        {
            windowHolder = std::make_unique<ZWindowTest::Window>();
            windowHolder->place(editor.ZgetCanvas(), { 0, 0, 600, 380 });
        }
        return *windowHolder;
    }

    /** The model's own view, made by the factory from the model's view type, on the canvas at (x, y)
        in the mode. */
    template <typename View>
    View* showMade(ZControlBaseComponent* control, int mode, juce::Point<int> at = { 20, 20 })
    {
        control->ZsetBounds(at.x, at.y, control->ZgetWidth(), control->ZgetHeight());
        auto view = ZBaseObject::ZcreateObjectAs<View>(control->ZgetGUITypeID(), &editor, control);
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        view->ZobjectInitialize();
        view->ZsetDisplayMode(mode, true);
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        auto* raw = view.get();
        views.push_back(std::move(view));
        return raw;
    }

    void namePresets(int count)
    {
        for (int n = 0; n < count; ++n)
            project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) n, "P" + juce::String(n), false);
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ZPanelTest::ScopedTestControlClass controlClass;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZDSPCompilableComponent> module;
    ZGUITest::RecordingEditor editor;
    SelectingListener listener;
    std::vector<std::unique_ptr<ZPanelTest::TestControl>> controls;
    std::vector<std::unique_ptr<ZControlBaseComponent>> widgets;
    std::vector<std::unique_ptr<ZGUIComponent>> views;
    std::unique_ptr<ZWindowTest::Window> windowHolder;
};

/** A scene shown in a desktop window under the test display, for tests that drive the views with
    real input; skipped without a display. */
class ControlWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    }

    void TearDown() override
    {
        if (window.heldButtons().isAnyMouseButtonDown())
            window.release();
        ZpumpMessages(20);
    }

    /** A control of a widget model class shown through the base view at (x, y). */
    ZGUIControlComponent* showControl(int definitionId, const std::string& attributes, const std::string& parameters,
                                      juce::Point<int> at, int width = 80, int height = 40)
    {
        auto* model = scene.addWidget<ZControlBaseComponent>(definitionId, attributes, parameters, width, height);
        return scene.show(model, 0, at);
    }

    /** The drag of the views as the canvas hands it over. */
    ZDragAndDropData& draggingViews(std::initializer_list<ZGUIControlComponent*> dragged)
    {
        auto& list = ZDraggedViews::ZgetShared();
        list.Zclear();
        for (auto* view : dragged)
            list.Zadd(view);
        viewDrag.ZsetData(&list);
        return viewDrag;
    }

    ControlScene scene;
    ZScriptedAlerts alerts;
    ZWindowTest::Window window;
    ZDragAndDropData viewDrag { ZDragAndDropData::draggedViews };
};

/** The control takes a value and its views are told, as when the value comes from its module. */
inline void takeValue(ZControlBaseComponent& control, int value)
{
    control.ZupdateNetworkDSPValue(value);
    control.ZrecomputeValueFields();
}

/** A test of widget views in a window: skipped without a display; the scene, the alert seam's
    answers, and at the end no menu and no pending drag left behind. */
class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        ZMouseMoveEventFilter::ZgetInstance().ZcancelPendingEvent();
        ZpumpMessages(20);
    }

    ZWindowTest::Window& window() { return scene.window(); }

    ControlScene scene;
    ZScriptedAlerts alerts;
};

/** Whether the colour is within a few steps of the expected one, channel by channel. */
inline bool near(juce::Colour c, juce::Colour want, int tolerance = 3)
{
    return std::abs(c.getRed() - want.getRed()) <= tolerance && std::abs(c.getGreen() - want.getGreen()) <= tolerance
        && std::abs(c.getBlue() - want.getBlue()) <= tolerance;
}

/** `over` laid at `opacity` onto `under`, as the framework blends it. */
inline juce::Colour blended(juce::Colour under, juce::uint32 over, float opacity)
{
    return under.overlaidWith(juce::Colour(over).withAlpha(opacity));
}
} // namespace ZGUIControlTest
