#include "model/ZProjectScheduleContainer.h"

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "model/ZListContainerHelpers.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectXMLNames.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZSafeFileWriter.h"

ZProjectScheduleContainer::ZProjectScheduleContainer()
{
    zsetAcceptedChildTags(ZNameTables::projectScheduleChildTags);
}

ZProjectScheduleContainer::~ZProjectScheduleContainer() = default;

bool ZProjectScheduleContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                                    juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = editorPanelType;
    auto editor = ZBaseObject::ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(this) });
    if (editor == nullptr)
        return false;

    editors.add(std::move(editor));
    return true;
}

juce::String ZProjectScheduleContainer::ZgetElementTag() const
{
    return ZProjectXML::SCHEDULER;
}

bool ZProjectScheduleContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::SCHEDULER, stream)
        && ZNamedContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZProjectXML::SCHEDULER + ">", stream);
}

bool ZProjectScheduleContainer::ZwriteSchedulerConfig(juce::OutputStream& stream) const
{
    using namespace ZProjectXML::ConfigFile;

    if (! ZwriteText(juce::String(declaration) + "\n" + rootOpen + "\n" + scheduleListOpen + "\n", stream))
        return false;

    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* event = dynamic_cast<ZProjectScheduleComponent*>(child))
            if (! event->ZwriteScheduleEntry(stream))
                return false;

    return ZwriteText(juce::String(scheduleListClose) + "\n" + rootClose, stream);
}

bool ZProjectScheduleContainer::ZcompileScheduler(juce::String& filePath, int& errorCode, juce::String& errorText)
{
    filePath = {};
    const auto file = ZgetSchedulerCompileFile();

    if (file.isDirectory())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectScheduleContainer::ZcompileScheduler: Cannot create config files. Scheduler NOT saved!");
        return false;
    }

    ZSafeFileWriter writer(file);
    if (! writer.ZisOpen())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectScheduleContainer::ZcompileScheduler: Cannot create config files. Scheduler NOT saved!");
        return false;
    }

    if (! ZwriteSchedulerConfig(writer.ZgetStream()))
    {
        writer.Zabandon();
        errorCode = 2;
        errorText << "\nError generating config file.";
        return false;
    }

    if (! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectScheduleContainer::ZcompileScheduler: Cannot schedule config files. Data NOT saved!");
        return false;
    }

    filePath = file.getFullPathName();
    return true;
}

juce::File ZProjectScheduleContainer::ZgetSchedulerCompileFile()
{
    using namespace ZProjectXML::ConfigFile;
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + schedulerFilePrefix
                      + juce::String(ZgetProcessID()) + schedulerFileSuffix);
}

void ZProjectScheduleContainer::ZremoveSchedulerCompileFile()
{
    const auto file = ZgetSchedulerCompileFile();
    if (file.existsAsFile())
        file.deleteFile();
}

void ZProjectScheduleContainer::ZfillScheduleTable(juce::Array<ZProjectScheduleComponent*>& rows, bool byName) const
{
    const auto compare = byName ? &ZProjectScheduleComponent::ZcompareByName : &ZProjectScheduleComponent::ZcompareByDateTime;
    const int firstAdded = rows.size();
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* event = dynamic_cast<ZProjectScheduleComponent*>(child))
            rows.add(event);
    ZsortAddedRows(rows, firstAdded, compare);
}

bool ZProjectScheduleContainer::ZrenameSchedule(ZProjectScheduleComponent* event, const juce::String& newName,
                                                juce::String& message)
{
    return ZrenameListEntry(*this, event, newName, nameTakenMessageId, message);
}
