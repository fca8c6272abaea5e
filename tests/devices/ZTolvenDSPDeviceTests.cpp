#include "ZDSPDeviceTestSupport.h"
#include "ZPanelDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "devices/ZTolvenDSPDevice.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "model/ZTestDSPDevice.h"

#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <cstdlib>

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace TolvenDSPTest
{
constexpr int tolvenTD1616 = 700700; // scheduler, controller, Dante option, network GPIO, preset trigger
constexpr int tolvenTD0808 = 701008; // fixed cards, scheduler, CAN
constexpr int quarvineSiteMaster = 700070;
constexpr int tolvenZWPIO = 700852;
constexpr int tolvenPanelTC7 = 700165;

struct TolvenDSPFixture : public ZDSPDeviceTest::DSPDeviceFixture
{
    /** A device read from an element text, as a project load makes it. */
    template <typename Device = ZTolvenDSPDevice>
    static std::unique_ptr<Device> loaded(const std::string& text, ZBaseObject* parent = nullptr)
    {
        auto element = parse(text);
        EXPECT_NE(element, nullptr);
        if (element == nullptr)
            return nullptr;
        auto device = make<Device>(ZBaseObject::ZreadDefinitionID(*element), parent);
        EXPECT_NE(device, nullptr);
        if (device != nullptr)
        {
            EXPECT_TRUE(device->ZloadXML(*element));
        }
        return device;
    }

    static std::unique_ptr<ZProjectContainer> makeProject()
    {
        return make<ZProjectContainer>(ZProjectContainer::definitionId);
    }

    /** A new device of the model added to the project, as dropping it from the catalogue does. */
    template <typename Device>
    static Device* addNew(ZProjectContainer& project, int model)
    {
        auto device = make<Device>(model, &project);
        EXPECT_NE(device, nullptr);
        return project.ZadoptChild(std::move(device));
    }
};

/** A Tolven DSP device of the fixed-card model with options, touch panels, two control devices
    (the second one only a leftover) and a CAN controller; the sizes a new object has. */
const std::string deviceWithParts =
    "<TOLVEN_DSP_DEVICE DEF_ID=\"701008\" COMP_ID=\"5\" NAME=\"Rack\" WEB_OPTION=\"TRUE\" SCHEDULE_OPTION=\"TRUE\""
    " CONTROLLER_OPTION=\"FALSE\" ZTOUCH_ID=\"3  7&#9;12\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\">"
    "<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" NAME=\"First panel\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\"/>"
    "<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" NAME=\"Second panel\"/>"
    "<CAN_CONTROLLER DEF_ID=\"130025\" NAME=\"CAN\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\"/>"
    "</TOLVEN_DSP_DEVICE>";

/** The Tolven DSP and ZWP IO models of the catalogue that name a default schematic. */
juce::Array<const ZTolvenDeviceDefinition*> tolvenDSPModels()
{
    return ZDSPDeviceTest::modelsOfClasses({ "ZTolvenDSPDevice", "ZTolvenZWPIODevice" }, true);
}

/** The template of a Tolven DSP model: the processor's hardware, system and CPU modules and the
    card modules of the cards the model comes with; no user modules. */
std::unique_ptr<ZSchematicContainer> buildTolvenTemplate(const ZTolvenDeviceDefinition& model)
{
    const auto* processor = model.ZgetProcessor();
    auto schematic = ZDSPDeviceTest::processorSchematic(model);
    if (processor == nullptr || schematic == nullptr)
        return nullptr;
    // The system modules carry the model's channel counts and DSP type, as a device's do.
    schematic->ZsetChannelLimits(model.ZgetMaxHardwareChannels(), model.ZgetMaxSystemChannels(),
                                 model.ZgetMaxCPUChannels(), model.ZgetMaxMicPreampChannels(),
                                 model.ZgetMaxLogicOutputChannels());
    schematic->ZsetDSPType(model.ZgetDSPType(), processor->ZgetNumCores());

    // The cards a new device of the model has in its option slots; a model with hard-coded cards
    // has the cards of its list, the list's n-th in slot n (an id 0 leaves its slot empty).
    auto device = make<ZTolvenDSPDevice>(model.ZgetID());
    if (device == nullptr)
        return nullptr;
    const auto addCard = [&](const ZIOBoardDefinition* board, int slot)
    {
        if (board != nullptr)
            schematic->ZreplaceCardModuleToSchematic(board->ZgetCardModuleID(), slot, board->ZgetPointCount());
    };
    for (int slot = 0; slot < 24; ++slot)
        addCard(ZCardBasedDeviceDefinition::ZfindBoard(device->ZgetSlotCardName(slot)), slot + 1);
    const auto& hardcoded = model.ZgetHardcodedCardIDs();
    for (int i = 0; i < hardcoded.size(); ++i)
        addCard(dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(hardcoded[i])),
                i + 1);
    // A wall plate's line and Bluetooth inputs are one audio input over the plate's hardware
    // channels: the module whose panel is the plate's configuration.
    if (dynamic_cast<ZTolvenZWPIODevice*>(device.get()) != nullptr)
        ZDSPDeviceTest::addIOModule(*schematic, ZSchematicContainer::audioInputModuleType, "Audio In",
                                    model.ZgetMaxHardwareChannels(), { 50, 50 });
    return schematic;
}

/** The card modules of the schematic by slot. */
std::map<int, int> cardsBySlot(ZSchematicContainer& schematic)
{
    std::map<int, int> cards;
    for (auto* card : schematic.ZgetCardModules())
        cards[card->ZgetSlot()] = card->ZgetDefinitionID();
    return cards;
}

} // namespace TolvenDSPTest

using namespace TolvenDSPTest;

//==============================================================================
TEST_F(TolvenDSPFixture, ElementKeepsOptionsTouchPanelsControlDeviceAndCANController)
{
    auto device = loaded(deviceWithParts);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->ZgetWebOption());
    EXPECT_TRUE(device->ZgetScheduleOption());
    EXPECT_FALSE(device->ZgetControllerOption());
    EXPECT_FALSE(device->ZisNewDevice());

    // Blanks and tabs separate the ids; the control device stands first as 0xFFFF.
    EXPECT_EQ(device->ZgetLinkedControlDeviceIDs(), (juce::Array<juce::uint16> { 0xFFFF, 3, 7, 12 }));
    ASSERT_NE(device->ZgetControlDevice(), nullptr);
    EXPECT_EQ(device->ZgetControlDevice()->ZgetName(), "First panel");
    ASSERT_NE(device->ZgetCANController(), nullptr);

    const auto first = written(*device);
    EXPECT_NE(first.find(" WEB_OPTION=\"TRUE\" SCHEDULE_OPTION=\"TRUE\" ZTOUCH_ID=\"3 7 12\">"), std::string::npos)
        << first;
    EXPECT_EQ(first.find("CONTROLLER_OPTION"), std::string::npos);
    EXPECT_EQ(first.find("Second panel"), std::string::npos);
    // Body, master card, control device, CAN controller, in that order.
    const auto card = first.find("<DEVICE_IO_CARD"), control = first.find("<TOLVEN_CONTROL_DEVICE"),
               can = first.find("<CAN_CONTROLLER");
    ASSERT_NE(control, std::string::npos);
    ASSERT_NE(can, std::string::npos);
    if (card != std::string::npos)
    {
        EXPECT_LT(card, control);
    }
    EXPECT_LT(control, can);
    EXPECT_EQ(xmllintComplaint(first), "");

    auto again = loaded(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(written(*again), first);
}

TEST_F(TolvenDSPFixture, TouchListOfOnlyTheControlDeviceWritesNoAttribute)
{
    auto device =
        loaded("<TOLVEN_DSP_DEVICE DEF_ID=\"700700\"><TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\"/></TOLVEN_DSP_DEVICE>");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ZgetLinkedControlDeviceIDs(), (juce::Array<juce::uint16> { 0xFFFF }));
    EXPECT_EQ(writtenAttributes(*device).find("ZTOUCH_ID"), std::string::npos);
}

TEST_F(TolvenDSPFixture, ControlDeviceElementOfAnotherClassIsDroppedAndIdsAreClamped)
{
    ZLogCapture log;
    // A DSP device's id in the control device's place, and ids beyond 16 bits and below zero.
    auto device = loaded("<TOLVEN_DSP_DEVICE DEF_ID=\"700700\" ZTOUCH_ID=\"70000 -4 9\">"
                         "<TOLVEN_CONTROL_DEVICE DEF_ID=\"700700\"/></TOLVEN_DSP_DEVICE>");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ZgetControlDevice(), nullptr);
    // 65535 is the control device's mark, and there is none: it goes.
    EXPECT_EQ(device->ZgetLinkedControlDeviceIDs(), (juce::Array<juce::uint16> { 0, 9 }));
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(TolvenDSPFixture, CloneCopiesEverythingButTheMapping)
{
    auto device = loaded(deviceWithParts);
    ASSERT_NE(device, nullptr);
    auto copy = make<ZTolvenDSPDevice>(tolvenTD0808);
    ASSERT_NE(copy, nullptr);
    device->ZobjectClone(*copy, true);
    ASSERT_NE(copy->ZgetControlDevice(), nullptr);
    EXPECT_NE(copy->ZgetControlDevice(), device->ZgetControlDevice());
    EXPECT_NE(copy->ZgetCANController(), device->ZgetCANController());
    EXPECT_EQ(written(*copy), written(*device));
}

TEST_F(TolvenDSPFixture, ModelsMakeTheirClassesAndTheCANControllerFollowsTheModel)
{
    auto withCAN = make<ZTolvenDSPDevice>(tolvenTD0808);
    auto withoutCAN = make<ZTolvenDSPDevice>(tolvenTD1616);
    auto wallPlate = make<ZTolvenZWPIODevice>(tolvenZWPIO);
    ASSERT_NE(withCAN, nullptr);
    ASSERT_NE(withoutCAN, nullptr);
    ASSERT_NE(wallPlate, nullptr);
    EXPECT_NE(withCAN->ZgetCANController(), nullptr);
    EXPECT_EQ(withoutCAN->ZgetCANController(), nullptr);
    EXPECT_TRUE(withoutCAN->ZisNewDevice());
    EXPECT_EQ(wallPlate->ZgetElementTag(), "TOLVEN_DSP_DEVICE");
    EXPECT_EQ(withoutCAN->ZgetNetlistHash(), "");
    // A CAN element in a file of a model without CAN is not taken.
    auto loadedWithout =
        loaded("<TOLVEN_DSP_DEVICE DEF_ID=\"700700\"><CAN_CONTROLLER DEF_ID=\"130025\"/></TOLVEN_DSP_DEVICE>");
    ASSERT_NE(loadedWithout, nullptr);
    EXPECT_EQ(loadedWithout->ZgetCANController(), nullptr);
}

//==============================================================================
TEST_F(TolvenDSPFixture, ProjectGivesOptionsToTheFirstAllowedDeviceOnly)
{
    auto project = makeProject();
    ASSERT_NE(project, nullptr);
    auto* first = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
    auto* second = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->ZgetScheduleOption());
    EXPECT_TRUE(first->ZgetControllerOption());
    EXPECT_FALSE(second->ZgetScheduleOption());
    EXPECT_FALSE(second->ZgetControllerOption());
    EXPECT_EQ(project->ZgetOptionDeviceCompID(0), first->ZgetCompID());

    project->ZclearOptionOnAllDevices(0);
    EXPECT_FALSE(project->ZhasOptionDevice(0));
    EXPECT_TRUE(project->ZhasOptionDevice(1));

    // The fixed-card model may hold the scheduler but not the controller.
    auto* third = addNew<ZTolvenDSPDevice>(*project, tolvenTD0808);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->ZgetScheduleOption());
    EXPECT_FALSE(third->ZgetControllerOption());
}

TEST_F(TolvenDSPFixture, ControlDeviceLeavingTheProjectIsUnlinkedEverywhere)
{
    auto project = makeProject();
    ASSERT_NE(project, nullptr);
    auto* first = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
    auto* second = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
    auto* panel = addNew<ZTolvenControlDevice>(*project, tolvenPanelTC7);
    auto* other = addNew<ZTolvenControlDevice>(*project, tolvenPanelTC7);
    ASSERT_TRUE(first != nullptr && second != nullptr && panel != nullptr && other != nullptr);

    EXPECT_TRUE(first->ZlinkControlDevice(panel));
    EXPECT_FALSE(first->ZlinkControlDevice(panel));
    EXPECT_TRUE(first->ZlinkControlDevice(other));
    EXPECT_TRUE(second->ZlinkControlDevice(panel));
    EXPECT_FALSE(first->ZlinkControlDevice(second));
    EXPECT_TRUE(first->ZisLinkedControlDevice(panel));
    EXPECT_TRUE(first->ZhasLinkedControlDevices());

    project->ZremoveChild(panel);
    EXPECT_EQ(first->ZgetLinkedControlDeviceIDs(), (juce::Array<juce::uint16> { other->ZgetCompID() }));
    EXPECT_EQ(first->ZgetLinkedControlDevices(), (juce::Array<ZBaseDevice*> { static_cast<ZBaseDevice*>(other) }));
    EXPECT_FALSE(second->ZhasLinkedControlDevices());
}

//==============================================================================
TEST_F(TolvenDSPFixture, everyModelsTemplateIsWhatTheSchematicWriterMakesAndIsEmbedded)
{
    const auto models = tolvenDSPModels();
    ASSERT_GE(models.size(), 2);

    ZTempFolder folder;
    for (const auto* model : models)
    {
        auto schematic = buildTolvenTemplate(*model);
        ASSERT_NE(schematic, nullptr) << model->ZgetName();
        ZDSPDeviceTest::expectCommittedTemplate(*model, *schematic, folder);
    }
}

TEST_F(TolvenDSPFixture, aNewDeviceOfEachModelGetsItsSchematicAndTheCardsItsModelTakes)
{
    for (const auto* model : tolvenDSPModels())
    {
        SCOPED_TRACE(model->ZgetName().toStdString());
        auto device = std::unique_ptr<ZTolvenDSPDevice>(
            dynamic_cast<ZTolvenDSPDevice*>(ZBaseObject::ZcreateObject(model->ZgetID(), nullptr).release()));
        ASSERT_NE(device, nullptr);
        ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
        auto* schematic = dynamic_cast<ZSchematicContainer*>(device->ZgetChildAt(0));
        ASSERT_NE(schematic, nullptr);
        EXPECT_EQ(schematic->ZgetTitle(), model->ZgetHardwarePanelName());
        EXPECT_EQ(schematic->ZgetDSPType(), model->ZgetDSPType());
        EXPECT_EQ(schematic->ZgetNumberOfCores(), model->ZgetNumCores());
        EXPECT_EQ((int) schematic->ZgetCoreMIPS(), model->ZgetMaxMIPS());

        const auto cards = cardsBySlot(*schematic);
        const bool wallPlate = dynamic_cast<ZTolvenZWPIODevice*>(device.get()) != nullptr;
        // Without a Dante option the default Dante card sits in slot 31 (not on fixed models).
        EXPECT_EQ(cards.count(ZTolvenDSPDevice::networkAudioSlot) == 1,
                  ! model->ZisDanteOptionAvailable() && ! model->ZisFixedArchitecture());
        EXPECT_EQ(cards.count(ZTolvenDSPDevice::networkLogicSlot) == 1,
                  ! wallPlate && model->ZisNetworkGPIOAvailable() && ! model->ZisFixedArchitecture());
        EXPECT_EQ(cards.count(ZTolvenDSPDevice::presetTriggerSlot) == 1,
                  ! wallPlate && model->ZsupportsOperation(ZTolvenDeviceDefinition::presetTrigger));
        // A model with hard-coded cards has their card modules, the list's n-th in slot n.
        const auto& hardcoded = model->ZgetHardcodedCardIDs();
        for (int i = 0; i < hardcoded.size(); ++i)
        {
            const auto* board =
                dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(hardcoded[i]));
            ASSERT_NE(board, nullptr) << hardcoded[i];
            EXPECT_EQ(cards.count(i + 1) == 1 ? cards.at(i + 1) : 0, board->ZgetCardModuleID()) << hardcoded[i];
        }
    }
}

TEST_F(TolvenDSPFixture, defaultChildKeepsTheDanteCountInItsBoardsRangeAndLogsAMissingTemplate)
{
    // The fixed model's default Dante board takes 1 to 32 points.
    const struct
    {
        int stored, kept;
    } cases[] = { { 0, 1 }, { 100, 32 }, { 12, 12 } };
    for (const auto& c : cases)
    {
        auto device =
            loaded("<TOLVEN_DSP_DEVICE DEF_ID=\"701008\" DANTE_NUM_PTS=\"" + std::to_string(c.stored) + "\"/>");
        ASSERT_NE(device, nullptr);
        ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
        EXPECT_EQ((int) device->ZgetDantePointCount(), c.kept) << c.stored;
    }

    // A wall plate model without a template.
    ZLogCapture log;
    auto plate = make<ZTolvenZWPIODevice>(700853);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(plate->ZgetNumChildren(), 0);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZTolvenZWPIODevice::ZcreateDefaultChild: Error creating child schematic"),
              lines.end());
}

//==============================================================================
TEST_F(TolvenDSPFixture, schedulerAndControllerRowsKeepOneMasterPerProject)
{
    auto project = makeProject();
    ASSERT_NE(project, nullptr);
    auto* first = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
    auto* second = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const auto on = ZgetUIText(ZTolvenDSPDevice::enableAsMasterText);

    ZObjectPropertySet rows;
    ASSERT_TRUE(second->ZfillPropertyList(rows, true, true));
    ASSERT_NE(rows.ZgetSlot(ZTolvenDSPDevice::schedulerProperty), nullptr);
    ASSERT_NE(rows.ZgetSlot(ZTolvenDSPDevice::controllerProperty), nullptr);

    // No: nothing changes. Yes: the role moves.
    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(second->ZsetPropertyValue(ZTolvenDSPDevice::schedulerProperty, on));
    EXPECT_TRUE(first->ZgetScheduleOption());
    alerts.ZqueueAnswer(1);
    EXPECT_TRUE(second->ZsetPropertyValue(ZTolvenDSPDevice::schedulerProperty, on));
    EXPECT_FALSE(first->ZgetScheduleOption());
    EXPECT_TRUE(second->ZgetScheduleOption());
    alerts.ZqueueAnswer(1);
    EXPECT_TRUE(second->ZsetPropertyValue(ZTolvenDSPDevice::controllerProperty, on));
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(ZTolvenDSPDevice::askSwitchScheduler));
    EXPECT_EQ(alerts.shown[2].text, ZgetMessageText(ZTolvenDSPDevice::askSwitchController));

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(file));
    const auto saved = juce::String(ZreadFileBytes(file));
    EXPECT_EQ(saved.indexOf("SCHEDULE_OPTION=\"TRUE\""), saved.lastIndexOf("SCHEDULE_OPTION=\"TRUE\""));
    EXPECT_GE(saved.indexOf("SCHEDULE_OPTION=\"TRUE\""), 0);

    // A site master placed in the project takes the scheduler and keeps it: turning it on again
    // is refused with its warning, and a saved project names no Tolven scheduler.
    ASSERT_NE(addNew<ZQuarvineSMDevice>(*project, quarvineSiteMaster), nullptr);
    EXPECT_TRUE(project->ZhasSiteMasterDevice());
    EXPECT_FALSE(second->ZgetScheduleOption());
    const auto shownBefore = alerts.shown.size();
    EXPECT_FALSE(second->ZsetPropertyValue(ZTolvenDSPDevice::schedulerProperty, on));
    EXPECT_FALSE(second->ZgetScheduleOption());
    EXPECT_FALSE(first->ZgetScheduleOption());
    ASSERT_EQ(alerts.shown.size(), shownBefore + 1);
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(ZTolvenDSPDevice::siteManagerHoldsScheduler));
    ASSERT_TRUE(project->ZsaveProjectXML(file));
    EXPECT_FALSE(juce::String(ZreadFileBytes(file)).contains("SCHEDULE_OPTION=\"TRUE\""));
}

// The sheet hands back the shown text or the item id (1 "Disable", 2 "Enable as Master"); either
// must set the option in every language the user can choose.
TEST_F(TolvenDSPFixture, masterRowsFollowTheChosenItemInEverySelectableLanguage)
{
    for (int language : { ZTEXT_ENGLISH, ZTEXT_SIMPLIFIED_CHINESE, ZTEXT_TRADITIONAL_CHINESE, ZTEXT_GERMAN,
                          ZTEXT_FRENCH, ZTEXT_SPANISH })
    {
        SCOPED_TRACE("language " + juce::String(language));
        ZsetTextLanguage(language);
        ZatTestEnd([] { ZsetTextLanguage(ZTEXT_ENGLISH); });
        auto project = makeProject();
        ASSERT_NE(project, nullptr);
        auto* device = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
        ASSERT_NE(device, nullptr);

        for (int row : { ZTolvenDSPDevice::schedulerProperty, ZTolvenDSPDevice::controllerProperty })
        {
            const auto shown = [&]
            {
                ZObjectPropertySet rows;
                EXPECT_TRUE(device->ZfillPropertyList(rows, true, true));
                const auto* slot = rows.ZgetSlot(row);
                return slot != nullptr ? slot->ZgetValue().toString() : juce::String();
            };
            // A project's first processor starts as the master; the rows set it either way.
            const auto on = ZgetUIText(ZTolvenDSPDevice::enableAsMasterText);
            const auto off = ZgetUIText(ZTolvenDSPDevice::disableText);
            device->ZsetPropertyValue(row, off);
            EXPECT_EQ(shown(), off);
            EXPECT_TRUE(device->ZsetPropertyValue(row, on));
            EXPECT_EQ(shown(), on);
            EXPECT_TRUE(device->ZsetPropertyValue(row, 1));
            EXPECT_EQ(shown(), off);
            EXPECT_TRUE(device->ZsetPropertyValue(row, 2));
            EXPECT_EQ(shown(), on);
            EXPECT_FALSE(device->ZsetPropertyValue(row, "no such choice"));
            EXPECT_FALSE(device->ZsetPropertyValue(row, 3));
            EXPECT_EQ(shown(), on);
        }
    }
}

TEST_F(TolvenDSPFixture, drawingShowsALabelBoxForEachMasterRole)
{
    ScopedDXFImages images;
    auto device = loaded("<TOLVEN_DSP_DEVICE DEF_ID=\"700700\" SCHEDULE_OPTION=\"TRUE\" CONTROLLER_OPTION=\"TRUE\"/>");
    ASSERT_NE(device, nullptr);
    device->ZsetPosition(40, 600);
    device->ZsetSize(250, 120);
    juce::MemoryOutputStream out;
    int handle = 1000;
    ASSERT_TRUE(device->ZwriteDXFEntity(out, { 0, 1000 }, { 2000, 2000 }, handle, 0));
    const auto lines = readDXFBack(out);

    // Boxes centred under the block, 29 and 46 above its bottom edge; the text in the box middle.
    const int x = 40 + (device->ZgetWidth() - 90) / 2, bottom = 1000 - 600 - device->ZgetHeight();
    const auto textLine = [&](const char* text, int y) {
        return "MTEXT 657930 " + juce::String(text) + " @" + juce::String(x + 45) + "," + juce::String(y - 15 / 2)
            + " h5";
    };
    const auto texts = onlyEntities(lines, "MTEXT");
    EXPECT_TRUE(texts.contains(textLine("Project Controller", bottom + 29))) << texts.joinIntoString("\n");
    EXPECT_TRUE(texts.contains(textLine("Project Scheduler", bottom + 46))) << texts.joinIntoString("\n");
    int greyBoxes = 0;
    for (const auto& hatch : onlyEntities(lines, "HATCH"))
        greyBoxes += hatch.startsWith("HATCH 8421504 ") ? 1 : 0;
    EXPECT_EQ(greyBoxes, 2) << lines.joinIntoString("\n");
}

//==============================================================================
TEST_F(TolvenDSPFixture, importReplacesTheSchematicAndControlDeviceOnlyForADesignOfItsKind)
{
    ZTempFolder folder;
    auto device = make<ZTolvenDSPDevice>(tolvenTD1616);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
    auto* before = device->ZgetChildAt(0);

    // A design of another system type: a Quarvine processor's schematic.
    auto quarvine = make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    auto element = parse("<SCHEMATIC DEF_ID=\"130005\" NAME=\"Other\" DSP_TYPE=\"0\" NUM_DSP_CORE=\"1\"/>");
    ASSERT_TRUE(quarvine != nullptr && element != nullptr && quarvine->ZloadXML(*element));
    const auto other = folder.ZgetChildFile("other.xml");
    ASSERT_TRUE(quarvine->ZsaveSchematicXML(other, true));
    juce::String error;
    EXPECT_FALSE(device->ZimportSchematic(other, error));
    EXPECT_EQ(error, ZgetMessageText(ZTolvenDSPDevice::importWrongType));
    EXPECT_EQ(device->ZgetChildAt(0), before);
    EXPECT_FALSE(device->ZimportSchematic(folder.ZgetChildFile("missing.xml"), error));
    EXPECT_EQ(error, ZgetMessageText(ZTolvenDSPDevice::importLoadFailed));

    // A design of this kind that carries a control device.
    auto source = make<ZTolvenDSPDevice>(tolvenTD1616);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->ZcreateDefaultChild(), nullptr);
    const auto design = folder.ZgetChildFile("design.xml");
    ASSERT_TRUE(source->ZexportSchematic(design));
    auto text = juce::String(ZreadFileBytes(design));
    const int end = text.lastIndexOf("</");
    ASSERT_GT(end, 0);
    text =
        text.substring(0, end) + "<TOLVEN_CONTROL_DEVICE DEF_ID=\"701012\" NAME=\"Built-in\"/>\n" + text.substring(end);
    ASSERT_TRUE(design.replaceWithText(text));

    ASSERT_TRUE(device->ZimportSchematic(design, error)) << error;
    EXPECT_EQ(device->ZgetNumChildren(), 1);
    EXPECT_NE(device->ZgetChildAt(0), before);
    ASSERT_NE(device->ZgetControlDevice(), nullptr);
    EXPECT_EQ(device->ZgetControlDevice()->ZgetName(), "Built-in");
    EXPECT_EQ(device->ZgetLinkedControlDeviceIDs(), (juce::Array<juce::uint16> { 0xFFFF }));
}

TEST_F(TolvenDSPFixture, reopenedProjectBindsTheTouchPanelsAgain)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("bound.pjxml");
    juce::uint16 panelId = 0;
    {
        auto project = makeProject();
        ASSERT_NE(project, nullptr);
        auto* dsp = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
        auto* panel = addNew<ZTolvenControlDevice>(*project, tolvenPanelTC7);
        ASSERT_TRUE(dsp != nullptr && panel != nullptr);
        ASSERT_TRUE(dsp->ZlinkControlDevice(panel));
        panelId = panel->ZgetCompID();
        ASSERT_TRUE(project->ZsaveProjectXML(file));
    }

    auto project = makeProject();
    ASSERT_NE(project, nullptr);
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error)) << error;
    juce::Array<ZBaseObject*> dspDevices;
    ASSERT_TRUE(project->ZcollectTolvenDSPDevices(dspDevices));
    ASSERT_EQ(dspDevices.size(), 1);
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(dspDevices[0]);
    ASSERT_NE(dsp, nullptr);
    // The options stay as saved: the first device took both roles when it was new.
    EXPECT_FALSE(dsp->ZisNewDevice());
    EXPECT_TRUE(dsp->ZgetScheduleOption());
    EXPECT_EQ(dsp->ZgetLinkedControlDeviceIDs(), (juce::Array<juce::uint16> { panelId }));
    auto* panel = dynamic_cast<ZBaseDevice*>(project->ZgetChild(panelId));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dsp->ZgetLinkedControlDevices(), (juce::Array<ZBaseDevice*> { panel }));
}

//==============================================================================
TEST_F(TolvenDSPFixture, optionStatesDifferWhenTheMappedProcessorReportsAnotherRoleOrHash)
{
    ZPanelDeviceTest::TestFoundPanel<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy> processor(0x70070, "Rack-TD1616");
    auto device = make<ZTolvenDSPDevice>(tolvenTD1616);
    ASSERT_NE(device, nullptr);
    // Without a mapped processor there is nothing to differ from.
    device->ZsetScheduleOption(true);
    device->ZsetControllerOption(true);
    EXPECT_FALSE(device->ZisSchedulerStateChanged("a1b2"));
    EXPECT_FALSE(device->ZisControllerStateChanged("a1b2"));
    ASSERT_TRUE(device->ZmapToPhysicalDevice(processor.id));

    const struct
    {
        bool option, reported;
        const char* reportedHash;
        bool changed;
    } cases[] = {
        { false, false, "", false },   { false, false, "ffff", false }, // a hash counts only for a role held
        { true, false, "", true },     { false, true, "a1b2", true },
        { true, true, "a1b2", false }, { true, true, "ffff", true },
    };
    auto& identity = *processor.identity;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.reported) + " " + c.reportedHash);
        // The role under test takes the case, the other one its opposite: each role reads its own.
        identity.ZsetScheduler(c.reported);
        identity.ZsetSchedulerHash(c.reportedHash);
        identity.ZsetController(! c.reported);
        identity.ZsetControllerHash("other");
        device->ZsetScheduleOption(c.option);
        device->ZsetControllerOption(! c.option);
        EXPECT_EQ(device->ZisSchedulerStateChanged("a1b2"), c.changed);

        identity.ZsetController(c.reported);
        identity.ZsetControllerHash(c.reportedHash);
        identity.ZsetScheduler(! c.reported);
        identity.ZsetSchedulerHash("other");
        device->ZsetControllerOption(c.option);
        device->ZsetScheduleOption(! c.option);
        EXPECT_EQ(device->ZisControllerStateChanged("a1b2"), c.changed);
    }
}

//==============================================================================
namespace TolvenDSPTest
{
/** A Tolven DSP device whose schematic reports the mode (sampling-rate code) the test sets. */
struct TestModeTolvenDSPDevice : ZTolvenDSPDevice
{
    int ZgetSchematicMode() const override { return mode; }
    int mode = 0;
};

/** A Tolven DSP model without a Dante option whose default Dante boards are, by the rates they
    support, 1 to 32 points for mode 0 and 1 to 16 points for mode 1 (listed the other way round). */
constexpr const char* perModeDanteModel =
    "<DEFINITION ID=\"799981\" NAME=\"TD-TEST\" DESC=\"Test processor\" CAT1=\"DEVICES\" MANUFACTURER=\"Zanvor\""
    " BOOT_ID=\"0x5020\" PROCESSOR=\"TOLVEN_DSP_2C\" MASTER_IO_CARD=\"MASTER_TOLVEN_TD\" CHILD=\"TD1616_Schematic_xml\""
    " DSP_D_TYPE=\"1\" DANTE_DEFAULT_TYPE=\"CARD_DANTE_16_96K CARD_DANTE_32_48K\"/>";
} // namespace TolvenDSPTest

TEST_F(TolvenDSPFixture, theDefaultDanteCardFollowsTheModeAndModesBeyondTheListTakeTheFirst)
{
    ExtraDeviceAccess access(perModeDanteModel);
    ASSERT_EQ(access.id, 799981);
    // 30 stored points: the 32-point board keeps them, the 16-point board cuts them.
    const struct
    {
        int mode, points;
    } cases[] = { { 0, 30 }, { 1, 16 }, { 3, 30 }, { 7, 30 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        TestModeTolvenDSPDevice device;
        device.ZsetDefinitionID(access.id);
        device.ZobjectInitialize();
        device.mode = c.mode;
        device.ZsetDantePointCount(30);
        auto* schematic = dynamic_cast<ZSchematicContainer*>(device.ZcreateDefaultChild());
        ASSERT_NE(schematic, nullptr);
        EXPECT_EQ((int) device.ZgetDantePointCount(), c.points);
        const auto cards = cardsBySlot(*schematic);
        EXPECT_EQ(cards.count(ZTolvenDSPDevice::networkAudioSlot), 1u);
    }
}

TEST_F(TolvenDSPFixture, networkGPIOCountsAreKeptInTheirBoardsRangeAndStoredBack)
{
    // The network logic board has 16 points, the network voltage board 8.
    auto device = loaded("<TOLVEN_DSP_DEVICE DEF_ID=\"700700\" NET_LOGIC_NUM_PTS=\"40\" NET_CONTROL_NUM_PTS=\"99\"/>");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(device->ZgetNetworkLogicPointCount(), 16u);
    EXPECT_EQ(device->ZgetNetworkControlPointCount(), 8u);
    const auto attributes = writtenAttributes(*device);
    EXPECT_NE(attributes.find(" NET_LOGIC_NUM_PTS=\"16\""), std::string::npos) << attributes;
    EXPECT_NE(attributes.find(" NET_CONTROL_NUM_PTS=\"8\""), std::string::npos) << attributes;
}

TEST_F(TolvenDSPFixture, wallPlateAnswersItsSchematicsModulesAndNothingWithoutASchematic)
{
    auto plate = make<ZTolvenZWPIODevice>(tolvenZWPIO);
    ASSERT_NE(plate, nullptr);
    juce::String title = "stale";
    ZDSPIOModuleComponent* audio = nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    plate->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
    EXPECT_EQ(title, "");
    EXPECT_TRUE(audio == nullptr && hardware == nullptr && system == nullptr && cpu == nullptr);

    auto* schematic = dynamic_cast<ZSchematicContainer*>(plate->ZcreateDefaultChild());
    ASSERT_NE(schematic, nullptr);
    plate->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
    EXPECT_EQ(title, schematic->ZgetTitle());
    EXPECT_EQ(hardware, schematic->ZgetHardwareModule());
    EXPECT_EQ(system, schematic->ZgetSystemModule());
    EXPECT_EQ(cpu, schematic->ZgetCPUModule());
    EXPECT_NE(hardware, nullptr);
    EXPECT_NE(cpu, nullptr);
    // The plate's line and Bluetooth inputs are one four-channel audio input, whose panel the
    // network view opens as the plate's configuration.
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->ZgetDefinitionID(), ZSchematicContainer::audioInputModuleType);
    EXPECT_GE(audio->ZgetNumOutputPoints(), 4);
}

//==============================================================================
TEST_F(TolvenDSPFixture, aLabelOnTheDevicesPointShowsOnTheCardModuleOfItsCardAndBack)
{
    constexpr int mic4 = 600100, mic8 = 600102, line8 = 600103, gpioIn = 600108, gpioOut = 600109, relay = 600110,
                  voltageIn = 600111;
    struct Case
    {
        const char* what;
        std::vector<int> boards; // slots 1 to 4
        int pointKind, direction, ordinal; // the device's point among its points of kind and direction
        const char* shown; // "slot card side index" of the card module's point; empty for none
    };
    // The main board's eight GPIs and GPOs come before the cards' logic points and have no card
    // module; cards of one kind but different sizes keep their own points.
    const Case cases[] = {
        { "audio in, second card of another size", { mic4, mic8 }, 4, ZIO::input, 5, "2 65527 out 1" },
        { "audio out", { mic4, line8 }, 4, ZIO::output, 2, "2 65526 in 2" },
        { "logic in behind the main board's", { gpioIn }, 5, ZIO::input, 8 + 3, "1 65523 out 3" },
        { "logic in of the main board", { gpioIn }, 5, ZIO::input, 3, "" },
        { "logic out, relays after a logic card", { gpioOut, relay }, 5, ZIO::output, 8 + 8 + 1, "2 65505 in 1" },
        { "network logic in", {}, 3, ZIO::input, 4, "33 65511 out 4" },
        { "network logic out", {}, 3, ZIO::output, 4, "33 65510 in 4" },
        { "voltage in beside the network voltage card", { voltageIn }, 8, ZIO::input, 2, "1 65521 out 2" },
        { "network voltage in beside a voltage card", { voltageIn }, 7, ZIO::input, 2, "34 65509 out 2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto device =
            loaded("<TOLVEN_DSP_DEVICE DEF_ID=\"700700\" NET_LOGIC_NUM_PTS=\"16\" NET_CONTROL_NUM_PTS=\"8\"/>");
        ASSERT_NE(device, nullptr);
        auto* schematic = dynamic_cast<ZSchematicContainer*>(device->ZcreateDefaultChild());
        ASSERT_NE(schematic, nullptr);
        for (size_t slot = 0; slot < c.boards.size(); ++slot)
            ASSERT_TRUE(device->ZsetSlotCard((int) slot, c.boards[slot]));

        const auto devicePoints = [&](const juce::String& label)
        {
            juce::Array<ZIO*> found;
            for (auto* p : c.direction == ZIO::input ? device->ZgetInputPoints() : device->ZgetOutputPoints())
                if (p != nullptr && p->ZgetPointType() == c.pointKind && p->ZgetDirection() == c.direction
                    && (label.isEmpty() || p->ZgetUserLabel() == label))
                    found.add(p);
            return found;
        };
        // Every card module point carrying the label, as "slot card side index".
        const auto cardPoints = [&](const juce::String& label)
        {
            std::vector<std::pair<juce::String, ZIO*>> found;
            for (auto* card : schematic->ZgetCardModules())
                for (const bool outputs : { true, false })
                    for (int i = 0; i < (outputs ? card->ZgetNumOutputPoints() : card->ZgetNumInputPoints()); ++i)
                    {
                        auto* p = outputs ? card->ZgetOutputPoint(i) : card->ZgetInputPoint(i);
                        if (p != nullptr && (label.isEmpty() || p->ZgetUserLabel() == label))
                            found.emplace_back(juce::String(card->ZgetSlot()) + " "
                                                   + juce::String(card->ZgetDefinitionID())
                                                   + (outputs ? " out " : " in ") + juce::String(i),
                                               p);
                    }
            return found;
        };

        auto* point = devicePoints({})[c.ordinal];
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(device->ZcheckLinkTag(false, point, nullptr, "Lectern"));
        juce::StringArray shown;
        for (const auto& [place, p] : cardPoints("Lectern"))
            shown.add(place);
        EXPECT_EQ(shown.joinIntoString(", "), c.shown);

        // A label given on the card module's point comes back to the same device point.
        if (juce::String(c.shown).isEmpty())
            continue;
        ZIO* cardPoint = nullptr;
        for (const auto& [place, p] : cardPoints({}))
            if (place == c.shown)
                cardPoint = p;
        ASSERT_NE(cardPoint, nullptr);
        auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(cardPoint->ZgetParentConnectivity());
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->ZcheckLinkTag(false, cardPoint, nullptr, "Stage"));
        EXPECT_EQ(devicePoints("Stage"), juce::Array<ZIO*> { point });
    }
}

TEST_F(TolvenDSPFixture, everyInputCardModuleIsASignalSourceAndNoOtherCardIs)
{
    // The schematic labels a device input on a source card's output and a device output on the
    // input of any other card; the definition's flag decides which card is which.
    int cards = 0;
    for (int id = 65500; id <= 65535; ++id)
    {
        auto card = make<ZDSPPhysicalIOCardComponent>(id);
        if (card == nullptr)
            continue;
        ++cards;
        EXPECT_EQ(card->ZisSignalSource(), ZDSPPhysicalIOCardComponent::ZisInputCardDefinition(id) ? 1 : 0) << id;
    }
    EXPECT_GE(cards, 19);
}

//==============================================================================
TEST_F(TolvenDSPFixture, theChecksBeforeAPushReadTheProcessorsFirmwareAndItsSchedulerAndControllerRoles)
{
    ZPanelDeviceTest::TestFoundPanel<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy> processor(0x70071, "Rack-A");
    auto project = makeProject();
    auto* device = addNew<ZTolvenDSPDevice>(*project, tolvenTD1616);
    device->ZsetName("Stage");
    EXPECT_FALSE(device->ZgetMappedDeviceReport().mapped);
    EXPECT_FALSE(device->ZgetMasterReport().known);

    ASSERT_TRUE(device->ZmapToPhysicalDevice(processor.id));
    processor.proxy->ZsetOnlineFlag(true);
    auto report = device->ZgetMappedDeviceReport();
    EXPECT_TRUE(report.mapped);
    EXPECT_TRUE(report.online);
    EXPECT_TRUE(report.familyDevice);
    EXPECT_EQ(report.modeCode, 2);
    EXPECT_FALSE(report.locked);

    // Status word 2 bit 0x8: the firmware does not fit; the project refuses with the device's name.
    processor.identity->ZsetStatusWord2(0x8);
    EXPECT_EQ(device->ZgetMappedDeviceReport().modeCode, 0);
    int severity = 0;
    juce::String message;
    if (device->ZneedsConfigMap())
    {
        EXPECT_FALSE(project->ZcheckDevicesBeforePush(severity, message));
        EXPECT_EQ(severity, 2);
        EXPECT_EQ(message, "\n" + ZgetMessageText(12) + "Stage" + ZgetMessageText(228));
        EXPECT_EQ(message,
                  "\nDevice \"Stage\" has detected a firmware mismatch. Please upgrade firmware to the latest "
                  "version.");
    }
    processor.identity->ZsetStatusWord2(0x4); // outdated still loads
    EXPECT_EQ(device->ZgetMappedDeviceReport().modeCode, 1);

    // The roles and check texts the processor reports (items 697, 698, 175 and 176).
    processor.identity->ZsetScheduler(true);
    processor.identity->ZsetSchedulerHash("5c4d");
    processor.identity->ZsetController(false);
    processor.identity->ZsetControllerHash("77aa");
    const auto master = device->ZgetMasterReport();
    EXPECT_TRUE(master.known);
    EXPECT_TRUE(master.schedulerMaster);
    EXPECT_FALSE(master.controllerMaster);
    EXPECT_EQ(master.schedulerHash, "5c4d");
    EXPECT_EQ(master.controllerHash, "77aa");
    device->ZunmapPhysicalDevice();
}
