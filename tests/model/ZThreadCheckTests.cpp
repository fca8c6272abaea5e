#include "ZModelTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "app/ZUniqueName.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZModulePreset.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace ZModelTest;

namespace
{
/** A document with a block and two linked modules, made on the message thread. */
struct Design
{
    Design()
    {
        defineTestModule(definitions);
        block = document->ZadoptChild(make<TestBlock>(ZensureTestClasses().block, document.get()));
        a = addModule(*document, "A");
        b = addModule(*document, "B");
        link = connect(*a, 0, *b, 0);
    }

    ScopedDefinitions definitions;
    std::unique_ptr<TestDocument> document = make<TestDocument>(ZensureTestClasses().document);
    TestBlock* block = nullptr;
    TestModule* a = nullptr;
    TestModule* b = nullptr;
    ZLink* link = nullptr;
};

/** The test failures a change reports, run on the given thread and intercepted so that this test
    itself passes. */
std::vector<std::string> failuresOf(const std::function<void()>& change, bool onAnotherThread)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        if (onAnotherThread)
            std::thread(change).join();
        else
            change();
    }

    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

bool mentions(const std::vector<std::string>& messages, const std::string& function)
{
    for (const auto& message : messages)
        if (message.ends_with("Model changed off the message thread in " + function))
            return true;
    return false;
}

struct Change
{
    const char* what;
    const char* checkedIn;
    std::function<void(Design&)> change;
};

const std::vector<Change>& changes()
{
    static const std::vector<Change> table {
        { "marking modified", "ZchangeModifiedFlag", [](Design& d) { d.block->ZmarkModified(true); } },
        { "adding a child", "ZaddChild",
          [](Design& d) { d.document->ZadoptChild(make<TestBlock>(ZensureTestClasses().block, d.document.get())); } },
        { "removing a child", "ZremoveChild", [](Design& d) { d.document->ZremoveChild(d.block); } },
        { "attaching a link", "ZaddOutputLink", [](Design& d) { connect(*d.a, 1, *d.b, 1); } },
        { "detaching a link", "ZremoveOutputLink", [](Design& d) { d.a->ZgetOutputPoint(0)->ZdeleteOutputLink(d.link); } },
        { "pushing an undo record", "pushEntry",
          [](Design& d) { d.document->ZpushUndoBuffer(ZUndoEntry::modify, d.block); } },
        { "undoing", "ZperformUndoAction", [](Design& d) { d.document->ZperformUndoAction(); } },
        { "writing the settings", "ZsaveSystemDevice", [](Design&) { ZSystemSettings::Zget().ZsaveSystemDevice(); } },
        { "setting a preset value", "ZsetValue", [](Design&) { ZModulePreset().ZsetValue(7, 1); } },
        { "exposing a parameter to 3rd-party control", "ZsetConfig",
          [](Design&) {
              ZUniqueName names;
              int count = 0;
              ZDSP3rdPartyControlList().ZsetConfig(7, "Seven", names, count);
          } },
    };
    return table;
}
} // namespace

TEST(ZThreadCheckTest, aModelChangeOffTheMessageThreadFailsTheTest)
{
    for (const auto& [what, checkedIn, change] : changes())
    {
        Design design;
        const auto failures = failuresOf([&] { change(design); }, true);
        EXPECT_TRUE(mentions(failures, checkedIn)) << what << ": " << ::testing::PrintToString(failures);
    }
}

TEST(ZThreadCheckTest, theSameChangesOnTheMessageThreadPass)
{
    for (const auto& [what, checkedIn, change] : changes())
    {
        Design design;
        EXPECT_TRUE(failuresOf([&] { change(design); }, false).empty()) << what;
    }
}
