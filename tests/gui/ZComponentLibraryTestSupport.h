#pragma once

#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZComponentSelectionDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ZComponentLibraryTest
{
/** One definition of a small catalogue: the library kind number and the DEFINITION attributes. */
struct Definition
{
    int library;
    const char* attributes;
};

/** Definition libraries of the test's own, filled from a few DEFINITION elements. */
class Catalogue
{
public:
    Catalogue() = default;
    explicit Catalogue(const std::vector<Definition>& definitions)
    {
        for (const auto& d : definitions)
            add(d.library, d.attributes);
    }

    void add(int library, const juce::String& attributes)
    {
        const auto element = juce::parseXML("<DEFINITION " + attributes + "/>");
        ASSERT_NE(element, nullptr) << attributes;
        auto* target = manager.ZgetLibraryOfKind(library);
        ASSERT_NE(target, nullptr) << library;
        EXPECT_TRUE(target->zloadComponentDefinition(*element)) << attributes;
    }

    /** A Lua driver definition (ZgetLuaDriverLibrary). */
    void addDriver(const juce::String& attributes)
    {
        const auto element = juce::parseXML("<DEFINITION " + attributes + "/>");
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(manager.ZgetLuaDriverLibrary().zloadComponentDefinition(*element)) << attributes;
    }

    ZDefinitionLibraryManager manager;
};

/** The tree below the item, one line per item: two spaces per depth, then the text; branches
    add their level in brackets, entries that cannot be dragged add " (no drag)". */
inline void describe(juce::TreeViewItem& item, int depth, std::vector<std::string>& lines)
{
    for (int i = 0; i < item.getNumSubItems(); ++i)
    {
        auto* child = item.getSubItem(i);
        std::string line(size_t(depth * 2), ' ');
        if (auto* branch = dynamic_cast<ZTreeBranchItem*>(child))
        {
            line += branch->ZgetItemText().toStdString() + " [" + std::to_string(branch->ZgetLevel()) + "]";
            lines.push_back(line);
            describe(*child, depth + 1, lines);
        }
        else if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(child))
        {
            line += leaf->ZgetItemText().toStdString() + (leaf->ZisEnabled() ? "" : " (no drag)");
            lines.push_back(line);
        }
    }
}

inline std::vector<std::string> describe(juce::TreeViewItem& root)
{
    std::vector<std::string> lines;
    describe(root, 0, lines);
    return lines;
}

/** The first entry below the item, depth first, that matches; null when none does. */
inline ZLibraryEntryItem* findEntry(juce::TreeViewItem& item, const std::function<bool(ZLibraryEntryItem&)>& matches)
{
    for (int i = 0; i < item.getNumSubItems(); ++i)
    {
        auto* child = item.getSubItem(i);
        if (auto* entry = dynamic_cast<ZLibraryEntryItem*>(child))
        {
            if (matches(*entry))
                return entry;
        }
        else if (auto* found = findEntry(*child, matches))
            return found;
    }
    return nullptr;
}

/** The texts of the open branches below the root, as state keys. */
inline juce::String openState(const ZTreeBranchItem& root)
{
    juce::String state;
    ZComponentSelectionDisplay::ZsaveBranchState(root, state);
    return state;
}

/** Fresh settings for the test, and the ones before it back afterwards: region, super user and
    the tree states the library reads and writes. */
class ScopedLibrarySettings
{
public:
    ScopedLibrarySettings()
    {
        juce::MemoryOutputStream written;
        ZSystemSettings::Zget().ZwriteSettings(written);
        saved = "<SYSTEM_SETTINGS" + written.toString() + "/>";
        auto& settings = ZSystemSettings::Zget();
        settings.ZsetRegion(0);
        for (int tree = 0; tree < ZSystemSettings::numTrees; ++tree)
            settings.ZsetTreeState(tree, {});
    }

    ~ScopedLibrarySettings()
    {
        if (auto element = juce::parseXML(saved))
            ZSystemSettings::Zget().ZreadSettings(*element);
    }

private:
    juce::String saved;
};
} // namespace ZComponentLibraryTest
