#include "app/Console.h"
#include "app/ZAlerts.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZProjectFileHeader.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZDanteDevice.h"
#include "devices/ZQuarvineBaseDevice.h"
#include "devices/ZSavedDeviceMapping.h"
#include "devices/ZTolvenBaseDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZConsoleDesignTemplateSelectionDialog.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZModalDialogWindow.h"
#include "mainwindow/ZBaseTitleBarPanel.h"
#include "mainwindow/ZComponentSelectionPanel.h"
#include "mainwindow/ZObjectPropertyPanel.h"
#include "mainwindow/ZProjectEditorPanel.h"
#include "model/ZBaseContainer.h"
#include "model/ZIO.h"
#include "model/ZNamedComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectFileWork.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZSizableComponent.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZScopedModelWorkerThread.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

namespace
{
// Project templates are offered from the first entries of the list only.
constexpr int projectTemplateSlots = 20;

// The Tolven series is what a new empty project is for.
constexpr int tolvenProjectType = 1;

constexpr const char* projectFilePattern = "*.pjxml";

juce::String projectTemplateFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
               .getChildFile("DSPDesignTemplate")
               .getFullPathName()
           + "/";
}

juce::ReferenceCountedArray<ZDSPDesignEntry> projectTemplates()
{
    juce::ReferenceCountedArray<ZDSPDesignEntry> templates;
    ZDSPDesignInfo::ZgetInstance().ZgetTemplatesForModel("PROJECT", templates);
    return templates;
}

/** Asks for a project file in the last folder, which then becomes the chosen file's folder. */
bool chooseProjectFile(ZAlertHandler::FileRequest::Mode mode, int titleMessageId, juce::File& chosen)
{
    return ZchooseFileInLastFolder(mode, ZgetMessageText(titleMessageId), projectFilePattern, chosen);
}

/** Stands over the Console while a project file is read or written on the file thread: it takes
    every mouse and key event of the window (the project must not change while it is written, and
    no command may start another file operation) and shows the file's name with how far the work
    is; a work that cannot tell shows the moving bar. */
class ProjectFileProgress final : public juce::Component, private juce::Timer
{
public:
    ProjectFileProgress(const juce::String& fileName, const std::atomic<float>& progress) : source(progress)
    {
        name.setText(fileName, juce::dontSendNotification);
        name.setJustificationType(juce::Justification::centred);
        name.setColour(juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible(name);
        addAndMakeVisible(bar);
        setWantsKeyboardFocus(true);
        setInterceptsMouseClicks(true, true);
        startTimerHz(20);
    }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::black.withAlpha(0.35f));
        g.setColour(juce::Colours::white);
        g.fillRect(box);
        g.setColour(juce::Colours::grey);
        g.drawRect(box);
    }

    void resized() override
    {
        box = getLocalBounds().withSizeKeepingCentre(juce::jmin(420, getWidth() - 20), 84);
        auto inside = box.reduced(14, 12);
        name.setBounds(inside.removeFromTop(26));
        inside.removeFromTop(8);
        bar.setBounds(inside.removeFromTop(24));
    }

    // Nothing reaches the window's shortcuts while the work runs.
    bool keyPressed(const juce::KeyPress&) override { return true; }

private:
    void timerCallback() override
    {
        const float reported = source.load();
        // Nothing reported yet: the framework's bar moves for a work of unknown length.
        shown = reported > 0.0f ? (double) reported : -1.0;
    }

    const std::atomic<float>& source;
    double shown = -1.0;
    juce::Label name;
    juce::ProgressBar bar { shown };
    juce::Rectangle<int> box;
};

/** The thread of one piece of project file work. */
class ProjectFileThread final : public juce::Thread
{
public:
    explicit ProjectFileThread(std::function<void()> workToRun)
        : juce::Thread("Project File Thread"), work(std::move(workToRun))
    {
    }

    void run() override { work(); }

private:
    std::function<void()> work;
};

std::function<void()>& projectFileWorkHook()
{
    static std::function<void()> hook;
    return hook;
}

// The found devices are the message thread's: a project read on the file thread keeps the saved ids
// of its devices until it has been handed over, and its devices are mapped to them here
// (ZmapDevicesToSavedIds).

/** False, with the warning that there is no project, when there is none. */
bool projectToWorkOn(const ZProjectContainer* project)
{
    if (project != nullptr)
        return true;
    ZwarnOkCancel(ZgetMessageText(4));
    return false;
}
} // namespace

//==============================================================================
void Console::ZsetProjectFileWorkHookForTests(std::function<void()> hook)
{
    projectFileWorkHook() = std::move(hook);
}

bool Console::refusedWhileFileWorkRuns(const char* operation) const
{
    if (! projectFileWorkRunning)
        return false;
    ZwriteLogString(ZLOG_WARNING,
                    juce::String("Console->") + operation + ": A project file is being read or written; nothing done");
    return true;
}

void Console::runProjectFileWork(const juce::File& file, const std::function<void(ZProjectLoadControl&)>& work)
{
    ZASSERT_MESSAGE_THREAD();
    jassert(! projectFileWorkRunning);
    const juce::ScopedValueSetter<bool> running(projectFileWorkRunning, true);

    ZProjectLoadControl control;
    auto overlay = std::make_unique<ProjectFileProgress>(file.getFileName(), control.progress);
    overlay->setBounds(getLocalBounds());
    addAndMakeVisible(*overlay);
    overlay->toFront(false);
    overlay->enterModalState(isShowing());
    const juce::ScopedValueSetter<juce::Component*> shown(projectFileProgress, overlay.get());

    // Set by the message thread only, when the file thread's result has arrived there.
    struct Handover
    {
        bool arrived = false;
    };
    auto handover = std::make_shared<Handover>();
    auto hook = projectFileWorkHook();
    ProjectFileThread thread(
        [&work, &control, hook, handover]
        {
            if (hook)
                hook();
            {
                const ZScopedModelWorkerThread modelWork;
                const ZScopedProjectLoadControl reporting(control);
                work(control);
            }
            juce::MessageManager::callAsync([handover] { handover->arrived = true; });
        });
    thread.startThread();

    while (! handover->arrived)
        if (! juce::MessageManager::getInstance()->runDispatchLoopUntil(20))
            break;

    // The loop ends early only when the program is told to quit: the work holds this frame's
    // objects, so it is stopped and waited for before they go.
    if (! handover->arrived)
    {
        ZwriteLogString(ZLOG_WARNING, "Console->runProjectFileWork: Quit while working on " + file.getFullPathName());
        control.abort = true;
    }
    thread.waitForThreadToExit(-1);

    overlay->exitModalState(0);
    removeChildComponent(overlay.get());
}

juce::String Console::ZprojectNameForPath(const juce::String& path)
{
    // Paths from other systems keep their "\" separators, so both count.
    const int separator = juce::jmax(path.lastIndexOfChar('/'), path.lastIndexOfChar('\\'));
    const int nameStart = separator + 1;
    const int dot = path.lastIndexOfChar('.');
    // A dot that starts the name (".site") or stands in a folder's name is no extension.
    if (dot > nameStart)
        return path.substring(nameStart, dot);
    return path.substring(nameStart);
}

void Console::setStatusFromProjectType()
{
    if (statusLabel == nullptr || currentProject == nullptr)
        return;
    const int type = currentProject->ZgetProjectType();
    if (type == 0)
        statusLabel->setText("Project Type : " + ZgetUIText(805), juce::dontSendNotification);
    else if (type == 1)
        statusLabel->setText("Project Type : " + ZgetUIText(804), juce::dontSendNotification);
}

void Console::putAtHeadOfRecentProjects(const juce::String& path)
{
    ZSystemSettings::Zget().ZaddRecentProject(path);
}

void Console::showProjectInPanel(const juce::String& title, bool showSaveButton)
{
    ZASSERT_MESSAGE_THREAD();
    // The old panel's editor shows the old project: it goes before anything new is shown.
    if (projectEditorPanel != nullptr)
    {
        projectEditorPanel->ZremovePanelListener(this);
        removeChildComponent(projectEditorPanel.get());
        projectEditorPanel.reset();
    }

    auto panel = std::make_unique<ZProjectEditorPanel>();
    panel->ZaddPanelListener(this);
    addAndMakeVisible(*panel);
    panel->ZsetTitle(title);
    setStatusFromProjectType();

    if (componentLibraryPanel != nullptr)
    {
        auto& library = componentLibraryPanel->ZgetLibrary();
        library.ZsetProductFamily(currentProject->ZgetProjectType());
        // Kind 0 empties the tree, so that kind 1 is built again for this project's series.
        library.ZsetLibraryKind(0);
        library.ZsetLibraryKind(1);
    }

    panel->ZsetEditor(std::make_unique<ZProjectEditor>(currentProject.get()));
    panel->ZsetSaveButtonShown(showSaveButton);
    projectEditorPanel = std::move(panel);

    if (componentLibraryPanel != nullptr)
    {
        componentLibraryPanel->ZsetContainer(currentProject->ZgetPresetContainer());
        componentLibraryPanel->ZsetCollapsed(false);
    }
    if (propertyPanel != nullptr)
        propertyPanel->ZsetCollapsed(false);
    resized();
}

void Console::deleteProjectAndPanel()
{
    ZASSERT_MESSAGE_THREAD();
    if (projectEditorPanel != nullptr)
    {
        projectEditorPanel->ZremovePanelListener(this);
        removeChildComponent(projectEditorPanel.get());
        projectEditorPanel.reset();
    }
    // The library follows no project's presets any more before the project goes.
    if (componentLibraryPanel != nullptr)
        componentLibraryPanel->ZsetContainer(nullptr);
    currentProject.reset();
}

void Console::createProjectOfType(int projectType)
{
    ZASSERT_MESSAGE_THREAD();
    auto project = ZBaseObject::ZcreateObjectAs<ZProjectContainer>(projectDefinitionId, nullptr);
    if (project == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "Console->createProjectOfType: Cannot create project container!");
        return;
    }
    deleteProjectAndPanel();
    currentProject = std::move(project);
    currentProject->ZupdateTimeStamp();
    currentProject->ZsetProjectType(projectType);
    currentProject->ZmarkModified(true);

    showProjectInPanel("New Project", true);
    ZshowProjectView();
}

//==============================================================================
bool Console::ZstartNewProject()
{
    ZASSERT_MESSAGE_THREAD();
    if (refusedWhileFileWorkRuns("ZstartNewProject"))
        return false;
    if (currentProject != nullptr && ! ZcloseProject())
        return false;
    ZshowNetworkView();
    takeProjectTypeResult(2);
    return true;
}

void Console::takeProjectTypeResult(int result)
{
    // Choice 1 is the Quarvine series, 2 the Tolven series.
    if (result == 1)
        createProjectOfType(0);
    else if (result == 2)
        createProjectOfType(tolvenProjectType);
}

void Console::ZopenProjectFromChooser()
{
    ZASSERT_MESSAGE_THREAD();
    if (refusedWhileFileWorkRuns("ZopenProjectFromChooser"))
        return;
    if (currentProject != nullptr && ! ZcloseProject())
        return;

    juce::File chosen;
    if (! chooseProjectFile(ZAlertHandler::FileRequest::Mode::open, 0, chosen))
        return;
    ZopenProjectFile(chosen.getFullPathName());
}

void Console::ZopenRecentProject(int slot)
{
    ZopenProjectFile(ZSystemSettings::Zget().ZgetRecentProject(slot));
}

void Console::ZopenProjectFile(const juce::String& path)
{
    ZASSERT_MESSAGE_THREAD();
    if (refusedWhileFileWorkRuns("ZopenProjectFile"))
        return;
    if (currentProject != nullptr && ! ZcloseProject())
        return;

    // A recent entry whose file went, or a folder: nothing to say. A path given on the command
    // line may be relative to where the program was started.
    if (path.isEmpty())
        return;
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    if (! file.existsAsFile())
        return;

    // Every read of the file happens on the file thread: a header that is not at the start of a
    // large file means reading all of it.
    auto& settings = ZSystemSettings::Zget();
    ZProjectFileHeader header;
    runProjectFileWork(file, [&file, &header](ZProjectLoadControl&) { header = ZreadProjectFileHeader(file); });
    const auto verdict = ZcheckProjectFileHeader(header, settings.ZisSuperUser(), settings.ZgetVersion());
    switch (verdict.refusal)
    {
        case ZProjectHeaderRefusal::none:
            break;
        case ZProjectHeaderRefusal::otherApplication:
            ZwarnOkCancel(ZgetMessageText(78) + header.applicationTag + "\n\n" + file.getFullPathName());
            return;
        case ZProjectHeaderRefusal::notAProject:
            ZwarnOkCancel(ZgetMessageText(2) + "\n\n" + file.getFullPathName());
            return;
        case ZProjectHeaderRefusal::otherEdition:
            ZwarnOkCancel(ZgetMessageText(240) + "\n\n" + file.getFullPathName());
            return;
    }

    if (verdict.asksConversion && ! ZaskYesNo(ZgetMessageText(79)))
        return;

    // The project is made and read on the file thread and seen by nothing else until it is
    // handed over; a project that failed to load is gone before that.
    std::unique_ptr<ZProjectContainer> project;
    bool made = false;
    juce::String errorText;
    runProjectFileWork(file,
                       [&](ZProjectLoadControl&)
                       {
                           // The file as the other version wrote it stays beside it: this version's save replaces it.
                           if (verdict.needsVersionCopy && ! ZbackupFileForVersion(file, verdict.versionCopySuffix))
                               ZwriteLogString(ZLOG_ERROR,
                                               "Console->ZopenProjectFile: Cannot copy the project file aside: "
                                                   + file.getFullPathName());

                           project = ZBaseObject::ZcreateObjectAs<ZProjectContainer>(projectDefinitionId, nullptr);
                           made = project != nullptr;
                           if (made && ! project->ZloadProjectXML(file, errorText))
                               project.reset();
                       });

    if (! made)
    {
        ZwriteLog(ZLOG_ERROR, "Console->ZopenProjectFile: Cannot create project container!");
        return;
    }
    if (project == nullptr)
    {
        ZwarnOkCancel(ZgetMessageText(2) + "\n\n" + (errorText.isNotEmpty() ? errorText + "\n\n" : juce::String())
                      + file.getFullPathName());
        return;
    }
    bool driversMoved = false;
    juce::String driverErrors;
    if (! project->ZupdateLuaDeviceDefinitions(driversMoved, driverErrors))
    {
        ZwarnOkCancel(driverErrors);
        return;
    }

    if (project->ZgetProjectPassword().isNotEmpty())
    {
        juce::String entered;
        if (! ZshowUserInputDialog(ZgetUIText(223), ZgetMessageText(130), entered, true))
            return;
        if (ZProjectContainer::ZhashProjectPassword(entered) != project->ZgetProjectPassword())
        {
            ZwarnOkCancel(ZgetMessageText(47));
            return;
        }
    }
    ZmapDevicesToSavedIds(*project);
    // Mapping marks a device changed, but here it only restores what the file holds: the project
    // opens unchanged, or every later go-online and close would ask to save it.
    project->ZsetModifiedFlag(false);

    // A file renamed outside the program names the project; the next save writes the new name,
    // as it writes the drivers of devices that moved to them.
    bool markModified = driversMoved;
    const auto fileName = file.getFileNameWithoutExtension();
    if (project->ZgetName() != fileName)
    {
        project->ZsetName(fileName);
        markModified = true;
    }
    project->ZsetProjectFilePath(file.getFullPathName());

    currentProject = std::move(project);
    showProjectInPanel(currentProject->ZgetName(), false);
    if (markModified)
    {
        currentProject->ZmarkModified(true);
        projectEditorPanel->ZsetSaveButtonShown(true);
    }
    ZshowProjectView();
    putAtHeadOfRecentProjects(file.getFullPathName());
}

bool Console::ZsaveProject()
{
    ZASSERT_MESSAGE_THREAD();
    if (refusedWhileFileWorkRuns("ZsaveProject") || ! projectToWorkOn(currentProject.get()))
        return false;
    if (currentProject->ZgetProjectFilePath().isEmpty())
        return ZsaveProjectAs();

    if (! currentProject->ZsaveProjectXML(juce::File(currentProject->ZgetProjectFilePath())))
    {
        ZwarnOkCancel(ZgetMessageText(6) + "\n\n" + currentProject->ZgetProjectFilePath());
        return false;
    }
    currentProject->ZsetModifiedFlag(false);
    if (projectEditorPanel != nullptr)
        projectEditorPanel->ZsetSaveButtonShown(false);
    return true;
}

bool Console::ZsaveProjectAs()
{
    ZASSERT_MESSAGE_THREAD();
    if (refusedWhileFileWorkRuns("ZsaveProjectAs") || ! projectToWorkOn(currentProject.get()))
        return false;

    juce::File chosen;
    if (! chooseProjectFile(ZAlertHandler::FileRequest::Mode::save, 5, chosen))
        return false;

    const auto path = chosen.getFullPathName();
    // The name follows the file only when the file was written: a failed save keeps the name the
    // project's own file has.
    const auto previousName = currentProject->ZgetName();
    currentProject->ZsetName(ZprojectNameForPath(path));
    currentProject->ZupdateTimeStamp();
    if (! currentProject->ZsaveProjectXML(chosen))
    {
        currentProject->ZsetName(previousName);
        ZwarnOkCancel(ZgetMessageText(6) + "\n\n" + path);
        return false;
    }

    currentProject->ZsetProjectFilePath(path);
    currentProject->ZsetModifiedFlag(false);
    if (projectEditorPanel != nullptr)
    {
        projectEditorPanel->ZsetTitle(currentProject->ZgetName());
        projectEditorPanel->ZsetSaveButtonShown(false);
    }
    putAtHeadOfRecentProjects(path);
    return true;
}

bool Console::ZcloseProject()
{
    ZASSERT_MESSAGE_THREAD();
    if (refusedWhileFileWorkRuns("ZcloseProject"))
        return false;
    if (! projectToWorkOn(currentProject.get()))
        return false;

    // An on-line project goes back to design mode first, which may read the devices' values into
    // it; when the user keeps it on line, or going back fails, the project stays open.
    if (projectEditorPanel != nullptr && projectEditorPanel->ZisOnline())
    {
        projectEditorPanel->zgoOnline(false, true);
        if (projectEditorPanel->ZisOnline())
            return false;
    }

    if (currentProject->ZisModified()
        && ! ZsavedOrDroppedOnAsking(ZgetMessageText(16), [this] { return ZsaveProject(); }))
        return false;

    deleteProjectAndPanel();
    ZshowNetworkView();
    return true;
}

void Console::ZdownloadProjectTemplates()
{
    ZASSERT_MESSAGE_THREAD();
    const auto templates = projectTemplates();
    bool queued = false;
    for (int i = 0; i < juce::jmin(projectTemplateSlots, templates.size()); ++i)
    {
        auto* entry = templates.getUnchecked(i).get();
        if (entry->ZareFilesPresent() || entry->downloadRequested.load())
            continue;
        // The list comes from a download itself: only a verified transfer fills the folder.
        if (! entry->downloadURL.startsWithIgnoreCase("https://"))
        {
            ZwriteLogString(ZLOG_ERROR, "Console->ZdownloadProjectTemplates: Refused template download URL that "
                                        "is not https: "
                                            + entry->downloadURL);
            continue;
        }
        entry->downloadRequested = true;
        queued = templateLoader.ZaddRequest(entry->designFile.getFullPathName(), projectTemplateFolder(),
                                            entry->downloadURL, true)
                 || queued;
    }
    if (queued)
        templateLoader.ZstartLoading();
}

void Console::ZopenProjectTemplate(int index)
{
    ZASSERT_MESSAGE_THREAD();
    if (refusedWhileFileWorkRuns("ZopenProjectTemplate"))
        return;
    const auto templates = projectTemplates();
    if (index < 0 || index >= templates.size())
        return;
    ZopenProjectFile(templates.getUnchecked(index)->designFile.getFullPathName());
    if (currentProject == nullptr)
        return;
    // A template is the start of a new project: saving asks where.
    currentProject->ZsetProjectFilePath({});
    currentProject->ZupdateTimeStamp();
    currentProject->ZmarkModified(true);
    if (projectEditorPanel != nullptr)
        projectEditorPanel->ZsetSaveButtonShown(true);
}

//==============================================================================
namespace
{
// The reported card code of an I/O module whose project form is another card.
constexpr int reportedCardToReplace = 600143;
constexpr int projectFormOfReportedCard = 600119;
// Dante devices carry at most this many named channels each way.
constexpr int maxDanteChannels = 128;

bool isEmptyCardSlot(int cardType)
{
    // Identities report 9999999 for an empty slot, designs and older firmware 0.
    return cardType == 0 || cardType == ZCardConnectivityComponent::noCard;
}

/** The exclusion flags a device definition sets: once set they stay for the rest of the list. */
void noteExclusions(const ZTolvenDeviceDefinition& definition, bool& excludesQuarvine, bool& excludesTolven)
{
    const auto& excluded = definition.ZgetExcludedProjectTypes();
    excludesQuarvine = excludesQuarvine || excluded.contains("(Quarvine)");
    excludesTolven = excludesTolven || excluded.contains("(Tolven)");
}

const ZTolvenDeviceDefinition* tolvenDefinitionNamed(const juce::String& model)
{
    return dynamic_cast<const ZTolvenDeviceDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(model));
}

/** The project device of the definition, or null (logged) when it is no device of the families. */
std::unique_ptr<ZTolvenBaseDevice> makeProjectDevice(int definitionId, ZProjectContainer& project)
{
    auto device = ZBaseObject::ZcreateObjectAs<ZTolvenBaseDevice>(definitionId, &project);
    if (device == nullptr)
        ZwriteLog(ZLOG_ERROR, "Console->xnewProject: Invalid device created! Add aborted!");
    return device;
}

void logUnknownDevice()
{
    ZwriteLog(ZLOG_ERROR, "Console->xnewProject: Unknown physical device type. Device NOT created!");
}

/** Name, mapping and Dante channel names from the found device, the last steps for every kind. */
void takeIdentityOf(ZBaseDevice& device, ZNamedComponent& component, ZPhysicalDevice& physical, juce::int64 deviceId)
{
    component.ZsetName(physical.ZgetDeviceName());
    device.ZmapToPhysicalDevice(deviceId);
    int receiveCount = 0, transmitCount = 0;
    device.ZupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
}

void setSamplingRateOfFirstSchematic(ZTolvenDSPDevice& device, const ZTolvenDSPPhysicalDevice& physical)
{
    int iterator = 0;
    while (auto* child = device.ZgetNextChild(iterator))
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
        {
            schematic->ZsetSamplingRateCode(physical.ZgetSamplingRate());
            return;
        }
}

void labelDantePoints(ZDanteDevice& device, const ZDantePhysicalDevice& physical)
{
    const auto transmitNames = physical.ZgetDanteTransmitChannelNames();
    for (int i = 0; i < juce::jmin(maxDanteChannels, transmitNames.size(), device.ZgetNumOutputPoints()); ++i)
        if (auto* point = device.ZgetOutputPoint(i))
            point->ZsetPointLabel(transmitNames[i]);

    const auto receiveNames = physical.ZgetDanteReceiveChannelNames();
    for (int i = 0; i < juce::jmin(maxDanteChannels, receiveNames.size(), device.ZgetNumInputPoints()); ++i)
        if (auto* point = device.ZgetInputPoint(i))
            point->ZsetPointLabel(receiveNames[i].isNotEmpty() ? receiveNames[i]
                                                               : physical.ZgetDanteAlternativeReceiveChannelName(i));
}
} // namespace

bool Console::znewProject(const juce::Array<juce::int64>& deviceIds, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    errorText.clear();
    if (refusedWhileFileWorkRuns("znewProject"))
        return false;
    if (currentProject != nullptr && ! ZcloseProject())
        return false;

    auto project = ZBaseObject::ZcreateObjectAs<ZProjectContainer>(projectDefinitionId, nullptr);
    if (project == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "Console->znewProject: Cannot create project container!");
        return false;
    }
    project->ZupdateTimeStamp();

    int x = firstDeviceX;
    bool excludesQuarvine = false, excludesTolven = false, overAnalogLimit = false;
    int tolvenDSPDevices = 0;
    ZTolvenDSPDevice* lastTolvenDSPDevice = nullptr;
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();

    for (const auto deviceId : deviceIds)
    {
        // A device that went off the network since it was selected is left out like an unknown id.
        auto* physical = manager->ZgetPhysicalDevice(deviceId);
        if (physical == nullptr)
        {
            logUnknownDevice();
            continue;
        }

        std::unique_ptr<ZBaseObject> made;
        auto* tolvenDSP = dynamic_cast<ZTolvenDSPPhysicalDevice*>(physical);
        const auto* tolvenDSPDefinition = tolvenDSP != nullptr ? tolvenDefinitionNamed(physical->ZgetModelName()) : nullptr;

        if (tolvenDSPDefinition != nullptr)
        {
            noteExclusions(*tolvenDSPDefinition, excludesQuarvine, excludesTolven);
            auto device = makeProjectDevice(tolvenDSPDefinition->ZgetID(), *project);
            if (device == nullptr)
                continue;
            device->ZcreateDefaultChild();
            if (tolvenDSPDefinition->ZareCardsConfigurable())
                for (int slot = 0; slot < juce::jmin(tolvenDSPDefinition->ZgetMaximumCardCount(),
                                                     ZCardConnectivityComponent::numSlots);
                     ++slot)
                {
                    const int card = tolvenDSP->ZgetCardType(slot);
                    if (! isEmptyCardSlot(card))
                        device->ZsetSlotCard(slot, card == reportedCardToReplace ? projectFormOfReportedCard : card);
                }
            if (tolvenDSPDefinition->ZisDanteOptionAvailable())
                if (const int danteCard = tolvenDSP->ZgetDanteCardType(); ! isEmptyCardSlot(danteCard))
                    device->ZsetDanteOptionCard(danteCard);
            if (tolvenDSPDefinition->ZgetMaxAnalogInputs() != 0 || tolvenDSPDefinition->ZgetMaxAnalogOutputs() != 0)
            {
                juce::String details;
                if (! device->ZcheckAnalogChannelLimits(details))
                {
                    overAnalogLimit = true;
                    errorText = ZgetMessageText(12) + physical->ZgetDeviceName() + ZgetMessageText(415) + details;
                }
            }
            device->ZreConstructIOPointsFromDefinition();
            takeIdentityOf(*device, *device, *physical, deviceId);
            if (auto* dspDevice = dynamic_cast<ZTolvenDSPDevice*>(device.get()))
            {
                ++tolvenDSPDevices;
                lastTolvenDSPDevice = dspDevice;
                setSamplingRateOfFirstSchematic(*dspDevice, *tolvenDSP);
            }
            made = std::move(device);
        }
        else if (dynamic_cast<ZQuarvinePhysicalDevice*>(physical) != nullptr)
        {
            const auto* definition = tolvenDefinitionNamed(physical->ZgetModelName());
            if (definition == nullptr)
            {
                logUnknownDevice();
                continue;
            }
            noteExclusions(*definition, excludesQuarvine, excludesTolven);
            auto device = makeProjectDevice(definition->ZgetID(), *project);
            if (device == nullptr)
                continue;
            device->ZreConstructIOPointsFromDefinition();
            device->ZcreateDefaultChild();
            takeIdentityOf(*device, *device, *physical, deviceId);
            made = std::move(device);
        }
        else if (auto* dantePhysical = dynamic_cast<ZDantePhysicalDevice*>(physical))
        {
            auto device = ZBaseObject::ZcreateObjectAs<ZDanteDevice>(danteDeviceDefinitionId, project.get());
            if (device == nullptr)
                continue;
            device->ZsetCustomMasterCardConfig(dantePhysical->ZgetDanteNumInterface(),
                                               dantePhysical->ZgetDanteReceiveChannelCount(),
                                               dantePhysical->ZgetDanteTransmitChannelCount());
            labelDantePoints(*device, *dantePhysical);
            device->ZreConstructIOPointsFromDefinition();
            device->ZcreateDefaultChild();
            takeIdentityOf(*device, *device, *physical, deviceId);
            made = std::move(device);
        }
        else
        {
            logUnknownDevice();
            continue;
        }

        if (auto* sizable = dynamic_cast<ZSizableComponent*>(made.get()))
        {
            sizable->ZsetPosition(x, deviceY);
            project->ZaddChild(made.release());
            x += deviceStepX;
        }
    }

    if (excludesQuarvine && excludesTolven)
    {
        errorText = ZgetMessageText(359);
        return false;
    }
    if (overAnalogLimit)
        return false;
    project->ZsetProjectType(excludesTolven ? 0 : tolvenProjectType);

    currentProject = std::move(project);
    showProjectInPanel("New Project", true);
    currentProject->ZmarkModified(true);
    ZshowProjectView();

    if (tolvenDSPDevices == 1 && lastTolvenDSPDevice != nullptr
        && ZDSPDesignInfo::ZgetInstance().ZhasTemplateForModel(lastTolvenDSPDevice->ZgetPhysicalModel()))
    {
        awaitedDialog = designTemplateDialogId;
        ZaddModalDialogResultListener(this);
        ZConsoleDesignTemplateSelectionDialog::ZshowForDevice(lastTolvenDSPDevice, designTemplateDialogId);
    }
    return true;
}
