#include "ZPanelDesignFuzzTargets.h"

#include "dialogs/panelsetup/ZPanelDesignFile.h"
#include "dialogs/panelsetup/ZPanelDesignTestSupport.h"
#include "proxies/ZDSPProxyManager.h"

namespace ZFuzz
{
namespace
{
/** Designs tried per input: enough for every seed, few enough for many runs a second. */
constexpr int designsTried = 4;

std::string checkDesignFile(const juce::File& input, const juce::File& folder)
{
    using Outcome = ZPanelDesignFile::ApplyOutcome;
    const auto designs = ZPanelDesignFile::ZreadDesigns(input);
    const auto target = folder.getChildFile("ControlPanelConfig.xml");
    const auto again = folder.getChildFile("again_ControlPanelConfig.xml");
    for (int i = 0; i < (int) designs.size() && i < designsTried; ++i)
    {
        const auto& design = designs[(size_t) i];
        target.replaceWithText("earlier");
        if (design.loadPassword.isNotEmpty())
        {
            if (ZPanelDesignFile::ZapplyDesign(input, i, design.name, design.loadPassword + "x", target)
                != Outcome::wrongPassword)
                return "a wrong password was taken";
            if (target.loadFileAsString() != "earlier")
                return "a refused design changed the configuration";
        }
        if (ZPanelDesignFile::ZapplyDesign(input, i, design.name + "x", design.loadPassword, target)
            != Outcome::notFound)
            return "a design was taken under another name";

        const auto outcome = ZPanelDesignFile::ZapplyDesign(input, i, design.name, design.loadPassword, target);
        if (outcome == Outcome::writeFailed)
        {
            if (target.loadFileAsString() != "earlier")
                return "a failed apply changed the configuration";
            continue;
        }
        if (outcome != Outcome::written)
            return "a listed design did not apply";

        const auto applied = ZPanelDesignFile::ZreadDesigns(target);
        if (applied.size() != 1)
            return "the configuration holds " + std::to_string(applied.size()) + " designs";
        again.deleteFile();
        if (ZPanelDesignFile::ZapplyDesign(target, 0, applied[0].name, applied[0].loadPassword, again)
            != Outcome::written)
            return "the configuration does not apply as a design";
        const auto second = again.loadFileAsString();
        if (ZPanelDesignFile::ZapplyDesign(again, 0, applied[0].name, applied[0].loadPassword, target)
                != Outcome::written
            || target.loadFileAsString() != second)
            return "the configuration changes on a second round trip: " + second.toStdString();
    }
    return {};
}
} // namespace

std::string ZrunPanelDesignTarget(const std::uint8_t* data, std::size_t size, const juce::File& folder)
{
    const auto input = folder.getChildFile("input_ZTouchConfig.xml");
    std::string broken;
    if (input.replaceWithData(data, size))
        broken = checkDesignFile(input, folder);
    else
        broken = "the input could not be written";

    // The designs' controls have left their proxies by now; the next input starts without any.
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    return broken;
}

void ZwritePanelDesignSeeds(const juce::File& folder)
{
    using ZPanelDesignTest::Design;
    const std::vector<std::vector<Design>> seeds {
        { { "Lobby", "" } },
        { { "Lobby", "1234" }, { "Stage & <Hall>", "" }, { "Lobby", "p\"w" } },
    };
    int n = 0;
    for (const auto& designs : seeds)
    {
        juce::String failure;
        const auto bytes = ZPanelDesignTest::compileDesignFile(designs, failure);
        if (bytes.getSize() > 0)
            folder.getChildFile("designs" + juce::String(n++) + ".xml")
                .replaceWithData(bytes.getData(), bytes.getSize());
    }
}
} // namespace ZFuzz
