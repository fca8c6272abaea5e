#pragma once

#include "ZTestSupport.h"
#include "editors/ZEditorDialogRequests.h"
#include "gui/ZEditorListener.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZSelectableDisplayListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class ZBaseDevice;
class ZDocumentContainer;
class ZProjectContainer;

namespace ZEditorTest
{
/** A hosting panel as the editors see it: it writes down every request, by name with its first
    number, and answers "not open" to the open question. */
class RecordingEditorListener : public ZEditorListener
{
public:
    std::vector<std::string> requests;
    /** The two modules of the last device-resource request. */
    std::vector<ZComponent*> resourceModules;

    void ZeditContainerRequest(juce::uint16 id, int, ZBaseContainer*, int) override { note("editContainer", id); }
    void ZcloseContainerEditorRequest(juce::uint16 id, ZBaseContainer*) override { note("closeContainer", id); }
    void ZeditDSPParameterRequest(juce::uint16 id, ZComponent*) override { note("editDSP", id); }
    void ZeditROVOZParameterRequest(juce::uint16 id, ZComponent*) override { note("editROVOZ", id); }
    void ZeditSimpleDSPDeviceParameterRequest(juce::uint16 id, ZBaseDevice*, const juce::String&,
                                              ZDSPIOModuleComponent*) override
    {
        note("editSimpleDSPDevice", id);
    }
    void ZeditDSPMicPreParameterRequest(juce::uint16 id, const juce::String&, ZComponent*, ZComponent*,
                                        ZComponent*) override
    {
        note("editMicPre", id);
    }
    void ZeditDeviceResourceRequest(juce::uint16 id, ZComponent* first, ZComponent* second) override
    {
        note("editDeviceResource", id);
        resourceModules = { first, second };
    }
    void ZcloseParameterEditorRequest(juce::uint16 id) override { note("closeParameter", id); }
    void ZisParameterEditorOpenRequest(juce::uint16, bool&) override {}
    void ZeditCTLParameterRequest(juce::uint16 id, ZComponent*) override { note("editCTL", id); }
    void ZeditDeviceControlContainerRequest(juce::uint16 id, ZBaseDevice*) override { note("editDeviceControl", id); }
    void ZcloseDeviceControlContainerRequest(juce::uint16 id, ZBaseDevice*) override { note("closeDeviceControl", id); }
    void ZeditComponentRemoveRequest(juce::uint16 id) override { note("remove", id); }
    void ZeditorResized(int width, int) override { note("resized", width); }
    void ZeditorDragOver(int x, int) override { note("dragOver", x); }

private:
    void note(const char* name, int value) { requests.push_back(std::string(name) + " " + std::to_string(value)); }
};

/** A hosting panel's display side: it counts the selection changes and keeps the other notices. */
class RecordingDisplayListener : public ZSelectableDisplayListener
{
public:
    int selectionChanges = 0;
    std::vector<std::string> notices;

    void ZselectionChanged(ZSelectableDisplay*) override { ++selectionChanges; }
    void ZpresetChanged(int preset) override { notices.push_back("preset " + std::to_string(preset)); }
    void ZswipeGesture(int direction) override { notices.push_back("swipe " + std::to_string(direction)); }
    void ZzoomStep(float) override { notices.push_back("zoom"); }
};

/** Both editor dialog slots filled, for one test, by an implementation that writes down what it
    was asked to prepare and hands over an empty component of its own as the dialog; the slots get
    back what they held when it goes. The editors show that component in a real modal window, which
    a test closes as a user would (its close button), so the result travels the real way. */
class ScopedRecordingDialogRequests
{
public:
    struct Request
    {
        std::string dialog; // "projectInformation" or "optionCardConfig"
        ZProjectContainer* project = nullptr;
        ZDocumentContainer* document = nullptr;
        ZBaseDevice* device = nullptr;
    };

    ScopedRecordingDialogRequests()
    {
        content.setSize(240, 120);
        for (int slot = 0; slot < ZEditorDialogRequests::numDialogs; ++slot)
        {
            const auto dialog = static_cast<ZEditorDialogRequests::Dialog>(slot);
            saved.push_back(ZEditorDialogRequests::Zuninstall(dialog));
            ZEditorDialogRequests::Zinstall(dialog, std::make_unique<Recorder>(*this));
        }
    }

    ~ScopedRecordingDialogRequests()
    {
        ZcloseOpenWindow();
        for (int slot = 0; slot < ZEditorDialogRequests::numDialogs; ++slot)
            ZEditorDialogRequests::Zinstall(static_cast<ZEditorDialogRequests::Dialog>(slot),
                                            std::move(saved[(size_t) slot]));
    }

    /** Empties one slot for the rest of the test (an operation not installed). */
    void Zremove(ZEditorDialogRequests::Dialog slot) { ZEditorDialogRequests::Zinstall(slot, nullptr); }

    /** When set, the implementation prepares nothing (the dialog cannot be had). */
    bool refuse = false;

    std::vector<Request> requests;

    /** The modal window that shows the recorder's dialog, while one does. */
    ZModalDialogWindow* ZgetOpenWindow() const { return content.findParentComponentOfClass<ZModalDialogWindow>(); }

    /** Closes the open window by its close button and waits until it has gone. */
    bool ZcloseOpenWindow()
    {
        auto* window = ZgetOpenWindow();
        if (window == nullptr)
            return false;
        window->closeButtonPressed();
        return ZpumpMessagesUntil([this] { return ZgetOpenWindow() == nullptr; }, 5000);
    }

    juce::Component content;

private:
    class Recorder final : public ZEditorDialogRequests
    {
    public:
        explicit Recorder(ScopedRecordingDialogRequests& ownerToTell) : owner(ownerToTell) {}

        juce::Component* ZprepareProjectInformation(ZProjectContainer* project, ZDocumentContainer* document) override
        {
            owner.requests.push_back({ "projectInformation", project, document, nullptr });
            return owner.refuse ? nullptr : &owner.content;
        }

        juce::Component* ZprepareOptionCardConfig(ZBaseDevice& device) override
        {
            owner.requests.push_back({ "optionCardConfig", nullptr, nullptr, &device });
            return owner.refuse ? nullptr : &owner.content;
        }

    private:
        ScopedRecordingDialogRequests& owner;
    };

    std::vector<std::unique_ptr<ZEditorDialogRequests>> saved;
};
} // namespace ZEditorTest
