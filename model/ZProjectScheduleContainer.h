#pragma once

#include "model/ZNamedContainer.h"

class ZProjectScheduleComponent;

/** The scheduled events of a project or of a site-master device, and their compile into the
    scheduler file that a push sends to a device as "systemScheduler.conf". Owns its events.
    Message thread only. */
class ZProjectScheduleContainer : public ZNamedContainer
{
public:
    static constexpr int definitionId = 130017;
    static constexpr int editorDefinitionId = 220015;
    static constexpr int editorPanelType = 3;
    static constexpr int nameTakenMessageId = 279;

    ZProjectScheduleContainer();
    ~ZProjectScheduleContainer() override;

    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;

    /** Writes the whole file ZgetSchedulerCompileFile (through a temporary file); gives its full
        path. On a failed entry the error code becomes 2 and a sentence is appended to the error
        text. */
    bool ZcompileScheduler(juce::String& filePath, int& errorCode, juce::String& errorText);

    /** The file the compile writes and a device push reads back: in the application data folder,
        named for this process ("systemScheduler_<process id>.conf"), so two instances sharing the
        folder never send each other's. Removed at shutdown (ZremoveSchedulerCompileFile). */
    static juce::File ZgetSchedulerCompileFile();
    static void ZremoveSchedulerCompileFile();

    /** The file text: declaration, list and one line per event. False when an entry fails. */
    bool ZwriteSchedulerConfig(juce::OutputStream& stream) const;

    /** Appends every event to the rows in sorted place: by name (case-sensitive, code point by
        code point) or by start; an event equal to one already placed goes after it. */
    void ZfillScheduleTable(juce::Array<ZProjectScheduleComponent*>& rows, bool byName) const;

    /** Renames one of the events. False with the message to show when the event is not a child
        (message 273), the name is empty (274) or another event holds it (279); true, changing
        nothing, for its own name. */
    bool ZrenameSchedule(ZProjectScheduleComponent* event, const juce::String& newName, juce::String& message);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectScheduleContainer)
};
