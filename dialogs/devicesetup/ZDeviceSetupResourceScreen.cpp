#include "dialogs/devicesetup/ZDeviceSetupResourceScreen.h"

#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;
using Figure = ZTolvenDeviceID::ResourceFigure;

constexpr int figureLeft = 245;
constexpr int figureWidth = 100, figureHeight = 18;

/** The left edge of the second core's column. */
int secondColumn(int width)
{
    return (width - figureLeft) / 2 + figureLeft;
}
} // namespace

ZDeviceSetupResourceScreen::ZDeviceSetupResourceScreen()
{
    for (auto& label : labels)
    {
        Look::ZstyleFigureLabel(label);
        label.setText("0", juce::dontSendNotification);
        addAndMakeVisible(label);
    }
}

ZDeviceSetupResourceScreen::~ZDeviceSetupResourceScreen()
{
    ZDeviceSetupResourceScreen::ZdetachDevice();
}

void ZDeviceSetupResourceScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;
    tolvenDSP = dynamic_cast<ZTolvenDSPPhysicalDevice*>(device) != nullptr;
    if (tolvenDSP)
    {
        // An off-line device is not asked: it shows the figures of the last answer.
        if (auto* proxy = zgetProxyAs<ZTolvenDSPDeviceProxy>(); proxy != nullptr && device->ZisOnline())
            proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::readResourceInfo);
        for (auto& label : labels)
            label.setVisible(true);
        ZupdateResourceLabels();
    }
    else
    {
        for (auto& label : labels)
            label.setVisible(false);
    }
    setBounds(0, 0, getWidth(), pageHeight);
    resized();
    repaint();
}

void ZDeviceSetupResourceScreen::ZdetachDevice()
{
    ZDeviceSetupScreen::ZdetachDevice();
}

void ZDeviceSetupResourceScreen::ZupdateResourceLabels()
{
    auto* device = ZgetDevice();
    if (dynamic_cast<ZTolvenDSPPhysicalDevice*>(device) == nullptr)
        return;
    const auto* proxy = zgetProxyAs<ZTolvenDSPDeviceProxy>();
    const auto* identity =
        proxy != nullptr ? dynamic_cast<const ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
    for (int figure = 0; figure < numFigures; ++figure)
    {
        // Each figure is read under the identity's lock: the proxy's thread writes them.
        const int value = identity != nullptr ? identity->ZgetResourceFigure(figure) : 0;
        auto text = juce::String(value);
        if (figure == Figure::temperature)
            text << "C";
        labels[(size_t) figure].setText(text, juce::dontSendNotification);
    }
}

void ZDeviceSetupResourceScreen::ZdeviceStatusUpdated(ZPhysicalDevice* device)
{
    if (tolvenDSP)
        ZupdateResourceLabels();
    ZDeviceSetupScreen::ZdeviceStatusUpdated(device);
}

void ZDeviceSetupResourceScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    if (! tolvenDSP)
    {
        Look::ZdrawNotice(g, ZgetUIText(807), { Look::headingLeft, 22, 400, 15 });
        return;
    }
    const int width = getWidth();
    Look::ZdrawSectionFrame(g, width, 10, 55);
    Look::ZdrawSectionFrame(g, width, 75, 55);
    Look::ZdrawSectionFrame(g, width, 140, 130);
    Look::ZdrawHeading(g, ZgetUIText(802), 10);
    Look::ZdrawHeading(g, ZgetUIText(803), 75);
    Look::ZdrawHeading(g, ZgetUIText(102), 140);

    Look::ZdrawLabel(g, ZgetUIText(797), Look::labelLeft, 30);
    Look::ZdrawLabel(g, ZgetUIText(801), Look::labelLeft, 95);
    Look::ZdrawLabel(g, "Core 1", figureLeft, 160);
    Look::ZdrawLabel(g, "Core 2", secondColumn(width), 160);
    Look::ZdrawLabel(g, ZgetUIText(798), Look::labelLeft, 185);
    Look::ZdrawLabel(g, ZgetUIText(799), Look::labelLeft, 210);
    Look::ZdrawLabel(g, ZgetUIText(800), Look::labelLeft, 235);
}

void ZDeviceSetupResourceScreen::resized()
{
    if (! tolvenDSP)
        return;
    const int second = secondColumn(getWidth());
    const auto place = [this](Figure figure, int x, int y)
    { labels[(size_t) figure].setBounds(x, y, figureWidth, figureHeight); };
    place(Figure::temperature, figureLeft, 30);
    place(Figure::dspErrorCount, figureLeft, 95);
    place(Figure::dmda1, figureLeft, 185);
    place(Figure::dmda2, second, 185);
    place(Figure::pmda1, figureLeft, 210);
    place(Figure::pmda2, second, 210);
    place(Figure::extMem1, figureLeft, 235);
    place(Figure::extMem2, second, 235);
}
