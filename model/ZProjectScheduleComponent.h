#pragma once

#include "model/ZNamedComponent.h"

/** One scheduled recall of a project preset: once, daily, weekly, monthly or yearly from a start
    date and time of day until an end date. Compiles to one line of the scheduler file the device
    executes, in the computer's local time. Owned by a schedule container. Message thread only. */
class ZProjectScheduleComponent : public ZNamedComponent
{
public:
    static constexpr int definitionId = 78103;
    static constexpr juce::int64 dayInMilliseconds = 86400000;

    enum ScheduleType
    {
        oneTime = 0,
        daily = 1,
        weekly = 2,
        monthly = 3,
        yearly = 4
    };

    ZProjectScheduleComponent() = default;
    ~ZProjectScheduleComponent() override = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    void ZsetDateTime(juce::int64 milliseconds);
    void ZsetEndDate(juce::int64 milliseconds);
    /** Leaving "OneTime" first moves the end date to one day after the date-time. */
    void ZsetScheduleType(int type);
    void ZsetPresetID(juce::uint16 presetId) noexcept { presetIdValue = presetId; }

    juce::uint16 ZgetPresetID() const noexcept { return presetIdValue; }
    juce::int64 ZgetDateTime() const noexcept { return dateTime; }
    juce::int64 ZgetEndDate() const noexcept { return endDate; }
    int ZgetScheduleType() const noexcept { return scheduleType; }

    /** "OneTime" .. "Yearly"; empty for a type outside the table. */
    static juce::String ZgetScheduleTypeText(int type);

    /** The compiled line of the event, with its line break. */
    juce::String ZgetScheduleEntryText() const;
    bool ZwriteScheduleEntry(juce::OutputStream& stream) const;

    /** Orderings of schedule tables. */
    static int ZcompareByName(const ZProjectScheduleComponent& a, const ZProjectScheduleComponent& b);
    static int ZcompareByDateTime(const ZProjectScheduleComponent& a, const ZProjectScheduleComponent& b);

private:
    juce::uint16 presetIdValue = 1000;
    juce::int64 dateTime = 0;
    juce::int64 endDate = 0;
    int scheduleType = oneTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectScheduleComponent)
};
