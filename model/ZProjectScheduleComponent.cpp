#include "model/ZProjectScheduleComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZProjectVocabulary.h"
#include "model/ZProjectXMLNames.h"

#include <array>

namespace
{
constexpr std::array scheduleTypeTexts { "OneTime", "Daily", "Weekly", "Monthly", "Yearly" };

juce::int64 readMilliseconds(const juce::XmlElement& element, const ZXMLKey& key)
{
    // Text that is not a whole number reads as 0, like a missing attribute.
    const auto text = element.getStringAttribute(key).trim();
    if (text.isEmpty() || ! text.trimCharactersAtStart("-").containsOnly("0123456789"))
        return 0;
    return ZreadInteger(text, key.name);
}

juce::String dateText(const juce::Time& time)
{
    return juce::String::formatted("%04d-%02d-%02d", time.getYear(), time.getMonth() + 1, time.getDayOfMonth());
}

juce::String entryAttribute(const char* key, const juce::String& value)
{
    return juce::String(" ") + key + "=\"" + ZescapeXML(value) + "\"";
}
} // namespace

void ZProjectScheduleComponent::ZobjectInitialize()
{
    presetIdValue = 1000;
    scheduleType = oneTime;
    dateTime = juce::Time::currentTimeMillis();
    endDate = dateTime;
    ZNamedComponent::ZobjectInitialize();
}

void ZProjectScheduleComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZNamedComponent::ZobjectClone(target, deepCopy);

    auto* event = zcloneTargetAs<ZProjectScheduleComponent>(target, "ZProjectScheduleComponent");
    if (event == nullptr)
        return;

    event->presetIdValue = presetIdValue;
    event->dateTime = dateTime;
    event->scheduleType = scheduleType;
    event->endDate = endDate;
}

bool ZProjectScheduleComponent::ZloadXML(const juce::XmlElement& element)
{
    return ZNamedComponent::ZloadXML(element);
}

bool ZProjectScheduleComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ProjectScheduleComponent;

    if (! ZNamedComponent::ZloadXMLAttribute(element))
        return false;

    presetIdValue = (juce::uint16) ZreadIntAttribute(element, PRESET_ID, 200, 0, 65535);
    dateTime = readMilliseconds(element, DATETIME);
    scheduleType = ZreadIntAttribute(element, TYPE, oneTime);
    endDate = readMilliseconds(element, END_DATE);
    return true;
}

juce::String ZProjectScheduleComponent::ZgetElementTag() const
{
    return ZProjectXML::SCHEDULE_OBJECT;
}

bool ZProjectScheduleComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::SCHEDULE_OBJECT, stream)
        && ZNamedComponent::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZProjectXML::SCHEDULE_OBJECT + ">", stream);
}

bool ZProjectScheduleComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ProjectScheduleComponent;

    if (! ZNamedComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (presetIdValue == 200)
        return true;

    return ZwriteAttribute(stream, PRESET_ID, (int) presetIdValue) && ZwriteAttribute(stream, DATETIME, dateTime)
        && ZwriteAttribute(stream, END_DATE, endDate) && ZwriteAttribute(stream, TYPE, scheduleType);
}

void ZProjectScheduleComponent::ZsetDateTime(juce::int64 milliseconds)
{
    dateTime = milliseconds;
    ZmarkModified(true);
}

void ZProjectScheduleComponent::ZsetEndDate(juce::int64 milliseconds)
{
    endDate = milliseconds;
    ZmarkModified(true);
}

void ZProjectScheduleComponent::ZsetScheduleType(int type)
{
    if (scheduleType == oneTime && type != oneTime)
        endDate = dateTime + dayInMilliseconds;

    scheduleType = type;
    ZmarkModified(true);
}

juce::String ZProjectScheduleComponent::ZgetScheduleTypeText(int type)
{
    return type >= 0 && type < (int) scheduleTypeTexts.size() ? juce::String(scheduleTypeTexts[(size_t) type]) : juce::String();
}

juce::String ZProjectScheduleComponent::ZgetScheduleEntryText() const
{
    // Every part in the computer's local time zone: the device runs the schedule by its clock.
    const juce::Time start(dateTime);
    const juce::Time end(scheduleType == oneTime ? dateTime : endDate);

    juce::String line(ZProjectXML::ConfigFile::scheduleOpen);
    line << entryAttribute("TYPE", ZgetScheduleTypeText(scheduleType))
         << entryAttribute("PRESET", juce::String((int) presetIdValue))
         << entryAttribute("START_DATE", dateText(start))
         << entryAttribute("END_DATE", dateText(end))
         << entryAttribute("TIME", juce::String::formatted("%02d:%02d", start.getHours(), start.getMinutes()))
         << entryAttribute("MONTH", juce::String(start.getMonth() + 1))
         << entryAttribute("DAY", juce::String(start.getDayOfMonth()))
         << entryAttribute("DAY_OF_WEEK", juce::String(start.getDayOfWeek()))
         << ZProjectXML::ConfigFile::scheduleClose << "\n";
    return line;
}

bool ZProjectScheduleComponent::ZwriteScheduleEntry(juce::OutputStream& stream) const
{
    if (scheduleType < oneTime || scheduleType > yearly)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectScheduleComponent::ZwriteScheduleEntry: Invalid schedule type:"
                                        + juce::String(scheduleType));
        return false;
    }

    return ZwriteText(ZgetScheduleEntryText(), stream);
}

int ZProjectScheduleComponent::ZcompareByName(const ZProjectScheduleComponent& a, const ZProjectScheduleComponent& b)
{
    return a.ZgetName().compare(b.ZgetName());
}

int ZProjectScheduleComponent::ZcompareByDateTime(const ZProjectScheduleComponent& a, const ZProjectScheduleComponent& b)
{
    return a.dateTime < b.dateTime ? -1 : (a.dateTime > b.dateTime ? 1 : 0);
}
