#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLCompilableComponent.h"

#include <vector>

/** The byte-string extractors: one byte-string input cut into N outputs, one per channel.

    The input is taken when valid and holding bytes; it counts as changed when its changed flag is
    set or its bytes differ from the last copy, and is then kept and reported. A changed input or a
    pending block rewrites every output in channel order, empty ones too. How a channel cuts is the
    subclass's; every cut is bounded by the input, whatever the settings say. */
class ZCTLByteExtractorComponent : public ZCTLCompilableComponent
{
public:
    ZCTLByteExtractorComponent();
    ~ZCTLByteExtractorComponent() override;

    /** The input path (9, 255, 0, 0), per channel k the output path (9, k, 0, 1) and the channel's
        settings from the stored values; then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** A channel setting (for channel 255 or a channel below the output count; stored only for a
        channel that has one); other parameters are ignored. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

protected:
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 outputParameter = 1;
    static constexpr juce::uint8 firstSetting = 2; // From Byte; Fixed/Variable
    static constexpr juce::uint8 secondSetting = 3; // To Byte; Data Width
    static constexpr juce::uint8 terminatorSetting = 4;

    /** The settings of a channel, as the subclass reads them; the subclass keeps one per channel. */
    struct Settings
    {
        juce::int32 first = 0, second = 0;
        juce::uint8 terminator = 0;
        bool variable = false;
    };

    /** The settings of channel `channel` from the block's stored values. */
    virtual Settings zreadSettings(juce::uint8 channel) const = 0;
    /** Applies one setting text; false for a parameter that is not a setting. */
    virtual bool zapplySetting(Settings& settings, juce::uint8 parameter, const juce::String& text) const = 0;
    /** Cuts every channel's output from the input, in channel order. */
    virtual void zcut(const juce::MemoryBlock& input, const std::vector<Settings>& settings,
                      std::vector<juce::MemoryBlock>& outputs) const = 0;

private:
    ZCTLByteString::ZLastInput input;
    std::vector<Settings> settings;
    std::vector<juce::MemoryBlock> outputs;
    juce::StringArray outputPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLByteExtractorComponent)
};

/** Binary Data Extractor (Fixed Length) (BEXTRA_C): channel k takes the input bytes from "From
    Byte" to "To Byte", both inclusive, shortened to the input; From after To, or a From before
    the first byte or beyond the last, gives an empty output. */
class ZCTLBEXTRA_CComponent : public ZCTLByteExtractorComponent
{
public:
    /** The cut of one channel. */
    static juce::MemoryBlock Zextract(const juce::MemoryBlock& input, juce::int32 from, juce::int32 to);

protected:
    Settings zreadSettings(juce::uint8 channel) const override;
    bool zapplySetting(Settings& settings, juce::uint8 parameter, const juce::String& text) const override;
    void zcut(const juce::MemoryBlock& input, const std::vector<Settings>& settings,
              std::vector<juce::MemoryBlock>& outputs) const override;
};

/** Binary Data Extractor (Variable Length) (BEXVAR_C): the channels cut the input one after
    another from a running position: a fixed width, or the bytes up to (not including) the
    channel's terminator, which the next channel then starts with. A length below 1 gives an empty
    output and leaves the position where it is. */
class ZCTLBEXVAR_CComponent : public ZCTLByteExtractorComponent
{
protected:
    Settings zreadSettings(juce::uint8 channel) const override;
    bool zapplySetting(Settings& settings, juce::uint8 parameter, const juce::String& text) const override;
    void zcut(const juce::MemoryBlock& input, const std::vector<Settings>& settings,
              std::vector<juce::MemoryBlock>& outputs) const override;
};
