#pragma once

#include "../../gui/ZGUISystemViewTestSupport.h"
#include "../../gui/ZWidgetTestSupport.h"
#include "../../gui/ZWindowTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderComponentListener.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageList.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "thirdparty/protocol/ZGenericMessageDescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

/** Helpers shared by the tests of the protocol builder's rows. */
namespace ZBuilderTest
{
/** Writes down every callback it hears, with its name, and may act from inside one. */
class RecordingBuilderListener : public ZGUIBuilderComponentListener
{
public:
    explicit RecordingBuilderListener(std::string nameToRecord = "listener") : name(std::move(nameToRecord)) {}

    void ZbuilderComponentSizeChanged() override { note("size"); }
    void ZbuilderParameterKeyNameChanged() override { note("name"); }
    void ZbuilderParameterKeyDefaultChanged() override { note("default"); }
    void ZbuilderCheckSumFieldChanged() override { note("checksum"); }

    std::vector<std::string> heard;
    std::vector<std::string>* shared = nullptr; ///< a journal several listeners write into, in call order
    std::function<void()> duringCall;

private:
    void note(const std::string& what)
    {
        heard.push_back(what);
        if (shared != nullptr)
            shared->push_back(name + " " + what);
        if (duringCall)
            duringCall();
    }

    std::string name;
};

/** The detail screen's messages as the polling rows read them: one description per entry. */
class FakeBuilderMessageList : public ZGUIBuilderMessageList
{
public:
    /** Adds a message of the id that the program sends (direction 0) or receives (1). */
    void add(int id, int direction)
    {
        auto message = std::make_unique<ZGenericMessageDescription>();
        message->ZsetID(id);
        message->ZsetDirection(direction);
        ids.push_back(id);
        messages.push_back(std::move(message));
    }

    int ZgetNumBuilderMessages() const override { return (int) ids.size(); }
    int ZgetBuilderMessageID(int position) const override { return ids[(size_t) position]; }
    const ZGenericMessageDescription* ZgetBuilderMessageDescription(int position) const override
    {
        return messages[(size_t) position].get();
    }

    std::vector<int> ids;
    std::vector<std::unique_ptr<ZGenericMessageDescription>> messages;
};

/** The item texts and ids of a box, separators left out. */
inline std::vector<std::pair<std::string, int>> itemsOf(const juce::ComboBox& box)
{
    std::vector<std::pair<std::string, int>> items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.emplace_back(box.getItemText(i).toStdString(), box.getItemId(i));
    return items;
}

/** Picks the item as a user's choice arrives: the box reports it through a posted message. */
inline void choose(juce::ComboBox& box, int itemID)
{
    box.setSelectedId(itemID, juce::sendNotificationAsync);
    ZWidgetTest::settle();
}

/** Replaces the field's text as a user would: select all, then type, then the key. */
inline void retype(juce::TextEditor& field, const juce::String& text, int key = juce::KeyPress::returnKey)
{
    field.selectAll();
    if (text.isEmpty())
        field.insertTextAtCaret({});
    ZWidgetTest::typeInto(field, text);
    ZWidgetTest::press(field, key);
}

/** The fixture of the row tests: a real desktop window that takes the rows, and boxes answered. */
class BuilderWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        // As the program draws: with its own look-and-feel, made before the rows and gone after.
        looks = std::make_unique<ZApplicationLookAndFeels>();
        looks->Zinstall();
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 10, 10, 900, 400 });
    }

    void TearDown() override
    {
        window.reset();
        ZWidgetTest::settle();
        looks.reset();
    }

    /** Puts the row into the window where it placed itself. */
    void show(juce::Component& row)
    {
        window->addAndMakeVisible(row);
        ZWidgetTest::settle();
    }

    /** The texts of the boxes shown so far. */
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> texts;
        for (const auto& box : alerts.shown)
            texts.push_back(box.text.toStdString());
        return texts;
    }

    std::unique_ptr<ZApplicationLookAndFeels> looks;
    std::unique_ptr<ZWindowTest::Window> window;
    ZScriptedAlerts alerts;
};
} // namespace ZBuilderTest
