#include "app/ZUniqueName.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZModulePreset.h"

#include "../model/ZModelTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
// A model of the framework's hash map, written from its source: 101 slots at first, the slot of a
// key is the key modulo the slot count, a new key goes to the head of its slot's chain, and when
// the count passes slots * 3 / 2 the table doubles, moving the entries slot by slot from the last
// to the first, each chain from its head, each moved entry to the head of its new chain. Removal
// unlinks an entry and leaves the rest of its chain in order. The walk is slot by slot, each chain
// from its head.
//
// It reads the operations ("+key" and "-key", one a line) and the written XML, and prints "same"
// when the written element's children are in the predicted order.
const char* const walkModel = R"PY(
import sys, xml.etree.ElementTree as ET
ops, xml_file, child_tag = sys.argv[1], sys.argv[2], sys.argv[3]
slots = [[] for _ in range(101)]
count = 0
for line in open(ops).read().split():
    key = int(line[1:])
    chain = slots[key % len(slots)]
    if line[0] == '+':
        if key in chain:
            continue
        chain.insert(0, key)
        count += 1
        if count > (len(slots) * 3) // 2:
            bigger = [[] for _ in range(len(slots) * 2)]
            for old in reversed(slots):
                for moved in old:
                    bigger[moved % len(bigger)].insert(0, moved)
            slots = bigger
    elif key in chain:
        chain.remove(key)
        count -= 1
predicted = [key for chain in slots for key in chain]
root = ET.parse(xml_file).getroot()
written = [(int(e.get('MT')) << 24) | (int(e.get('C')) << 16) | (int(e.get('A')) << 8) | int(e.get('P'))
           for e in root.iter(child_tag)]
print('same' if written == predicted else 'differ: %d predicted, %d written, first %s' % (
    len(predicted), len(written), next(((i, p, w) for i, (p, w) in enumerate(zip(predicted, written)) if p != w), None)))
)PY";

juce::String checkWalk(const juce::StringArray& operations, const std::string& xml, const char* childTag)
{
    ZTempFolder folder;
    const auto ops = folder.ZgetChildFile("ops.txt"), written = folder.ZgetChildFile("written.xml"),
               script = folder.ZgetChildFile("model.py");
    ops.replaceWithText(operations.joinIntoString("\n"));
    written.replaceWithData(xml.data(), xml.size());
    script.replaceWithText(walkModel);

    juce::String output;
    const int exitCode = ZrunProcess({ "/usr/bin/python3", script.getFullPathName(), ops.getFullPathName(),
                                       written.getFullPathName(), childTag },
                                     output);
    return exitCode == 0 ? output.trim() : "python exit " + juce::String(exitCode) + ": " + output;
}
} // namespace

TEST(ZHashMapWalkTest, listsAndPresetsWriteInThePredictedOrder)
{
    // Sizes around the first growths (151 -> 202 slots, 303 -> 404) and a large set; a few keys
    // are removed again, some re-added, and duplicates are tried.
    juce::Random random(20261214);
    for (const int size : { 1, 151, 152, 304, 5000 })
    {
        auto list = make<ZDSP3rdPartyControlList>(230003);
        auto preset = make<ZModulePreset>(230000);
        list->ZsetLimit(1 << 20);
        ZUniqueName names;
        int count = 0;
        juce::StringArray operations;
        juce::Array<juce::uint32> added;
        for (int i = 0; i < size; ++i)
        {
            // Real address bytes and, now and then, small keys that crowd a few slots.
            const auto key = i % 7 == 0 ? (juce::uint32) random.nextInt(400) : (juce::uint32) random.nextInt();
            const bool fresh = ! list->ZhasConfig((juce::int32) key);
            list->ZsetConfig((juce::int32) key, "n" + juce::String(key), names, count);
            preset->ZsetValue((juce::int32) key, (int) i);
            operations.add("+" + juce::String(key));
            if (fresh)
                added.add(key);

            if (i % 11 == 5 && ! added.isEmpty())
            {
                const auto gone = added.removeAndReturn(random.nextInt(added.size()));
                EXPECT_TRUE(list->ZremoveConfigByAddress((juce::int32) gone, names, count));
                EXPECT_TRUE(preset->ZremoveValue((juce::int32) gone));
                operations.add("-" + juce::String(gone));
            }
        }
        ASSERT_EQ(list->ZgetNumConfigs(), added.size());
        ASSERT_EQ(preset->ZgetNumValues(), added.size());

        const auto listXml = written(*list), presetXml = written(*preset);
        EXPECT_EQ(checkWalk(operations, listXml, "DSP_3RD_PARTY"), "same") << size;
        EXPECT_EQ(checkWalk(operations, presetXml, "DSP_V"), "same") << size;

        // What was written loads back to the same walk, after growths and removals too.
        auto reloadedList = make<ZDSP3rdPartyControlList>(230003);
        auto reloadedPreset = make<ZModulePreset>(230000);
        ASSERT_TRUE(reloadedList->ZloadXML(*parse(listXml)));
        ASSERT_TRUE(reloadedPreset->ZloadXML(*parse(presetXml)));
        EXPECT_EQ(written(*reloadedList).substr(60), listXml.substr(60)) << size;
        EXPECT_EQ(written(*reloadedPreset), presetXml) << size;

        if (size == 304)
        {
            EXPECT_TRUE(xmllintComplaint(listXml).isEmpty()) << xmllintComplaint(listXml);
            EXPECT_TRUE(xmllintComplaint(presetXml).isEmpty()) << xmllintComplaint(presetXml);
        }
    }
}
