#pragma once

#include "definitions/ZDSPModuleDefinition.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

/** One Audio Weaver control of a sub-module, as the control list names it: the values the device
    addresses it by. Size holds the number of values the control carries in its low 8 bits. */
class ZAWControlDefinition
{
public:
    ZAWControlDefinition(const juce::String& controlName, std::uint32_t controlHandle, std::uint32_t controlMask,
                         std::uint32_t controlSize)
        : name(controlName), handle(controlHandle), mask(controlMask), size(controlSize)
    {
    }

    const juce::String& ZgetName() const noexcept { return name; }
    std::uint32_t ZgetHandle() const noexcept { return handle; }
    std::uint32_t ZgetMask() const noexcept { return mask; }
    std::uint32_t ZgetSize() const noexcept { return size; }

private:
    juce::String name;
    std::uint32_t handle = 0;
    std::uint32_t mask = 0;
    std::uint32_t size = 0;
};

/** One Audio Weaver module inside a super module: its name, the class id that finds its AW DSP
    module definition, the id the device knows it by, and its controls in list order. Names are
    unique within the sub-module; equal texts are duplicates, different texts never are. */
class ZAWSubModuleDefinition
{
public:
    ZAWSubModuleDefinition(const juce::String& moduleName, std::uint32_t moduleClassId, std::int32_t moduleId)
        : name(moduleName), classId(moduleClassId), id(moduleId)
    {
    }

    /** Takes the control. A control whose name the sub-module already holds is refused with a log
        line and destroyed; false then. */
    bool ZaddControl(std::unique_ptr<ZAWControlDefinition> control);

    const juce::String& ZgetName() const noexcept { return name; }
    std::uint32_t ZgetClassID() const noexcept { return classId; }
    std::int32_t ZgetID() const noexcept { return id; }

    int ZgetNumControls() const noexcept { return int(controls.size()); }
    /** The control at that position of the list, or null outside it. */
    const ZAWControlDefinition* ZgetControl(int index) const noexcept;
    /** The control of that name, or null. */
    const ZAWControlDefinition* ZfindControl(const juce::String& controlName) const;

private:
    juce::String name;
    std::uint32_t classId = 0;
    std::int32_t id = 0;
    std::vector<std::unique_ptr<ZAWControlDefinition>> controls;
    std::map<juce::String, const ZAWControlDefinition*> controlsByName;

    JUCE_DECLARE_NON_COPYABLE(ZAWSubModuleDefinition)
};

/** A DSP module of the Kelbrandor platform built from several Audio Weaver modules. The module
    itself reads as any DSP module; its sub-modules and their controls come from the control-list
    file of its name in the AW schematic store of the application folder, read once while the
    definition loads. A missing or unreadable control list is logged and leaves the module without
    sub-modules; it never refuses the definition. Read-only after loading. */
class ZAWSuperModuleDefinition : public ZDSPModuleDefinition
{
public:
    /** The largest control-list file that is read: 4 MiB. */
    static constexpr juce::int64 maxControlListBytes = juce::int64(4) << 20;

    ZAWSuperModuleDefinition() = default;
    ~ZAWSuperModuleDefinition() override;

    /** The module reader's result; the control list is read whatever that result. */
    int ZloadXML(const juce::XmlElement* element) override;

    /** Reads the control list of the module's name. False, with a log line, when the name cannot
        be a file name, the file is missing, larger than maxControlListBytes or not JSON; a root
        other than an array reads as no sub-modules. */
    bool ZloadSuperModuleControlList();

    /** Takes the sub-module. One whose name the module already holds is refused with a log line and
        destroyed; false then. */
    bool ZaddSubModule(std::unique_ptr<ZAWSubModuleDefinition> subModule);

    int ZgetNumSubModules() const noexcept { return int(subModules.size()); }
    /** The sub-module at that position of the list, or null outside it. */
    const ZAWSubModuleDefinition* ZgetSubModule(int index) const noexcept;
    /** The sub-module of that name, or null. */
    const ZAWSubModuleDefinition* ZfindSubModule(const juce::String& subModuleName) const;

    /** The control-list file of a module name: in the AW schematic store of the application folder. */
    static juce::File ZgetControlListFile(const juce::String& moduleName);

    /** Reads a control list's text (quoted or plain JSON) into the module. False with its log line
        when the text is not JSON. */
    bool ZreadControlListText(const juce::String& fileText);

private:
    void readSubModule(const juce::var& entry);

    std::vector<std::unique_ptr<ZAWSubModuleDefinition>> subModules;
    std::map<juce::String, const ZAWSubModuleDefinition*> subModulesByName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAWSuperModuleDefinition)
};
