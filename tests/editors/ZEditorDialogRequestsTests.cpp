#include "ZEditorTestSupport.h"
#include "ZTestSupport.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/ZEditorDialogRequests.h"
#include "gui/ZModalDialogResultListener.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
class RecordingRequester final : public ZModalDialogResultListener
{
public:
    void ZmodalDialogResultCallback(int dialogId, int result) override
    {
        results.push_back({ dialogId, result });
        ZremoveModalDialogResultListener(this);
    }
    std::vector<std::pair<int, int>> results;
};
} // namespace

TEST(ZEditorDialogRequestsTest, theOptionCardDialogOpensForTheDeviceAndItsCloseReachesTheRequester)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZEditorTest::ScopedRecordingDialogRequests dialogs;
    auto device = ZModelTest::make<ZTolvenDSPDevice>(700700);
    ASSERT_NE(device, nullptr);
    RecordingRequester requester;

    ASSERT_TRUE(ZEditorDialogRequests::ZopenOptionCardConfig(*device, requester));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, "optionCardConfig");
    EXPECT_EQ(dialogs.requests[0].device, device.get());
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(&requester));
    auto* window = dialogs.ZgetOpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Device Option Configuration");

    ASSERT_TRUE(dialogs.ZcloseOpenWindow());
    ASSERT_EQ(requester.results.size(), 1u);
    EXPECT_EQ(requester.results[0].first, ZEditorDialogRequests::optionCardConfigDialogId);
}

TEST(ZEditorDialogRequestsTest, anEmptySlotOrAnImplementationWithoutTheOperationOpensNothing)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    auto device = ZModelTest::make<ZTolvenDSPDevice>(700700);
    ASSERT_NE(device, nullptr);
    RecordingRequester requester;
    auto saved = ZEditorDialogRequests::Zuninstall(ZEditorDialogRequests::optionCardConfig);

    EXPECT_FALSE(ZEditorDialogRequests::ZopenOptionCardConfig(*device, requester));
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(&requester));

    // The base class provides no dialog: logged, nothing shown.
    ZEditorDialogRequests::Zinstall(ZEditorDialogRequests::optionCardConfig, std::make_unique<ZEditorDialogRequests>());
    EXPECT_FALSE(ZEditorDialogRequests::ZopenOptionCardConfig(*device, requester));
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(&requester));

    ZEditorDialogRequests::Zinstall(ZEditorDialogRequests::optionCardConfig, std::move(saved));
    EXPECT_EQ(ZEditorDialogRequests::Zfind(static_cast<ZEditorDialogRequests::Dialog>(7)), nullptr);
}
