#pragma once

#include "ZTestSupport.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "model/ZLuaDriverContainer.h"

#include "../gui/ZWindowTestSupport.h"
#include "../model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace ZEditorTest
{
/** A Lua driver document with fresh driver-name tables, and one of its editors shown in a desktop
    window drawn with the program's own look-and-feel (made before the editor, gone after it). */
template <typename Editor>
class LuaDriverEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = ZModelTest::make<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId);
        ASSERT_NE(document, nullptr);
    }

    void TearDown() override
    {
        editor.reset();
        window.reset();
        looks.reset();
    }

    /** False when no window can be shown. */
    bool showIn(juce::Rectangle<int> windowBounds)
    {
        if (! ZWindowTest::windowUnavailableReason().empty())
            return false;
        looks = std::make_unique<ZApplicationLookAndFeels>();
        looks->Zinstall();
        window.emplace(windowBounds);
        editor = std::make_unique<Editor>(document.get());
        window->place(*editor);
        return true;
    }

    const ZLuaDeviceDriverDefinitionLibrary names;
    std::unique_ptr<ZLuaDriverContainer> document;
    std::unique_ptr<ZApplicationLookAndFeels> looks;
    std::optional<ZWindowTest::Window> window;
    std::unique_ptr<Editor> editor;
};
} // namespace ZEditorTest
