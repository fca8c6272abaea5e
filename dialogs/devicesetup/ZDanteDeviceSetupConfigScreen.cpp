#include "dialogs/devicesetup/ZDanteDeviceSetupConfigScreen.h"

#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;

constexpr int latencyTextIds[ZDanteDeviceSetupConfigScreen::numLatencies] = { 366, 367, 368, 369, 370, 371 };
} // namespace

ZDanteDeviceSetupConfigScreen::ZDanteDeviceSetupConfigScreen()
{
    rateBox.addListener(this);
    encodingBox.addListener(this);
    preferredMasterToggle.setButtonText(ZgetUIText(361));
    for (int k = 0; k < numLatencies; ++k)
    {
        auto& toggle = latencyToggles[(size_t) k];
        toggle.setButtonText(ZgetUIText(latencyTextIds[k]));
        toggle.setRadioGroupId(latencyRadioGroup);
    }
    preferredMasterToggle.setColour(juce::ToggleButton::textColourId,
                                    juce::Colour(ZGUIColours::DeviceSetup::labelText));
    for (auto& toggle : latencyToggles)
        toggle.setColour(juce::ToggleButton::textColourId, juce::Colour(ZGUIColours::DeviceSetup::labelText));
}

ZDanteDeviceSetupConfigScreen::~ZDanteDeviceSetupConfigScreen()
{
    ZDanteDeviceSetupConfigScreen::ZdetachDevice();
    rateBox.removeListener(this);
    encodingBox.removeListener(this);
    for (auto& toggle : latencyToggles)
        toggle.removeListener(this);
}

//==============================================================================
juce::String ZDanteDeviceSetupConfigScreen::ZencodingText(juce::int64 encoding)
{
    return encoding == raw32Encoding ? juce::String("RAW 32") : "PCM" + juce::String(encoding);
}

int ZDanteDeviceSetupConfigScreen::ZlatencyIndexFor(juce::int64 latencyMicroseconds)
{
    for (int k = 0; k < numLatencies - 1; ++k)
        if (latencyMicroseconds <= latencyValues[(size_t) k])
            return k;
    return numLatencies - 1;
}

//==============================================================================
void ZDanteDeviceSetupConfigScreen::ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone)
{
    ZASSERT_MESSAGE_THREAD();
    ZDanteDeviceSetupScreen::ZsetDanteDevice(detail, standalone);
    if (ZgetDanteDevice() == nullptr)
        return;

    auto* device = zgetPhysicalDevice();
    sectionShown.fill(true);
    interfaceCount = device != nullptr ? device->ZgetDanteNumInterface() : 0;

    int y = firstSectionTop;
    sectionTop[configurationSection] = y;
    y += configurationStep;
    sectionTop[clockSection] = y;
    y += clockStep;
    sectionTop[latencySection] = y;
    y += latencyStep;

    samplingRates = device != nullptr ? device->ZgetDanteAvailableSamplingRates() : juce::Array<juce::int64>();
    encodings = device != nullptr ? device->ZgetDanteAvailableEncodings() : juce::Array<juce::int64>();
    fillBox(rateBox, samplingRates, device != nullptr ? device->ZgetDanteSamplingRate() : 0, 106, false);
    fillBox(encodingBox, encodings, device != nullptr ? device->ZgetDanteEncoding() : 0, 107, true);
    for (auto* control : std::initializer_list<juce::Component*> { &rateBox, &encodingBox, &preferredMasterToggle })
        addAndMakeVisible(control);
    for (auto& toggle : latencyToggles)
        addAndMakeVisible(toggle);
    preferredMasterToggle.addListener(this);
    if (! listeningToLatencies)
    {
        for (auto& toggle : latencyToggles)
            toggle.addListener(this);
        listeningToLatencies = true;
    }
    refreshClockAndLatency();

    setBounds(getX(), getY(), getWidth(), y);
    resized();
    repaint();
    ZgetDanteDevice()->ZaddDanteDetailListener(this);
}

void ZDanteDeviceSetupConfigScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (sectionShown[clockSection])
        preferredMasterToggle.removeListener(this);
    ZDanteDeviceSetupScreen::ZdetachDevice();
    sectionShown.fill(false);
}

void ZDanteDeviceSetupConfigScreen::zremoveDanteListener(ZDanteConnectionDetailDevice& object)
{
    object.ZremoveDanteDetailListener(this);
}

void ZDanteDeviceSetupConfigScreen::fillBox(juce::ComboBox& box, const juce::Array<juce::int64>& values,
                                            juce::int64 current, int emptyMessageId, bool encodingValues)
{
    const auto textOf = [encodingValues](juce::int64 value)
    { return encodingValues ? ZencodingText(value) : juce::String(value); };
    box.clear(juce::dontSendNotification);
    if (values.isEmpty())
    {
        box.addItem(current == 0 ? ZgetMessageText(emptyMessageId) : textOf(current), fixedItemId);
        box.setSelectedId(fixedItemId, juce::dontSendNotification);
        return;
    }
    for (int k = 0; k < values.size(); ++k)
        box.addItem(textOf(values[k]), k + 1);
    const int selected = values.indexOf(current);
    if (selected >= 0)
        box.setSelectedId(selected + 1, juce::dontSendNotification);
}

//==============================================================================
void ZDanteDeviceSetupConfigScreen::ZdanteDetailChangedHandler()
{
    refreshClockAndLatency();
    repaint();
}

void ZDanteDeviceSetupConfigScreen::refreshClockAndLatency()
{
    auto* device = zgetPhysicalDevice();
    preferredMasterToggle.setToggleState(device != nullptr && device->ZgetDantePreferredMaster(),
                                         juce::dontSendNotification);

    // Without notification nothing reaches buttonClicked, so nothing is sent back to the device;
    // the radio group switches the other toggles off.
    const auto latency = device != nullptr ? device->ZgetDanteUnicastLatency() : 0;
    latencyToggles[(size_t) ZlatencyIndexFor(latency)].setToggleState(true, juce::dontSendNotification);

    auto minimum = device != nullptr ? device->ZgetDanteUnicastLatencyMin() : 0;
    if (minimum == 0)
        minimum = defaultMinimumLatency;
    for (int k = 0; k < numLatencies; ++k)
        latencyToggles[(size_t) k].setEnabled(latencyValues[(size_t) k] >= minimum);
}

bool ZDanteDeviceSetupConfigScreen::ZisClockLeader() const
{
    auto* device = zgetPhysicalDevice();
    if (device == nullptr)
        return false;
    for (int i = 0; i < interfaceCount; ++i)
        if (device->ZgetDanteDeviceClockState(i) == leaderPortState)
            return true;
    return false;
}

juce::String ZDanteDeviceSetupConfigScreen::ZgetClockText() const
{
    if (ZisClockLeader())
        return "SYNC";
    auto* device = zgetPhysicalDevice();
    return device != nullptr ? device->ZgetDanteClockStateName() : juce::String();
}

juce::String ZDanteDeviceSetupConfigScreen::ZgetPortText() const
{
    auto* device = zgetPhysicalDevice();
    if (device == nullptr || interfaceCount < 1)
        return {};
    auto text = "Primary: " + device->ZgetDanteDeviceClockStateName(0);
    if (interfaceCount >= 2)
        text << "    Secondary: " << device->ZgetDanteDeviceClockStateName(1);
    return text;
}

juce::Colour ZDanteDeviceSetupConfigScreen::ZgetIndicatorColour() const
{
    auto* device = zgetPhysicalDevice();
    const bool locked = ZisClockLeader() || (device != nullptr && device->ZgetDanteClockState() == syncClockState);
    return juce::Colour(locked ? 0xFF00FF00 : 0xFFFFFF00);
}

//==============================================================================
void ZDanteDeviceSetupConfigScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    if (ZgetDanteDevice() == nullptr)
        return;
    const int width = getWidth();

    const int configurationTop = sectionTop[configurationSection];
    Look::ZdrawSectionFrame(g, width, configurationTop, configurationFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(197), configurationTop + 2);
    Look::ZdrawLabel(g, ZgetUIText(200), Look::labelLeft, configurationTop + 20);
    Look::ZdrawLabel(g, ZgetUIText(201), Look::labelLeft, configurationTop + 45);

    const int clockTop = sectionTop[clockSection];
    Look::ZdrawSectionFrame(g, width, clockTop, clockFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(365), clockTop + 2);
    Look::ZdrawLabel(g, ZgetUIText(359), Look::labelLeft, clockTop + 20);
    Look::ZdrawLabel(g, ZgetUIText(360), Look::labelLeft, clockTop + 70);
    Look::ZdrawLabel(g, ZgetClockText(), 215, clockTop + 20, width - 265);
    g.setColour(ZgetIndicatorColour());
    g.fillRoundedRectangle(ZgetIndicatorBounds().toFloat(), 5.0f);
    Look::ZdrawLabel(g, ZgetPortText(), valueLeft, clockTop + 45, width - 265);

    const int latencyTop = sectionTop[latencySection];
    Look::ZdrawSectionFrame(g, width, latencyTop, latencyFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(364), latencyTop + 2);
    Look::ZdrawLabel(g, ZgetUIText(202), Look::labelLeft, latencyTop + 20);
}

void ZDanteDeviceSetupConfigScreen::resized()
{
    const int width = getWidth();
    rateBox.setBounds(valueLeft, sectionTop[configurationSection] + 20, width - 265, 20);
    encodingBox.setBounds(valueLeft, sectionTop[configurationSection] + 45, width - 265, 20);
    preferredMasterToggle.setBounds(valueLeft, sectionTop[clockSection] + 70, width - 265, 20);
    for (int k = 0; k < numLatencies; ++k)
        latencyToggles[(size_t) k].setBounds(valueLeft, sectionTop[latencySection] + 20 + 20 * k, width - 265, 20);
}

//==============================================================================
void ZDanteDeviceSetupConfigScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetDanteDevice() == nullptr)
        return;
    auto* target = zgetDanteTarget();
    if (button == &preferredMasterToggle)
    {
        if (target != nullptr)
            target->ZconfigDeviceClockingPerferredMaster(preferredMasterToggle.getToggleState());
        return;
    }
    for (int k = 0; k < numLatencies; ++k)
    {
        auto& toggle = latencyToggles[(size_t) k];
        // The toggle the radio group switched off reports too; only the one switched on sends.
        if (button == &toggle && toggle.getToggleState() && target != nullptr)
            target->ZconfigDeviceUnicastPerformance(latencyValues[(size_t) k], target->ZgetDanteUnicastFpp());
    }
}

void ZDanteDeviceSetupConfigScreen::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    auto* target = zgetDanteTarget();
    if (ZgetDanteDevice() == nullptr || target == nullptr)
        return;
    const bool rates = box == &rateBox;
    const auto& values = rates ? samplingRates : encodings;
    const int index = box->getSelectedId() - 1;
    if (! juce::isPositiveAndBelow(index, values.size()))
        return;
    const auto chosen = values[index];
    if (rates)
    {
        if (chosen != target->ZgetDanteSamplingRate())
            target->ZconfigDeviceSamplingRate(chosen);
    }
    else if (chosen != target->ZgetDanteEncoding())
        target->ZconfigDeviceEncodingFormat(chosen);
}
