#pragma once

#include "definitions/ZDragableDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The definition of a control-panel widget or drawing element kind: the name of its widget
    template and whether it may be used with Tolven devices only (the panel, scheduler and
    3rd-party control editors consult the flag before a drop or paste).

    Three independent libraries hold these definitions: the maker's widgets, the 3rd-party control
    widgets and the generic (Lua driver) control widgets. Read-only after loading.
*/
class ZControlDefinition : public ZDragableDefinition
{
public:
    ZControlDefinition() = default;

    /** The dragable reader, then TEMPLATE and TOLVEN_ONLY. */
    int ZloadXML(const juce::XmlElement* element) override;

    const juce::String& ZgetTemplateName() const noexcept { return templateName; }
    bool ZisTolvenOnly() const noexcept { return tolvenOnly; }

private:
    juce::String templateName;
    bool tolvenOnly = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlDefinition)
};

/** One library of widget kinds, filled from its embedded definition file. */
class ZControlDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZControlDefinition>
{
public:
    ZControlDefinitionLibrary() : ZSimpleDefinitionLibrary("ZControlDefinitionLibrary") {}
};
