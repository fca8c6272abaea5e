#pragma once

#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "proxies/ZDeviceProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ZDanteEditorTest
{
using SubscribingTestDevice = ZTestSubscribingDantePhysicalDevice;

/** A found Dante device: its proxy and its physical device. */
struct TestNode
{
    TestNode(juce::int64 id, const juce::String& name, int transmitChannels, int receiveChannels)
    {
        auto* identity = new ZDanteDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxy = std::make_unique<ZDeviceProxy>(identity);
        physical = std::make_unique<SubscribingTestDevice>(proxy.get());
        physical->danteName = name;
        physical->receiveCount = receiveChannels;
        physical->transmitCount = transmitChannels;
        for (int c = 0; c < transmitChannels; ++c)
            physical->transmitNames.add("T" + juce::String(c));
    }

    std::unique_ptr<ZDeviceProxy> proxy;
    std::unique_ptr<SubscribingTestDevice> physical;
};

/** A Dante connection document and the devices placed in it, shown through the program's own
    Dante device views. Editors of the document go before it. */
class TestDocument
{
public:
    TestDocument() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~TestDocument()
    {
        container.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** Places a device mapped to the node's physical device, or an unmapped one for null. */
    ZDanteConnectionDetailDevice* place(TestNode* node)
    {
        auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node != nullptr ? node->physical.get() : nullptr);
        detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
        detail->ZobjectInitialize();
        EXPECT_TRUE(detail->ZreConstructIOPointsFromDefinition());
        if (node != nullptr)
        {
            EXPECT_TRUE(
                detail->ZsetCustomMasterCardConfig(0, node->physical->receiveCount, node->physical->transmitCount));
        }
        return container->ZadoptChild(std::move(detail));
    }

    std::unique_ptr<ZDanteConnectionDetailContainer> container = std::make_unique<ZDanteConnectionDetailContainer>();
};
} // namespace ZDanteEditorTest
