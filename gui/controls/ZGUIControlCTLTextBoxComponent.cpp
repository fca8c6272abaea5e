#include "gui/controls/ZGUIControlCTLTextBoxComponent.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "gui/controls/detail/ZValueLabel.h"
#include "panels/ZControlCTLTextBoxComponent.h"
#include "text/ZTextLookup.h"

#include <limits>

namespace
{
namespace Messages
{
constexpr int hexNotASCII = 392;
constexpr int percentageRange = 393;
constexpr int invalidAddress = 394;
constexpr int textTooLong = 492;
} // namespace Messages

using Model = ZControlCTLTextBoxComponent;

constexpr int startsInASCII = 2;

/** All the text's UTF-8 bytes in hexadecimal: a text of non-ASCII characters is shown whole, so
    the bytes read back from the shown form are the text's again. */
juce::String hexOfText(const juce::String& text)
{
    return ZgetHexTextOfBytes(text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
}

juce::MemoryBlock bytesOfText(const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** The framework's reading of a hexadecimal text: digit pairs, other characters skipped, a single
    digit left at the end dropped. */
juce::MemoryBlock bytesOfHexText(const juce::String& text)
{
    juce::MemoryBlock block;
    block.loadFromHexString(text);
    return block;
}

juce::String textOfBlock(const juce::MemoryBlock& block)
{
    return ZtextFromUTF8Bytes(block.getData(), (int) block.getSize());
}
} // namespace

ZGUIControlCTLTextBoxComponent::ZGUIControlCTLTextBoxComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    zsetMinimumSize(minimumTextBoxWidth, minimumTextBoxHeight);
}

ZGUIControlCTLTextBoxComponent::~ZGUIControlCTLTextBoxComponent()
{
    valueLabel.removeListener(this);
    valueLabel.ZremoveClickableLabelListener(this);
    displaySwitch.removeListener(this);
}

ZControlCTLTextBoxComponent* ZGUIControlCTLTextBoxComponent::textBoxModel() const
{
    return dynamic_cast<ZControlCTLTextBoxComponent*>(ZgetDataModel());
}

bool ZGUIControlCTLTextBoxComponent::textInHex(const ZControlCTLTextBoxComponent& model) const noexcept
{
    const int mode = model.ZgetConversionMode();
    return hexDisplay && mode != Model::hexForBlocksOnly && mode != Model::neverHex;
}

//==============================================================================
void ZGUIControlCTLTextBoxComponent::ZobjectInitialize()
{
    hexDisplay = true;
    ZGUIControlComponent::ZobjectInitialize();
}

void ZGUIControlCTLTextBoxComponent::ZattachGUI()
{
    ZValueLabel::Zprepare(valueLabel, *this);
    valueLabel.addListener(this);
    valueLabel.ZaddClickableLabelListener(this);
    addAndMakeVisible(valueLabel);

    if (const auto* model = textBoxModel())
    {
        const int mode = model->ZgetConversionMode();
        hexDisplay = ! (mode == startsInASCII || mode == Model::neverHex);
    }
    captionSwitch();
    displaySwitch.addListener(this);
    addAndMakeVisible(displaySwitch);
    ZGUIControlComponent::ZattachGUI();
    ZrebuildControl();
}

void ZGUIControlCTLTextBoxComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    ZValueLabel::Zprepare(valueLabel, *this);
    refreshLabel();
    captionSwitch();
    if (const auto* model = textBoxModel())
    {
        const int mode = model->ZgetConversionMode();
        displaySwitch.setVisible(mode != Model::hexForBlocksOnly && mode != Model::neverHex);
    }
    repaint();
}

void ZGUIControlCTLTextBoxComponent::ZcontrolValueChanged(ZControlBaseComponent&)
{
    refreshLabel();
}

void ZGUIControlCTLTextBoxComponent::captionSwitch()
{
    displaySwitch.setButtonText(hexDisplay ? "Hex" : "ASCII");
}

//==============================================================================
void ZGUIControlCTLTextBoxComponent::refreshLabel()
{
    auto* model = textBoxModel();
    if (model == nullptr)
        return;

    const auto& value = model->ZgetCurrentValue();
    juce::String shown;
    switch (model->ZgetValueType())
    {
        case Model::textValue:
            shown = textInHex(*model) ? hexOfText(value.toString()) : value.toString();
            break;
        case Model::integerValue:
            shown = juce::String((juce::int64) value);
            break;
        case Model::realValue:
        case Model::percentageValue:
            shown = ZrealToSixDigitText((double) value);
            break;
        case Model::byteBlockValue:
        {
            const auto* block = value.getBinaryData();
            if (block == nullptr)
                break;
            const int mode = model->ZgetConversionMode();
            if (mode == Model::hexForBlocksOnly)
            {
                shown = ZgetHexText(*block);
            }
            else if (mode == Model::neverHex)
            {
                hexDisplay = false;
                shown = ZgetPrintableText(*block);
            }
            else if (hexDisplay || ! ZisPrintableBlock(block))
            {
                // A block that ASCII cannot show turns the display to hexadecimal.
                hexDisplay = true;
                shown = ZgetHexText(*block);
            }
            else
            {
                shown = textOfBlock(*block);
            }
            captionSwitch();
            break;
        }
        case Model::ipAddressValue:
            shown = value.toString();
            break;
        default:
            // An unknown value type leaves the label as it is.
            return;
    }
    valueLabel.setText(shown, juce::dontSendNotification);
}

bool ZGUIControlCTLTextBoxComponent::lengthAccepted(const ZControlCTLTextBoxComponent& model,
                                                    const juce::String& text) const
{
    const int most = model.ZgetMaximumLength();
    if (most < 1 || text.length() <= most)
        return true;
    ZwarnOkCancel(ZgetMessageText(Messages::textTooLong) + juce::String(most) + " Characters");
    return false;
}

void ZGUIControlCTLTextBoxComponent::takeTypedText(ZControlCTLTextBoxComponent& model, const juce::String& text)
{
    switch (model.ZgetValueType())
    {
        case Model::textValue:
            if (textInHex(model))
                model.ZupdateNetworkDSPValueString(textOfBlock(bytesOfHexText(text)));
            else if (lengthAccepted(model, text))
                model.ZupdateNetworkDSPValueString(text);
            return;
        case Model::integerValue:
            model.ZupdateNetworkDSPValue((int) ZreadInteger(text, "ZGUIControlCTLTextBoxComponent integer",
                                                            std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
            return;
        case Model::realValue:
            model.ZupdateNetworkDSPValueDouble(ZreadReal(text, "ZGUIControlCTLTextBoxComponent real"));
            return;
        case Model::percentageValue:
        {
            const double percentage = ZreadReal(text, "ZGUIControlCTLTextBoxComponent percentage");
            if (percentage < 0.0 || percentage > 100.0)
            {
                ZwarnOkCancel(ZgetMessageText(Messages::percentageRange));
                return;
            }
            // One decimal, cut toward zero: 55.57 is sent as 55.5.
            model.ZupdateNetworkDSPValueDouble((int) (percentage * 10.0) / 10.0);
            return;
        }
        case Model::byteBlockValue:
            if (model.ZgetConversionMode() == Model::hexForBlocksOnly || hexDisplay)
                model.ZupdateNetworkDSPValueData(bytesOfHexText(text));
            else if (lengthAccepted(model, text))
                model.ZupdateNetworkDSPValueData(bytesOfText(text));
            return;
        case Model::ipAddressValue:
        {
            std::uint8_t address[4] {};
            if (ZparseIPText(text, address))
                model.ZupdateNetworkDSPValueString(text);
            else
                ZwarnOkCancel(ZgetMessageText(Messages::invalidAddress));
            return;
        }
        default:
            return;
    }
}

void ZGUIControlCTLTextBoxComponent::labelTextChanged(juce::Label* label)
{
    auto* model = textBoxModel();
    if (label != &valueLabel || model == nullptr)
        return;
    takeTypedText(*model, valueLabel.getText());
    // Accepted or not, the label shows what the model holds.
    refreshLabel();
}

void ZGUIControlCTLTextBoxComponent::buttonClicked(juce::Button* button)
{
    auto* model = textBoxModel();
    if (button != &displaySwitch || model == nullptr)
        return;

    if (hexDisplay)
    {
        // Back to ASCII only when every byte can be shown as a character.
        const auto& value = model->ZgetCurrentValue();
        bool printable = true;
        if (model->ZgetValueType() == Model::byteBlockValue)
        {
            printable = ZisPrintableBlock(value.getBinaryData());
        }
        else if (model->ZgetValueType() == Model::textValue)
        {
            const auto bytes = bytesOfText(value.toString());
            printable = ZisPrintableBlock(&bytes);
        }
        if (! printable)
        {
            ZwarnOkCancel(ZgetMessageText(Messages::hexNotASCII));
            return;
        }
    }
    hexDisplay = ! hexDisplay;
    captionSwitch();
    refreshLabel();
}

//==============================================================================
void ZGUIControlCTLTextBoxComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIControlComponent::paint(g);
}

void ZGUIControlCTLTextBoxComponent::resized()
{
    ZGUIControlComponent::resized();
    const auto* model = textBoxModel();
    if (model != nullptr && model->ZgetConversionMode() == Model::hexForBlocksOnly)
    {
        valueLabel.setBounds(getLocalBounds());
        return;
    }
    // The switch's column stays free also where the switch is hidden, so every text box of a
    // panel centres its text alike.
    valueLabel.setBounds(0, 0, getWidth() - switchWidth, getHeight());
    displaySwitch.setBounds(getWidth() - switchWidth, 1, switchWidth - 1, getHeight() - 2);
}

void ZGUIControlCTLTextBoxComponent::editorShown(juce::Label*, juce::TextEditor& editor)
{
    ZValueLabel::ZstyleEditor(editor, *this);
}

void ZGUIControlCTLTextBoxComponent::ZclickableLabelMouseDown(const juce::MouseEvent& event)
{
    ZValueLabel::ZpassCtrlPress(*this, event);
}

void ZGUIControlCTLTextBoxComponent::ZclickableLabelMouseUp(const juce::MouseEvent& event)
{
    ZValueLabel::ZpassCtrlRelease(*this, event);
}
