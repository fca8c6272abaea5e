#pragma once

#include "../gui/ZWindowTestSupport.h"
#include "../model/ZLogCapture.h"
#include "gui/ZBaseEditor.h"
#include "mainwindow/ZEditorPanel.h"
#include "mainwindow/ZPanelListener.h"
#include "model/ZNamedContainer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ZMainWindowTest
{
/** A panel's owner that writes down every call ("name call"), into a log it may share with other
    listeners, and may run a step of the test from inside a call. */
class RecordingPanelListener : public ZPanelListener
{
public:
    RecordingPanelListener(std::string listenerName, std::vector<std::string>& callLog)
        : name(std::move(listenerName)), log(callLog)
    {
    }

    void ZpanelSaveHandler(juce::Component* panel) override { record("save", panel); }
    void ZpanelCloseHandler(juce::Component* panel) override { record("close", panel); }
    void ZpanelActivateHandler(juce::Component* panel) override { record("activate", panel); }
    void ZpanelPresetHandler(int presetNumber) override { record("preset " + std::to_string(presetNumber), nullptr); }

    std::function<void(const std::string&)> duringCall;
    juce::Component* lastPanel = nullptr;

private:
    void record(const std::string& what, juce::Component* panel)
    {
        if (panel != nullptr)
            lastPanel = panel;
        log.push_back(name + " " + what);
        if (duringCall)
            duringCall(what);
    }

    std::string name;
    std::vector<std::string>& log;
};

/** An editor of a container that writes down the live-update switches it is given. */
class TestContainerEditor : public ZBaseEditor
{
public:
    explicit TestContainerEditor(ZBaseContainer* container) : ZBaseEditor(container) { zoomable = true; }
    std::vector<bool> liveUpdates;
    void ZsetLiveUpdates(bool on) override { liveUpdates.push_back(on); }
    using ZBaseEditor::zcallEditorListeners;
};

/** A named container of a set size whose editor hook gives a test editor and the panel kind. */
class EditableContainer : public ZNamedContainer
{
public:
    EditableContainer(const juce::String& name, int width, int height, int kind = ZEditorPanel::plainEditorPanel)
        : panelType(kind)
    {
        ZsetName(name);
        ZsetContainerSize(width, height);
    }

    bool ZcreateObjectEditor(ZBaseObject*, int& type, juce::OwnedArray<ZBaseObject>& editors) override
    {
        type = panelType;
        editors.add(new TestContainerEditor(this));
        return true;
    }

    int panelType;
};

/** An editor panel whose parameter and device control panels a test puts in, as the panels of
    modules and devices do. */
class HostEditorPanel : public ZEditorPanel
{
public:
    using ZEditorPanel::ZEditorPanel;
    using ZEditorPanel::zaddDeviceControlPanel;
    using ZEditorPanel::zaddParameterPanel;
};

/** A test of panels in a real window; skipped where no window can be opened. */
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto reason = ZWindowTest::windowUnavailableReason();
        if (! reason.empty())
            GTEST_SKIP() << reason;
    }
};

/** Whether a line of the log is exactly the text. */
inline bool logged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
} // namespace ZMainWindowTest
