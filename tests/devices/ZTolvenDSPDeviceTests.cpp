#include "ZTestSupport.h"
#include "devices/ZTolvenDSPDevice.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZTolvenControlDevice.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZProjectContainer.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace TolvenDSPTest
{
constexpr int tolvenTD1616 = 700700; // scheduler, controller, Dante option, network GPIO, preset trigger
constexpr int tolvenTD0808 = 701008; // fixed cards, scheduler, CAN
constexpr int tolvenZWPIO = 700852;
constexpr int tolvenPanelTC7 = 700165;

struct TolvenDSPFixture : public ::testing::Test
{
    TolvenDSPFixture() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~TolvenDSPFixture() override { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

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

    ZScriptedAlerts alerts;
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
