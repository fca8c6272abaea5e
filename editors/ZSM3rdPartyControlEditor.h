#pragma once

#include "editors/ZListEditor.h"
#include "editors/ZSM3rdPartyControlTable.h"

class ZGUIDragableComponent;
class ZProjectContainer;
class ZProjectThirdPartyControlContainer;

/** The editor of a site master's 3rd-party control list: one table of entries. Control widgets
    dragged out of a device's control panel become entries named module_parameter_channel, one per
    DSP parameter; a drop reports every widget it refuses in one box at the end. Message thread
    only.
*/
class ZSM3rdPartyControlEditor : public ZListEditor
{
public:
    static constexpr int entryDefinitionId = 78105;

    explicit ZSM3rdPartyControlEditor(ZBaseContainer* container = nullptr);
    ~ZSM3rdPartyControlEditor() override;

    /** Views dragged out of a display, while the editor is editable and interactive. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    ZSM3rdPartyControlTable& ZgetTable() const noexcept { return static_cast<ZSM3rdPartyControlTable&>(zgetTable()); }

private:
    bool zisListedContainer() const override;
    ZProjectThirdPartyControlContainer* displayedList() const;
    /** The refusals of one drop: the lines of the refused definitions, and the other messages. */
    struct Problems
    {
        juce::String unsupportedDefinitions;
        juce::StringArray messages;
    };
    /** One dragged view: an entry for its parameter, or a refusal added to the problems. */
    void addEntryFor(ZGUIDragableComponent& view, ZProjectThirdPartyControlContainer& list, ZProjectContainer& project,
                     Problems& problems);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSM3rdPartyControlEditor)
};
