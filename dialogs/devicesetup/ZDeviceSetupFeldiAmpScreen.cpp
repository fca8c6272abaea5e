#include "dialogs/devicesetup/ZDeviceSetupFeldiAmpScreen.h"

#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZWallPlatePage.h"
#include "gui/ZGUIColours.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <atomic>

namespace
{
namespace Plate = ZWallPlatePage;
using Word = ZTolvenRequestList::Word;
using Amp = ZDeviceSetupFeldiAmpScreen;

std::atomic<int> ampPollMs { Amp::defaultPollMs };

constexpr juce::uint32 ampRed = 0xFFFF0000, ampYellow = 0xFFFFFF00, ampGreen = 0xFF008000, ampGrey = 0xFFD3D3D3;
constexpr juce::uint32 ampValueText = 0xFF000000;

/** The fault bits of the status word in the order the page names the first one set. */
constexpr struct
{
    std::uint32_t bit;
    const char* text;
} ampFaults[] = { { 0x4000, "Output DC Voltage Fault" },    { 0x8000, "Over Current Fault" },
                  { 0x10000, "Over Voltage Fault" },        { 0x20000, "Under Voltage Fault" },
                  { 0x40000, "Over Temperature Shutdown" }, { 0x100000, "Amp Shutdown" } };
constexpr std::uint32_t ampWarningBit = 0x80000;

/** The left edge of channel i's column. */
constexpr int channelLeft(int i)
{
    return 165 + 90 * i;
}

juce::String ampPath(const juce::String& leaf)
{
    return "/CPU/FELDI-AMP/" + leaf;
}

juce::String channelPath(int channel, const char* leaf)
{
    return ampPath("Ch" + juce::String(channel + 1) + leaf);
}

/** A status indicator: a disc of the colour, or the grey disc outlined in black. */
void drawDisc(juce::Graphics& g, int x, int y, juce::uint32 colour)
{
    const juce::Rectangle<float> disc((float) x, (float) y, 16.0f, 16.0f);
    g.setColour(juce::Colour(colour));
    g.fillEllipse(disc);
    if (colour == ampGrey)
    {
        g.setColour(juce::Colours::black);
        g.drawEllipse(disc.reduced(1.0f), 2.0f);
    }
}

/** An indicator of a status row and its text after it. */
void drawIndicator(juce::Graphics& g, int row, juce::uint32 colour, const juce::String& text)
{
    drawDisc(g, 165, row + 2, colour);
    g.setColour(juce::Colour(ampValueText));
    g.setFont(ZDeviceSetupPageLook::ZlabelFont());
    // Wider than the 150 pixels the longest texts ("Over Temperature Shutdown") would be cut to;
    // the row has nothing else to the right of its text.
    g.drawText(text, 195, row, 260, 20, juce::Justification::centredLeft, true);
}

void drawRightLabel(juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour(juce::Colour(ZGUIColours::DeviceSetup::labelText));
    g.setFont(ZDeviceSetupPageLook::ZlabelFont());
    g.drawText(text, x, y, 90, 20, juce::Justification::centredRight, true);
}

/** A channel's speaker detection: 0 a black ring, 1 a red ring, 2 and 3 a green disc marked with
    the number of speakers found; other values nothing. */
void drawDetection(juce::Graphics& g, int x, int y, int value)
{
    const juce::Rectangle<float> disc((float) x, (float) y, 16.0f, 16.0f);
    if (value == 0 || value == 1)
    {
        g.setColour(value == 0 ? juce::Colours::black : juce::Colour(ampRed));
        g.drawEllipse(disc.reduced(1.0f), 2.0f);
    }
    else if (value == 2 || value == 3)
    {
        g.setColour(juce::Colour(ampGreen));
        g.fillEllipse(disc);
        g.setColour(juce::Colours::black);
        g.setFont(ZDeviceSetupPageLook::ZheadingFont());
        g.drawText(value == 2 ? "2" : "1", disc, juce::Justification::centred, false);
    }
}
} // namespace

void ZDeviceSetupFeldiAmpScreen::ZsetPollInterval(int milliseconds) noexcept
{
    ampPollMs = milliseconds > 0 ? milliseconds : defaultPollMs;
}

ZDeviceSetupFeldiAmpScreen::AmpState ZDeviceSetupFeldiAmpScreen::ZgetAmpState(std::uint32_t status)
{
    for (const auto& fault : ampFaults)
        if ((status & fault.bit) != 0)
            return { fault.text, ampRed };
    if ((status & ampWarningBit) != 0)
        return { "Over Temperature Warning", ampYellow };
    return { "Active", ampGreen };
}

juce::String ZDeviceSetupFeldiAmpScreen::ZgetInputPowerText(int inputPower)
{
    switch (inputPower)
    {
        case 0:
            return "PoE";
        case 1:
            return "PoE+";
        case 2:
            return "PoE++";
        default:
            return {};
    }
}

ZDeviceSetupFeldiAmpScreen::ZDeviceSetupFeldiAmpScreen() : ZWallPlateSetupScreen("ZDeviceSetupFeldiAmpScreen")
{
    for (auto& box : speakerBoxes)
    {
        box.addItem("No Speaker", 1);
        box.addItem("1 Speaker", 4);
        box.addItem("2 Speakers", 3);
    }
    toneBox.addItem("Pink Noise", 1);
    toneBox.addItem("White Noise", 2);
    toneBox.addItem("1KHz", 3);
    volumeSlider.setRange(0.0, 50.0, 1.0);
    Plate::ZsetUpEditButtons(cancelButton, modifyButton, applyButton, "Cancel", "Modify", "Apply");

    addAndMakeVisible(standbyButton);
    for (int i = 0; i < numChannels; ++i)
    {
        auto& editor = nameEditors[(size_t) i];
        addAndMakeVisible(editor);
        editor.addListener(this);
        addAndMakeVisible(speakerBoxes[(size_t) i]);
        speakerBoxes[(size_t) i].addListener(this);
        addAndMakeVisible(muteButtons[(size_t) i]);
        addAndMakeVisible(testButtons[(size_t) i]);
        muteButtons[(size_t) i].addListener(this);
        testButtons[(size_t) i].addListener(this);
    }
    for (auto* hidden : { &modifyButton, &applyButton, &cancelButton })
        addChildComponent(hidden);
    for (auto* button :
         { &standbyButton, &modifyButton, &applyButton, &cancelButton, &detectButton, &masterMuteButton })
        button->addListener(this);
    addAndMakeVisible(detectButton);
    addAndMakeVisible(masterMuteButton);
    addAndMakeVisible(toneBox);
    addAndMakeVisible(volumeSlider);
    toneBox.addListener(this);
    volumeSlider.addListener(this);
}

ZDeviceSetupFeldiAmpScreen::~ZDeviceSetupFeldiAmpScreen()
{
    ZdetachDevice();
}

void ZDeviceSetupFeldiAmpScreen::ZsetDevice(ZPhysicalDevice* device)
{
    auto* plate = zattachWallPlate(device);
    if (plate == nullptr)
        return;
    editMode = false;
    auto* identity = plate->ZgetProxy() != nullptr ? plate->ZgetProxy()->ZgetDeviceIdentity() : nullptr;
    statusWord = identity != nullptr ? identity->ZgetStatusWord1() : 0;
    if (plate->ZisOnline())
        plate->ZrequestAmpInfo();
    zloadFromDevice();
    zupdateControls();
    startTimer(ampPollMs.load());
    setBounds(0, 0, getWidth(), pageHeight);
}

void ZDeviceSetupFeldiAmpScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    stopTimer();
    ZWallPlateSetupScreen::ZdetachDevice();
}

void ZDeviceSetupFeldiAmpScreen::ZdeviceStatusUpdated(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    zloadFromDevice();
    zupdateControls();
    if (device != nullptr)
    {
        auto* identity = device->ZgetProxy() != nullptr ? device->ZgetProxy()->ZgetDeviceIdentity() : nullptr;
        statusWord = identity != nullptr ? identity->ZgetStatusWord1() : 0;
    }
    repaint();
}

void ZDeviceSetupFeldiAmpScreen::timerCallback()
{
    ZASSERT_MESSAGE_THREAD();
    if (! isShowing())
        stopTimer();
    // No read while names or speakers are edited: its answer would not be shown anyway.
    if (! editMode)
        requestAmpInfo();
}

void ZDeviceSetupFeldiAmpScreen::requestAmpInfo()
{
    auto* plate = Plate::ZasWallPlate(ZgetDevice());
    if (plate != nullptr && plate->ZisOnline())
        plate->ZrequestAmpInfo();
}

void ZDeviceSetupFeldiAmpScreen::zloadFromDevice()
{
    if (Plate::ZasWallPlate(ZgetDevice()) == nullptr)
        return;
    if (auto* proxy = dynamic_cast<ZTolvenZWPIODeviceProxy*>(ZgetDevice()->ZgetProxy()))
        proxy->ZgetTolvenDeviceSettings(values);
    if (! editMode)
        for (int i = 0; i < numChannels; ++i)
        {
            nameEditors[(size_t) i].setText(values.channelNames[i], juce::dontSendNotification);
            speakerBoxes[(size_t) i].setSelectedId(values.speakerSetting[i] + 1, juce::dontSendNotification);
        }
    // Steps of the tone box and the slider still on their way would be undone by a read made
    // before the device took them: the controls keep what the user set until they have gone.
    if (! requests.ZisPending())
    {
        toneBox.setSelectedId(values.testTone + 1, juce::dontSendNotification);
        volumeSlider.setValue(values.testVolume, juce::dontSendNotification);
        sliderVolume = (int) volumeSlider.getValue();
    }
    repaint();
}

void ZDeviceSetupFeldiAmpScreen::zupdateControls()
{
    bool access = false;
    if (auto* plate = Plate::ZasWallPlate(ZgetDevice()))
    {
        if (plate->ZisOnline())
            access = Plate::ZhasAccess(plate);
        else
            editMode = false;
    }
    const bool detecting = values.detectionRunning;
    const bool editing = editMode && ! detecting;
    const bool idle = ! editMode && ! detecting;

    standbyButton.setButtonText(values.standby ? "Power On" : "Standby");
    standbyButton.setEnabled(! detecting && access);
    for (int i = 0; i < numChannels; ++i)
    {
        ZDeviceSetupPageLook::ZsetFieldEditable(nameEditors[(size_t) i], editing);
        speakerBoxes[(size_t) i].setEnabled(editing);
        testButtons[(size_t) i].setButtonText(values.channelTest[i] != 0 ? "Testing" : "Test Tone");
        testButtons[(size_t) i].setEnabled(idle && access);
        muteButtons[(size_t) i].setButtonText(values.channelMute[i] ? "Unmute" : "Mute");
        muteButtons[(size_t) i].setEnabled(access);
    }
    modifyButton.setVisible(idle);
    modifyButton.setEnabled(idle && access);
    applyButton.setVisible(editing);
    cancelButton.setVisible(editing);
    detectButton.setButtonText(detecting ? "Test In Progress" : "Auto Detect");
    detectButton.setEnabled(idle && access);
    bool anyTest = false;
    for (const int test : values.channelTest)
        anyTest = anyTest || test != 0;
    toneBox.setEnabled(idle && ! anyTest && access);
    volumeSlider.setEnabled(idle && access);
    masterMuteButton.setButtonText(values.masterMute ? "Master Unmute" : "Master Mute");
    masterMuteButton.setEnabled(access);
}

bool ZDeviceSetupFeldiAmpScreen::zcheckChannelName(juce::TextEditor& editor)
{
    for (int i = 0; i < numChannels; ++i)
        if (&editor == &nameEditors[(size_t) i])
            return Plate::ZcheckName(editor, "Channel " + juce::String(i + 1) + " ", values.channelNames[i]);
    return true;
}

void ZDeviceSetupFeldiAmpScreen::sendSet(const juce::String& path, int value,
                                         const std::function<void(ZTolvenAmplifierSettings&)>& change)
{
    auto* identity = Plate::ZgetTolvenIdentity(ZgetDevice());
    if (identity == nullptr)
        return;
    change(values);
    auto stored = identity->ZgetAmplifierSettings();
    change(stored);
    identity->ZsetAmplifierSettings(stored);
    requests.Zenqueue(Word::set, path, juce::String(value));
}

void ZDeviceSetupFeldiAmpScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    // A device gone off line changes nothing, but the update still ends an edit on it.
    if (Plate::ZisUsable(ZgetDevice()))
        toggleButton(button);
    zupdateControls();
    repaint();
}

void ZDeviceSetupFeldiAmpScreen::toggleButton(juce::Button* button)
{
    if (button == &standbyButton)
    {
        const bool standby = ! values.standby;
        sendSet(ampPath("Standby"), standby ? 1 : 0, [standby](auto& v) { v.standby = standby; });
        return;
    }
    if (button == &masterMuteButton)
    {
        const bool mute = ! values.masterMute;
        sendSet(ampPath("MasterMute"), mute ? 1 : 0, [mute](auto& v) { v.masterMute = mute; });
        return;
    }
    for (int i = 0; i < numChannels; ++i)
    {
        if (button == &testButtons[(size_t) i])
        {
            const int test = values.channelTest[i] == 0 ? 1 : 0;
            sendSet(channelPath(i, "Test"), test, [i, test](auto& v) { v.channelTest[i] = test; });
            return;
        }
        if (button == &muteButtons[(size_t) i])
        {
            const bool mute = ! values.channelMute[i];
            sendSet(channelPath(i, "Mute"), mute ? 1 : 0, [i, mute](auto& v) { v.channelMute[i] = mute; });
            return;
        }
    }
    if (button == &detectButton)
    {
        // The button is disabled while a detection runs; a click that comes anyway changes nothing.
        if (! values.detectionRunning)
        {
            sendSet(ampPath("StartTest"), 1, [](auto& v) { v.detectionRunning = true; });
            zloadFromDevice();
        }
    }
    else if (button == &modifyButton)
        editMode = true;
    else if (button == &applyButton)
    {
        if (! values.detectionRunning)
            apply();
    }
    else if (button == &cancelButton)
    {
        for (int i = 0; i < numChannels; ++i)
            nameEditors[(size_t) i].setText(values.channelNames[i], juce::dontSendNotification);
        if (! values.detectionRunning)
            editMode = false;
    }
}

void ZDeviceSetupFeldiAmpScreen::apply()
{
    // A click on Apply need not take the focus from an editor, so the names are checked here too:
    // an empty or overlong name never goes out, and the apply sends nothing.
    for (auto& editor : nameEditors)
        if (! zcheckChannelName(editor))
            return;
    auto* identity = Plate::ZgetTolvenIdentity(ZgetDevice());
    if (identity == nullptr)
        return;
    ZTolvenRequestList::Ptr list(new ZTolvenRequestList());
    auto stored = identity->ZgetAmplifierSettings();
    juce::StringArray configPaths, configValues;
    for (int i = 0; i < numChannels; ++i)
    {
        const auto name = nameEditors[(size_t) i].getText();
        if (name != values.channelNames[i])
        {
            values.channelNames[i] = name;
            stored.channelNames[i] = name;
            list->Zadd(Word::setString, channelPath(i, "Name"), name);
        }
        // A box without a selection (the device reported a setting it has no item for) sends the
        // stored setting back unchanged: the device takes no configuration of -1.
        const int selected = speakerBoxes[(size_t) i].getSelectedId();
        configPaths.add(ampPath("Out" + juce::String(i + 1) + "Config"));
        configValues.add(juce::String(selected > 0 ? selected - 1 : values.speakerSetting[i]));
    }
    identity->ZsetAmplifierSettings(stored);
    configPaths.add(ampPath("ConfigApply"));
    configValues.add("1");
    list->Zadd(Word::set, configPaths, configValues);
    requests.Zenqueue(list);
    editMode = false;
    zloadFromDevice();
}

void ZDeviceSetupFeldiAmpScreen::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    if (! Plate::ZisUsable(ZgetDevice()))
    {
        zloadFromDevice();
        return;
    }
    if (box == &toneBox && toneBox.getSelectedId() > 0)
    {
        const int tone = toneBox.getSelectedId() - 1;
        sendSet(ampPath("TestTone"), tone, [tone](auto& v) { v.testTone = tone; });
    }
}

void ZDeviceSetupFeldiAmpScreen::sliderValueChanged(juce::Slider* slider)
{
    ZASSERT_MESSAGE_THREAD();
    if (slider != &volumeSlider)
        return;
    if (! Plate::ZisUsable(ZgetDevice()))
    {
        zloadFromDevice();
        return;
    }
    // One request for each step of 1, also when the pointer jumped over several at once.
    const int target = (int) volumeSlider.getValue();
    while (sliderVolume != target)
    {
        const int volume = sliderVolume + (target > sliderVolume ? 1 : -1);
        sliderVolume = volume;
        sendSet(ampPath("TestVol"), volume, [volume](auto& v) { v.testVolume = volume; });
    }
    repaint();
}

void ZDeviceSetupFeldiAmpScreen::resized()
{
    standbyButton.setBounds(265, statusTop + 95, 100, 20);
    for (int i = 0; i < numChannels; ++i)
    {
        nameEditors[(size_t) i].setBounds(channelLeft(i), configurationTop + 45, 80, 20);
        speakerBoxes[(size_t) i].setBounds(channelLeft(i), configurationTop + 75, 80, 20);
        muteButtons[(size_t) i].setBounds(channelLeft(i), loudspeakersTop + 45, 80, 20);
        testButtons[(size_t) i].setBounds(channelLeft(i), loudspeakersTop + 75, 80, 20);
    }
    modifyButton.setBounds(285, configurationTop + 100, 100, 20);
    applyButton.setBounds(225, configurationTop + 100, 100, 20);
    cancelButton.setBounds(345, configurationTop + 100, 100, 20);
    detectButton.setBounds(55, loudspeakersTop + 20, 90, 20);
    masterMuteButton.setBounds(55, loudspeakersTop + 45, 90, 20);
    toneBox.setBounds(165, loudspeakersTop + 100, 120, 20);
    volumeSlider.setBounds(385, loudspeakersTop + 100, 120, 20);
}

void ZDeviceSetupFeldiAmpScreen::paint(juce::Graphics& g)
{
    using Look = ZDeviceSetupPageLook;
    const int width = getWidth();
    Look::ZfillPage(g, *this);
    Look::ZdrawSectionFrame(g, width, statusTop, 130);
    Look::ZdrawSectionFrame(g, width, configurationTop, 135);
    Look::ZdrawSectionFrame(g, width, loudspeakersTop, 135);
    Look::ZdrawHeading(g, "Status", statusTop + 2);
    Look::ZdrawHeading(g, "Configuration", configurationTop + 2);
    Look::ZdrawHeading(g, "Loudspeakers", loudspeakersTop + 2);
    zdrawPending(g, statusTop);

    drawRightLabel(g, "Input Power :", 55, statusTop + 20);
    drawRightLabel(g, "Amp Status :", 55, statusTop + 45);
    drawRightLabel(g, "Mic Port PoE :", 55, statusTop + 70);
    drawRightLabel(g, "Amp Power :", 55, statusTop + 95);
    drawRightLabel(g, "Name :", 55, configurationTop + 45);
    drawRightLabel(g, "Spkr/Ch :", 55, configurationTop + 75);
    drawRightLabel(g, "Test Tone :", 55, loudspeakersTop + 100);
    drawRightLabel(g, "Volume :", 275, loudspeakersTop + 100);
    g.setColour(juce::Colour(ZGUIColours::DeviceSetup::labelText));
    g.setFont(Look::ZlabelFont());
    for (int i = 0; i < numChannels; ++i)
        g.drawText("Channel " + juce::String(i + 1), channelLeft(i), configurationTop + 20, 80, 20,
                   juce::Justification::centred, true);

    paintStatus(g, Plate::ZisUsable(ZgetDevice()));
    for (int i = 0; i < numChannels; ++i)
        drawDetection(g, 198 + 90 * i, loudspeakersTop + 22, values.speakerDetection[i]);
}

void ZDeviceSetupFeldiAmpScreen::paintStatus(juce::Graphics& g, bool usable)
{
    if (usable)
    {
        g.setColour(juce::Colour(ampValueText));
        g.setFont(ZDeviceSetupPageLook::ZlabelFont());
        g.drawText(ZgetInputPowerText(values.inputPower), 165, statusTop + 20, 150, 20,
                   juce::Justification::centredLeft, true);
        const auto state = ZgetAmpState(statusWord);
        drawIndicator(g, statusTop + 45, state.colour, state.text);
    }
    else
        drawIndicator(g, statusTop + 45, ampGrey, "Off");

    if (values.microphonePortState == 0)
        drawIndicator(g, statusTop + 70, ampGrey, "Power off");
    else if (values.microphonePortState == 1)
        drawIndicator(g, statusTop + 70, ampGreen, "Active");

    if (! usable)
        drawIndicator(g, statusTop + 95, ampGrey, "Off");
    else if (values.standby)
        drawIndicator(g, statusTop + 95, ampRed, "Standby");
    else
        drawIndicator(g, statusTop + 95, ampGreen, "On");
}
