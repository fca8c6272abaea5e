#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

#include <optional>
#include <vector>

/** What the conversion blocks share: N inputs of one value kind, N outputs of another, input c
    converted into output c. An input is taken when its buffer holds a value of the input kind and
    was written, or the block is pending; it is reported when it differs from the channel's last
    input (a number that is not a number always differs), and the output is computed and written
    every time, changed or not. Settings are block level; the subclasses hold them and convert.
    The running state is guarded by the block lock, so updates may arrive from another thread. */
class ZCTLConversionComponent : public ZCTLCompilableComponent
{
public:
    /** The value kinds of the inputs and of the outputs, as the parameters' VT (1, 2, 4). */
    ZCTLConversionComponent(int inputKind, int outputKind);
    ~ZCTLConversionComponent() override;

    /** Per channel the two report paths and the last input (see zgetStartingInput); then the
        subclass's settings (zreadSettings); then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or below the channel count. 0: the channel's last input ("1" true, a decimal
        number, hexadecimal bytes); 1: accepted, changes nothing (every step recomputes the
        output); others: the subclass's settings. Anything taken sets the pending flag. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 outputParameter = 1;

protected:
    /** What a conversion does with a channel. */
    enum class Outcome
    {
        write, /**< the output is written with the converted value */
        skip, /**< nothing is written for this channel */
        stop /**< nothing is written, and the later channels wait for the next step */
    };

    /** Converts one taken input (a value of the input kind) into `output`. Called under the lock. */
    virtual Outcome zconvert(const juce::var& input, juce::var& output) const = 0;

    /** Reads the settings from the stored values (under the lock, at initialise). */
    virtual void zreadSettings() = 0;

    /** Applies an update of a setting; false when the block has no such setting. */
    virtual bool zupdateSetting(juce::uint8 parameter, const juce::String& value) = 0;

    /** The last input a channel starts from: empty bytes for a byte input, else none, so that the
        first taken input is reported. */
    virtual std::optional<juce::var> zgetStartingInput(juce::uint8 channel) const;

    /** The report text of an input; the text of its kind unless a block reports it otherwise. */
    virtual juce::String zgetInputText(const juce::var& input) const;

    /** A block setting's stored value (channel 255). */
    juce::var zgetStoredSetting(juce::uint8 parameter) const;

    const int inputKind, outputKind;

private:
    struct Channel
    {
        std::optional<juce::var> last;
        juce::String inputPath, outputPath;
    };
    std::vector<Channel> channels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLConversionComponent)
};
