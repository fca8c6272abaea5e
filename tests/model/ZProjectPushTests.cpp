#include "ZModelTestSupport.h"
#include "ZTestDSPDevice.h"
#include "ZTestSupport.h"

#include "app/ZUtility.h"
#include "model/ZGoOnlineRecord.h"
#include "model/ZProjectCompile.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ZModelTest;

namespace
{
/** What every fake device of the push tests records: one line per call, in call order. */
struct CallLog
{
    juce::StringArray lines;
};

/** A project device whose compile outcome, found-device report and push answer a test sets. */
struct PushDevice : TestBlock, TestDeviceFace
{
    CallLog* log = nullptr;
    bool compiles = true;
    bool ready = true;
    juce::String target;
    bool targetOnline = true;
    ZPushTargetKind kind = ZpushTargetByID;
    ZPushStatusCode status = ZpushStatusNone;
    juce::String compileText;
    bool pushes = true;
    bool configMap = true;
    ZMappedDeviceReport report;

    bool ZcompileDevice(const ZDeviceTables&, bool& readyOut, juce::String& targetName, bool& onlineOut,
                        ZPushTargetKind& kindOut, juce::String& errorText, ZPushStatusCode& statusOut) override
    {
        log->lines.add("compile " + ZgetName());
        readyOut = ready;
        targetName = target;
        onlineOut = targetOnline;
        kindOut = kind;
        statusOut = status;
        errorText << compileText;
        return compiles;
    }
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>&, bool loadFlag, bool skipDante,
                             juce::String& errorText) override
    {
        log->lines.add("push " + ZgetName() + " load=" + juce::String((int) loadFlag)
                       + " skipDante=" + juce::String((int) skipDante));
        if (! pushes)
            errorText << "failed " << ZgetName() << "\n";
        return pushes;
    }
    bool ZneedsConfigMap() override { return configMap; }
    ZMappedDeviceReport ZgetMappedDeviceReport() override { return report; }
};

/** A Tolven DSP device: the two project options, the master report of its processor, and the
    backup its next push would send. */
struct PushTolvenDSP : PushDevice, ZProjectOptionDeviceInterface, ZTolvenDSPDeviceInterface
{
    std::array<bool, 2> options {};
    MasterReport master;
    juce::MemoryBlock backup;

    bool ZhasProjectOption(int option) const override { return options[(size_t) option]; }
    void ZsetProjectOption(int option, bool flag) override { options[(size_t) option] = flag; }
    bool ZallowsProjectOption(int) const override { return true; }
    bool ZisJustCreated() const override { return false; }
    void ZunlinkControlDevice(ZBaseObject*) override {}
    void ZrefreshDeviceList() override {}
    MasterReport ZgetMasterReport() const override { return master; }
    void ZsetProjectBackup(juce::MemoryBlock archive) override
    {
        log->lines.add("backup " + ZgetName() + " " + juce::String((int) archive.getSize()));
        backup = std::move(archive);
    }
};

struct PushControlDevice : PushDevice, ZTolvenControlDeviceInterface
{
    void ZtakeCompiledDevices(const juce::Array<ZProjectDeviceInterface*>& devices) override
    {
        log->lines.add("devices " + ZgetName() + " " + juce::String(devices.size()));
    }
};

struct PushProject
{
    PushProject()
    {
        ZensureTestClasses();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    }

    template <typename Device>
    Device* add(const juce::String& name)
    {
        auto* device = addDevice<Device>(*project);
        device->ZsetName(name);
        device->log = &log;
        device->target = "Found " + name;
        return device;
    }

    std::unique_ptr<ZProjectContainer> project;
    CallLog log;
};

juce::String msg(int id)
{
    return ZgetMessageText(id);
}
} // namespace

//==============================================================================
TEST(ZProjectPush, controlDevicesCompileFirstAndTheRecordTakesWhatEachCompileReported)
{
    PushProject p;
    auto* dsp = p.add<PushDevice>("DSP");
    dsp->kind = ZpushTargetUpToDate;
    auto* amp = p.add<PushDevice>("Amp");
    amp->ready = false;
    amp->target = {};
    amp->targetOnline = false;
    amp->status = ZpushStatusSkipped;
    amp->compileText = "amp warning\n";
    p.add<PushControlDevice>("Panel");

    ZGoOnlineRecord record;
    record.skipDante = true;
    juce::String message;
    int severity = 0;
    ASSERT_TRUE(p.project->ZcompileProject(record, message, severity));
    EXPECT_EQ(p.log.lines, juce::StringArray({ "compile Panel", "compile DSP", "compile Amp" }));
    EXPECT_EQ(message, "amp warning\n");
    EXPECT_EQ(severity, 1);
    EXPECT_TRUE(record.skipDante); // the user's choice survives a new compile

    ASSERT_EQ(record.devices.size(), 3u);
    const auto& panel = record.devices[0];
    EXPECT_EQ(panel.name, "Panel");
    EXPECT_EQ(panel.loadState, ZpushTargetByID);
    EXPECT_TRUE(panel.needsLoad);
    const auto& dspRow = record.devices[1];
    EXPECT_EQ(dspRow.device, static_cast<ZProjectDeviceInterface*>(dsp));
    EXPECT_EQ(dspRow.mappedName, "Found DSP");
    EXPECT_TRUE(dspRow.mapped);
    EXPECT_TRUE(dspRow.online);
    EXPECT_EQ(dspRow.loadState, ZpushTargetUpToDate);
    EXPECT_FALSE(dspRow.needsLoad); // it holds the design already
    EXPECT_TRUE(dspRow.load); // the choice starts as the mapping
    const auto& ampRow = record.devices[2];
    EXPECT_FALSE(ampRow.mapped);
    EXPECT_FALSE(ampRow.load);
    EXPECT_FALSE(ampRow.online);

    // A project without a file still compiles; its backup is skipped, with the reason.
    EXPECT_TRUE(record.backupPossible);
    EXPECT_EQ(record.backupText, msg(459));

    // A failing device ends the compile at once: the devices after it are not compiled.
    p.log.lines.clear();
    dsp->compiles = false;
    dsp->compileText = "dsp failed\n";
    message = {};
    EXPECT_FALSE(p.project->ZcompileProjectForPush(record, message, severity));
    EXPECT_EQ(p.log.lines, juce::StringArray({ "compile Panel", "compile DSP" }));
    EXPECT_EQ(record.devices.size(), 1u);
    EXPECT_TRUE(message.contains("dsp failed"));
}

TEST(ZProjectPush, aDeviceHoldingTheDesignStillLoadsWhenItDisagreesAboutSchedulerOrController)
{
    struct Case
    {
        const char* what;
        bool schedulerOption, controllerOption;
        bool reportedScheduler, reportedController;
        const char* reportedSchedulerHash;
        bool known;
        bool needsLoad;
    };
    // "=" stands for the check text of the scheduler this compile writes.
    const Case cases[] = {
        { "both agree, no masters", false, false, false, false, "", true, false },
        { "device reports a scheduler the design dropped", false, false, true, false, "", true, true },
        { "design made it scheduler master", true, false, false, false, "", true, true },
        { "scheduler master running this schedule", true, false, true, false, "=", true, false },
        { "scheduler master running another schedule", true, false, true, false, "abc", true, true },
        { "controller master the device does not know", false, true, false, false, "", true, true },
        { "processor not found", true, true, false, false, "x", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PushProject p;
        auto* dsp = p.add<PushTolvenDSP>("DSP");
        dsp->kind = ZpushTargetUpToDate;
        dsp->options = { c.schedulerOption, c.controllerOption };
        dsp->master.known = c.known;
        dsp->master.schedulerMaster = c.reportedScheduler;
        dsp->master.controllerMaster = c.reportedController;
        dsp->master.schedulerHash = c.reportedSchedulerHash;

        ZGoOnlineRecord record;
        juce::String message;
        int severity = 0;
        ASSERT_TRUE(p.project->ZcompileProject(record, message, severity));
        if (dsp->master.schedulerHash == "=")
        {
            juce::MemoryBlock written;
            ASSERT_TRUE(ZProjectScheduleContainer::ZgetSchedulerCompileFile().loadFileAsData(written));
            dsp->master.schedulerHash = ZUtility::ZgetMD5HexText(written.getData(), written.getSize());
            ASSERT_TRUE(p.project->ZcompileProject(record, message, severity));
        }
        ASSERT_EQ(record.devices.size(), 1u);
        EXPECT_EQ(record.devices[0].needsLoad, c.needsLoad);
        // The backup is possible (no file to back up), so the scheduler master is marked.
        EXPECT_EQ(record.devices[0].schedulerMaster, c.schedulerOption);
    }
}

TEST(ZProjectPush, theFoundDevicesAreCheckedForFirmwareLoginAndOneDanteSamplingRate)
{
    struct Case
    {
        const char* what;
        std::vector<ZMappedDeviceReport> reports;
        bool passes;
        int severity;
        juce::String message;
    };
    ZMappedDeviceReport fits;
    fits.mapped = fits.online = fits.familyDevice = true;
    auto incompatible = fits;
    incompatible.modeCode = 0;
    auto locked = fits;
    locked.locked = true;
    auto both = incompatible;
    both.locked = true;
    auto dante48 = fits;
    dante48.dante = true;
    dante48.danteSamplingRate = 48000;
    auto dante96 = dante48;
    dante96.danteSamplingRate = 96000;
    auto danteUnknown = dante48;
    danteUnknown.danteSamplingRate = 0;
    auto offline = incompatible;
    offline.online = false;
    auto otherMaker = incompatible;
    otherMaker.familyDevice = false; // firmware and login belong to the two families only

    const auto line = [](const char* name, int id) { return "\n" + msg(12) + name + msg(id); };
    const Case cases[] = {
        { "all fit", { fits, fits }, true, 0, "" },
        { "firmware mismatch", { fits, incompatible }, false, 2, line("D1", 228) },
        { "password without login", { locked }, false, 2, line("D0", 229) },
        { "both on one device", { both }, false, 2, line("D0", 228) + line("D0", 229) },
        { "off line and other makers are not checked", { offline, otherMaker }, true, 0, "" },
        { "one Dante rate and an unknown one", { dante48, danteUnknown, dante48 }, true, 0, "" },
        { "two Dante rates",
          { dante48, fits, dante96 },
          false,
          1,
          msg(218) + "\nD0" + msg(216) + "48000\nD2" + msg(216) + "96000" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PushProject p;
        for (size_t i = 0; i < c.reports.size(); ++i)
            p.add<PushDevice>("D" + juce::String((int) i))->report = c.reports[i];
        int severity = 0;
        juce::String message;
        EXPECT_EQ(p.project->ZcheckDevicesBeforePush(severity, message), c.passes);
        EXPECT_EQ(severity, c.severity);
        EXPECT_EQ(message, c.message);
    }

    // A rate mismatch does not lower a severity an earlier failure raised.
    PushProject p;
    p.add<PushDevice>("A")->report = dante48;
    auto* b = p.add<PushDevice>("B");
    b->report = dante96;
    b->report.modeCode = 0;
    int severity = 0;
    juce::String message;
    EXPECT_FALSE(p.project->ZcheckDevicesBeforePush(severity, message));
    EXPECT_EQ(severity, 2);
    EXPECT_EQ(message, line("B", 228) + msg(218) + "\nA" + msg(216) + "48000\nB" + msg(216) + "96000");

    // A device that needs no configuration map is not checked.
    b->configMap = false;
    severity = 0;
    message = {};
    EXPECT_TRUE(p.project->ZcheckDevicesBeforePush(severity, message));
}

TEST(ZProjectPush, theBackupCheckTakesAProjectFileUpToTheLimitInclusive)
{
    PushProject p;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("big.pjxml");
    // Sparse: the size is what counts, not the bytes written.
    ASSERT_TRUE(file.create());
    std::filesystem::resize_file(file.getFullPathName().toStdString(), ZProjectContainer::maxProjectBackupBytes);
    p.project->ZsetProjectFilePath(file.getFullPathName());

    juce::String message;
    EXPECT_TRUE(p.project->ZcheckProjectBackupFile(message));
    EXPECT_EQ(message, msg(463));

    std::filesystem::resize_file(file.getFullPathName().toStdString(), ZProjectContainer::maxProjectBackupBytes + 1);
    EXPECT_FALSE(p.project->ZcheckProjectBackupFile(message));
    EXPECT_EQ(message, msg(461) + "52480001" + msg(462));
    EXPECT_EQ(message,
              "Warning : Project file size : 52480001Bytes is larger than system supoorted backup size 50MB. "
              "Please backup project file manually.");

    // The compile carries the answer into the record: no backup, so no scheduler master.
    auto* dsp = p.add<PushTolvenDSP>("DSP");
    dsp->options = { true, false };
    ZGoOnlineRecord record;
    int severity = 0;
    ASSERT_TRUE(p.project->ZcompileProject(record, message, severity));
    EXPECT_FALSE(record.backupPossible);
    EXPECT_FALSE(record.devices[0].schedulerMaster);

    const auto missing = folder.ZgetChildFile("gone.pjxml");
    p.project->ZsetProjectFilePath(missing.getFullPathName());
    EXPECT_FALSE(p.project->ZcheckProjectBackupFile(message));
    EXPECT_EQ(message, msg(460) + missing.getFullPathName());
}

TEST(ZProjectPush, exactlyTheSelectedRowsPushAndTheSchedulerMasterTakesTheProjectArchive)
{
    PushProject p;
    ZTempFolder folder;
    const auto projectFile = folder.ZgetChildFile("Hall.pjxml");
    const juce::String projectText = "<PROJECT NAME=\"Hall\">" + juce::String::repeatedString("x", 5000) + "</PROJECT>";
    ASSERT_TRUE(projectFile.replaceWithText(projectText));
    p.project->ZsetProjectFilePath(projectFile.getFullPathName());

    auto* master = p.add<PushTolvenDSP>("Master");
    master->options = { true, false };
    p.add<PushTolvenDSP>("Other");
    auto* unchanged = p.add<PushDevice>("Unchanged");
    unchanged->kind = ZpushTargetUpToDate;
    auto* rateDiffers = p.add<PushDevice>("Rate");
    rateDiffers->kind = ZpushTargetSamplingRateDiffers;
    auto* connectOnly = p.add<PushDevice>("Connect");
    connectOnly->kind = ZpushTargetByControlIP;
    connectOnly->ready = false;
    auto* failing = p.add<PushDevice>("Failing");
    failing->pushes = false;
    p.add<PushControlDevice>("Panel");

    ZGoOnlineRecord record;
    juce::String message;
    int severity = 0;
    ASSERT_TRUE(p.project->ZcompileProjectForPush(record, message, severity)) << message;
    EXPECT_TRUE(record.backupPossible);
    EXPECT_EQ(record.backupText, msg(463));
    record.skipDante = true;

    p.log.lines.clear();
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_FALSE(p.project->ZprepareProjectPush(record, pushed, errorText));
    // Every selected device was asked although one failed; the unchanged device, the one whose
    // sampling rate differs and the unmapped connect-only device were not.
    EXPECT_EQ(p.log.lines.joinIntoString("\n"),
              "devices Panel 7\npush Panel load=1 skipDante=1\nbackup Master "
                  + juce::String((int) master->backup.getSize())
                  + "\npush Master load=1 skipDante=1\nbackup Other 0\n"
                    "push Other load=1 skipDante=1\npush Failing load=1 skipDante=1");
    EXPECT_GT(master->backup.getSize(), 0u);
    EXPECT_EQ(errorText, "failed Failing\n");
    EXPECT_FALSE(ZProjectContainer::ZgetProjectArchiveFile().exists());

    // The archive holds the project file as its one entry "zipFile.zip", as another tool reads it.
    const auto archive = folder.ZgetChildFile("sent.zip");
    ASSERT_TRUE(archive.replaceWithData(master->backup.getData(), master->backup.getSize()));
    juce::uint32 exitCode = 1;
    const auto listing = ZrunPython("import zipfile, hashlib\n"
                                    "z = zipfile.ZipFile('"
                                        + archive.getFullPathName()
                                        + "')\n"
                                          "for n in z.namelist(): print(n, hashlib.md5(z.read(n)).hexdigest())\n",
                                    exitCode);
    EXPECT_EQ(exitCode, 0u) << listing;
    EXPECT_EQ(listing.trim(),
              "zipFile.zip " + ZUtility::ZgetMD5HexText(projectText.toRawUTF8(), projectText.getNumBytesAsUTF8()));

    // Unticking the master sends no archive with anyone; the user's choice is the load flag.
    ASSERT_EQ(record.devices[1].name, "Master");
    record.devices[1].load = false;
    record.devices[1].needsLoad = false;
    ASSERT_EQ(record.devices[3].name, "Unchanged");
    record.devices[3].needsLoad = true;
    p.log.lines.clear();
    errorText = {};
    p.project->ZprepareProjectPush(record, pushed, errorText);
    EXPECT_FALSE(p.log.lines.joinIntoString(",").contains("push Master"));
    EXPECT_TRUE(p.log.lines.contains("push Unchanged load=1 skipDante=1")) << p.log.lines.joinIntoString(",");
}

TEST(ZProjectPush, aProjectWithoutAFilePushesWithoutAnArchive)
{
    PushProject p;
    auto* master = p.add<PushTolvenDSP>("Master");
    master->options = { true, false };
    ZGoOnlineRecord record;
    juce::String message;
    int severity = 0;
    ASSERT_TRUE(p.project->ZcompileProjectForPush(record, message, severity));
    EXPECT_TRUE(record.devices[0].schedulerMaster);
    juce::Array<ZPhysicalDevice*> pushed;
    EXPECT_TRUE(p.project->ZprepareProjectPush(record, pushed, message));
    EXPECT_EQ(p.log.lines.joinIntoString(","), "compile Master,backup Master 0,push Master load=1 skipDante=0");
    EXPECT_FALSE(ZProjectContainer::ZgetProjectArchiveFile().exists());
}

TEST(ZProjectPush, theRowRuleSelectsByLoadStateMappingOnLineAndChoice)
{
    struct Case
    {
        int state;
        bool mapped, online, load, needsLoad;
        bool selected, choosable;
    };
    const Case cases[] = {
        { 0, true, true, true, false, true, true },   { 0, true, true, false, true, true, true },
        { 0, true, true, false, false, false, true }, { 0, true, false, true, true, false, false },
        { 0, false, true, true, true, false, false }, { 1, true, true, true, false, false, true },
        { 1, true, true, false, true, true, true },   { 2, true, true, true, false, true, true },
        { 2, true, false, true, true, false, false }, { 3, true, false, true, false, true, true },
        { 3, true, true, false, true, false, true },  { 3, false, true, true, true, false, false },
        { 4, true, true, true, true, false, false },
    };
    for (const auto& c : cases)
    {
        ZGoOnlineDevice row;
        row.loadState = c.state;
        row.mapped = c.mapped;
        row.online = c.online;
        row.load = c.load;
        row.needsLoad = c.needsLoad;
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " M" << c.mapped << " O" << c.online << " L"
                                          << c.load << " N" << c.needsLoad);
        EXPECT_EQ(ZisSelectedForPush(row), c.selected);
        EXPECT_EQ(ZisRowChoosable(row), c.choosable);
    }
}

TEST(ZProjectCompile, compilesOneDevicePerStepAndPassesOverADeviceTakenOutBetweenTwoSteps)
{
    PushProject p;
    auto* dsp = p.add<PushDevice>("DSP");
    auto* amp = p.add<PushDevice>("Amp");
    p.add<PushControlDevice>("Panel");

    ZGoOnlineRecord record;
    record.devices.push_back({}); // a row of an earlier compile
    record.skipDante = true;
    ZProjectCompile compile(*p.project, record);
    EXPECT_TRUE(record.devices.empty());
    EXPECT_TRUE(record.skipDante);
    EXPECT_TRUE(p.log.lines.isEmpty()) << "nothing compiles before the first step";
    EXPECT_EQ(compile.ZgetStepCount(), 4); // three devices and the project's own step

    juce::String message;
    int severity = 0;
    const juce::StringArray names { "Panel", "DSP" };
    for (int step = 0; step < names.size(); ++step)
    {
        EXPECT_EQ(compile.ZgetNextDeviceName(), names[step]);
        EXPECT_EQ(compile.ZcompileNext(message, severity), ZProjectCompile::Step::more);
        EXPECT_EQ(compile.ZgetStepsDone(), step + 1);
        EXPECT_EQ(p.log.lines.size(), step + 1) << "one device per step";
    }

    // Between two steps the message loop runs; the DSP, compiled already, and the amp leave the
    // project there.
    p.project->ZremoveChild(dsp);
    p.project->ZremoveChild(amp);
    EXPECT_EQ(compile.ZgetNextDeviceName(), "");
    EXPECT_EQ(compile.ZcompileNext(message, severity), ZProjectCompile::Step::more);
    EXPECT_EQ(compile.ZcompileNext(message, severity), ZProjectCompile::Step::done);
    EXPECT_EQ(compile.ZcompileNext(message, severity), ZProjectCompile::Step::done) << "done stays done";
    EXPECT_EQ(p.log.lines, juce::StringArray({ "compile Panel", "compile DSP" }));
    ASSERT_EQ(record.devices.size(), 1u) << "no row of a device that left";
    EXPECT_EQ(record.devices[0].name, "Panel");
    EXPECT_EQ(record.backupText, msg(459)) << "the project's own step ran";

    // A failing step ends the compile: no later step runs.
    PushProject q;
    q.add<PushDevice>("First")->compiles = false;
    q.add<PushDevice>("Second");
    ZProjectCompile failing(*q.project, record);
    EXPECT_EQ(failing.ZcompileNext(message, severity), ZProjectCompile::Step::failed);
    EXPECT_EQ(failing.ZcompileNext(message, severity), ZProjectCompile::Step::failed);
    EXPECT_EQ(q.log.lines, juce::StringArray({ "compile First" }));
}
