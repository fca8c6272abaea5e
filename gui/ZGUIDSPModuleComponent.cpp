#include "gui/ZGUIDSPModuleComponent.h"

#include "app/ZAlerts.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZPresetMenu.h"
#include "gui/ZSelectableDisplay.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "schematic/ZDSPModuleComponent.h"
#include "text/ZTextLookup.h"

namespace
{
namespace DSPModuleTexts
{
// UI texts.
constexpr int savePresetMenu = 241;
constexpr int removeFromCurrentPreset = 242;
constexpr int copyParameters = 243;
constexpr int pasteParameters = 244;
constexpr int resetParameters = 245;
constexpr int removeThirdParty = 505;
constexpr int items = 506;
constexpr int exportParameters = 737;
constexpr int importParameters = 738;
constexpr int selectCoefficientFile = 847;
// Messages.
constexpr int copyFailed = 161;
constexpr int pasteFailed = 162;
constexpr int parameterFileTitle = 288;
constexpr int exported = 289;
constexpr int imported = 290;
constexpr int reloadCoefficientsStart = 405;
constexpr int reloadCoefficientsEnd = 406;
constexpr int cannotSave = 407;
constexpr int coefficientsImported = 408;
} // namespace DSPModuleTexts

constexpr const char* parameterFilePattern = "*.dspxml";
constexpr const char* echoCancellerPrompt = "Please select the config file for ADI AEC.";
constexpr const char* echoCancellerImported = "Imported config file successfully.";
constexpr int firCoefficientsDataType = 6;
constexpr int echoCancellerDataType = 41;

/** The path up to and including its last separator, whichever of "/" and "\" it was written with. */
juce::String folderPartOf(const juce::String& path)
{
    const int cut = std::max(path.lastIndexOfChar('/'), path.lastIndexOfChar('\\'));
    return path.substring(0, cut + 1);
}
} // namespace

ZGUIDSPModuleComponent::ZGUIDSPModuleComponent(ZComponent* model) : ZGUIModuleConnectivityComponent(model)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    zsetMinimumSize(100, 50);
    zsetMaximumSize(300, 400);
}

ZGUIDSPModuleComponent::~ZGUIDSPModuleComponent() = default;

ZDSPModuleComponent* ZGUIDSPModuleComponent::zgetDSPModel() const
{
    return dynamic_cast<ZDSPModuleComponent*>(ZgetDataModel());
}

void ZGUIDSPModuleComponent::ZobjectInitialize()
{
    ZGUIModuleConnectivityComponent::ZobjectInitialize();
    zsetTextAndBorderColour(juce::Colours::white, juce::Colours::black);
    zsetFill(zinitialFill(), false, juce::Colours::black);
    ioCard = false;
    awModule = false;
}

void ZGUIDSPModuleComponent::ZobtainDataFromModel()
{
    ZGUIModuleConnectivityComponent::ZobtainDataFromModel();
    // The sizable view reads the model's colour names; this kind keeps the colours it fixes.
    zsetTextAndBorderColour(juce::Colours::white, juce::Colours::black);
    if (auto* module = zgetDSPModel())
        dspType = module->ZgetDSPType();
}

int ZGUIDSPModuleComponent::ZgetMaximumPresets() const noexcept
{
    return dspType == 0 ? maximumPresetsDSPType0 : maximumPresets;
}

//==============================================================================
void ZGUIDSPModuleComponent::paint(juce::Graphics& g)
{
    if (! ioCard && ! awModule)
    {
        const auto* module = zgetDSPModel();
        const bool supported = module == nullptr || module->ZisSupported();
        zsetFill(supported ? juce::Colour(fillColour) : juce::Colour(unsupportedColour).withAlpha(unsupportedAlpha),
                 false, juce::Colours::black);
    }
    ZGUIModuleConnectivityComponent::paint(g);

    if (ZgetDisplayMode() == 0 && ZisMarked())
    {
        g.setColour(juce::Colours::white);
        g.drawEllipse(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour(juce::Colours::red);
        g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
    }
}

//==============================================================================
int ZGUIDSPModuleComponent::selectedViewCount()
{
    auto* display = dynamic_cast<ZSelectableDisplay*>(ZgetParent());
    return display != nullptr ? display->ZgetNumSelectedComponents() : 0;
}

int ZGUIDSPModuleComponent::currentProjectPreset()
{
    auto* module = zgetDSPModel();
    auto* project = module != nullptr ? dynamic_cast<ZProjectContainer*>(module->ZgetProjectContainer()) : nullptr;
    return project != nullptr ? project->ZgetCurrentPreset() : ZProjectContainer::noCurrentPreset;
}

void ZGUIDSPModuleComponent::addPresetItems(juce::PopupMenu& menu, ZDSPModuleComponent& module)
{
    auto* project = dynamic_cast<ZProjectContainer*>(module.ZgetProjectContainer());
    if (project == nullptr || ! module.ZsupportsPresets())
        return;

    juce::PopupMenu presets;
    ZPresetMenu::ZfillPresetSubmenu(presets, project->ZgetPresetContainer(), ZgetMaximumPresets(), true, true,
                                    [&module](int slot) { return module.ZhasPreset(slot); });
    menu.addSubMenu(ZgetUIText(DSPModuleTexts::savePresetMenu), presets);

    const int current = project->ZgetCurrentPreset();
    const bool inCurrent = current != ZProjectContainer::noCurrentPreset && module.ZhasPreset(current);
    menu.addItem(removeFromCurrentPresetItem, ZgetUIText(DSPModuleTexts::removeFromCurrentPreset), inCurrent);
}

bool ZGUIDSPModuleComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    auto* module = zgetDSPModel();
    if (ZgetDisplayMode() == 1 || module == nullptr)
        return ZGUIModuleConnectivityComponent::ZfillPopupMenu(menu);

    menu.addSeparator();
    addPresetItems(menu, *module);

    if (dspType == 0)
    {
        menu.addSeparator();
        int entries = 0;
        module->Zcount3rdPartyEntries(entries);
        if (entries > 0)
            menu.addItem(removeThirdPartyItem,
                         ZgetUIText(DSPModuleTexts::removeThirdParty) + " - (" + juce::String(entries) + " "
                             + ZgetUIText(DSPModuleTexts::items) + ")");
        else
            menu.addItem(removeThirdPartyItem, ZgetUIText(DSPModuleTexts::removeThirdParty), false);
    }

    const bool single = selectedViewCount() == 1;
    menu.addSeparator();
    menu.addItem(copyParametersItem, ZgetUIText(DSPModuleTexts::copyParameters), single);
    menu.addItem(pasteParametersItem, ZgetUIText(DSPModuleTexts::pasteParameters),
                 single && module->ZcanPasteParameters());
    menu.addItem(resetParametersItem, ZgetUIText(DSPModuleTexts::resetParameters), single);

    if (module->ZsupportsParameterExport())
    {
        menu.addSeparator();
        menu.addItem(exportParametersItem, ZgetUIText(DSPModuleTexts::exportParameters), single);
        menu.addItem(importParametersItem, ZgetUIText(DSPModuleTexts::importParameters), single);
    }

    if (ZisInteractive())
    {
        menu.addSeparator();
        zaddEditingItems(menu, ZcanCopy(), ZcanDelete());
    }
    return true;
}

void ZGUIDSPModuleComponent::ZperformPopupAction(int itemId)
{
    auto* module = zgetDSPModel();
    if (itemId >= firstPresetItem && itemId <= lastPresetItem)
    {
        zcallGUIComponentListeners([itemId](ZGUIComponentListener& l)
                                   { l.ZcopyValueToPreset(itemId - firstPresetItem); });
        return;
    }

    if (zperformEditingItem(itemId))
        return;

    switch (itemId)
    {
        case removeFromCurrentPresetItem:
        {
            const int current = currentProjectPreset();
            if (current != ZProjectContainer::noCurrentPreset)
                zcallGUIComponentListeners([current](ZGUIComponentListener& l) { l.ZremovePreset(current); });
            return;
        }
        case newPresetItem:
        {
            auto* project =
                module != nullptr ? dynamic_cast<ZProjectContainer*>(module->ZgetProjectContainer()) : nullptr;
            if (project == nullptr || project->ZgetPresetContainer() == nullptr)
            {
                ZwriteLog(ZLOG_WARNING, "ZGUIDSPModuleComponent::ZperformPopupAction: no project presets");
                return;
            }
            ZaddModalDialogResultListener(this);
            ZConsoleNewPresetDialog::ZshowForNewPreset(project->ZgetPresetContainer(),
                                                       static_cast<unsigned int>(ZgetMaximumPresets()));
            return;
        }
        default:
            break;
    }

    if (module == nullptr
        || (itemId != removeThirdPartyItem && itemId != copyParametersItem && itemId != pasteParametersItem
            && itemId != resetParametersItem && itemId != exportParametersItem && itemId != importParametersItem))
    {
        ZGUIModuleConnectivityComponent::ZperformPopupAction(itemId);
        return;
    }

    switch (itemId)
    {
        case removeThirdPartyItem:
            module->ZrequestRemove3rdPartyConfig(-1);
            break;
        case copyParametersItem:
            if (! module->ZcopyParametersToBuffer())
                ZwarnOkCancel(ZgetMessageText(DSPModuleTexts::copyFailed));
            break;
        case pasteParametersItem:
            if (! module->ZcanPasteParameters() || ! module->ZpasteParameters())
                ZwarnOkCancel(ZgetMessageText(DSPModuleTexts::pasteFailed));
            break;
        case resetParametersItem:
            module->ZresetToDefaultValues();
            break;
        case exportParametersItem:
            exportParameters(*module);
            break;
        case importParametersItem:
            importParameters(*module);
            break;
        default:
            break;
    }
}

//==============================================================================
bool ZGUIDSPModuleComponent::chooseFile(bool save, const juce::String& title, const juce::String& patterns,
                                        juce::File& chosen)
{
    return ZchooseFileInLastFolder(save ? ZAlertHandler::FileRequest::Mode::save
                                        : ZAlertHandler::FileRequest::Mode::open,
                                   title, patterns, chosen);
}

void ZGUIDSPModuleComponent::exportParameters(ZDSPModuleComponent& module)
{
    juce::File file;
    if (! chooseFile(true, ZgetMessageText(DSPModuleTexts::parameterFileTitle), parameterFilePattern, file))
        return;

    juce::String error;
    if (module.ZexportCurrentValueToFile(file, error))
        ZshowInformation(ZgetMessageText(DSPModuleTexts::exported) + folderPartOf(file.getFullPathName()));
    else
        ZwarnOkCancel(error);
}

void ZGUIDSPModuleComponent::importParameters(ZDSPModuleComponent& module)
{
    juce::File file;
    if (! chooseFile(false, ZgetMessageText(DSPModuleTexts::parameterFileTitle), parameterFilePattern, file))
        return;

    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZcloseParameterPanel(this); });
    // The panel may have taken the module with it when it closed.
    auto* stillThere = zgetDSPModel();
    if (stillThere != &module)
        return;

    juce::String error;
    if (module.ZimportCurrentValueFromFile(file, error))
        ZshowInformation(ZgetMessageText(DSPModuleTexts::imported));
    else
        ZwarnOkCancel(error);
}

//==============================================================================
bool ZGUIDSPModuleComponent::ZholdsPreset(int presetNumber) const
{
    auto* module = zgetDSPModel();
    return module != nullptr && presetNumber >= 0 && presetNumber < maximumPresets && module->ZhasPreset(presetNumber);
}

bool ZGUIDSPModuleComponent::ZhasThirdPartyControls() const
{
    auto* module = zgetDSPModel();
    return module != nullptr && module->Zhas3rdPartyEntries();
}

void ZGUIDSPModuleComponent::ZmodalDialogResultCallback(int dialogId, int result)
{
    if (dialogId != ZConsoleNewPresetDialog::createPresetDialogId)
        return;
    ZremoveModalDialogResultListener(this);
    if (result >= 0 && result < ZProjectPreset::presetCount)
        zcallGUIComponentListeners([result](ZGUIComponentListener& l) { l.ZcopyValueToPreset(result); });
}

bool ZGUIDSPModuleComponent::ZcopyValueToPreset(int presetNumber)
{
    auto* module = zgetDSPModel();
    if (module == nullptr)
    {
        ZwriteLog(ZLOG_DEBUG, "ZGUIDSPModuleComponent->ZcopyValueToPreset: Invalid data model");
        return false;
    }
    return module->ZsetCurrentValueToPreset(presetNumber);
}

bool ZGUIDSPModuleComponent::ZremovePreset(int presetNumber)
{
    auto* module = zgetDSPModel();
    if (module == nullptr)
    {
        ZwriteLog(ZLOG_DEBUG, "ZGUIDSPModuleComponent->ZremovePreset: Invalid data model");
        return false;
    }
    // 200 and above are not module presets ("Last Power Off Value" among them); a negative number
    // would index before the slots.
    if (presetNumber < 0 || presetNumber >= maximumPresets)
        return true;
    module->ZdeletePreset(presetNumber);
    return true;
}

//==============================================================================
bool ZGUIDSPModuleComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZGUIModuleConnectivityComponent::ZsetPropertyValue(propertyId, value))
    {
        if (propertyId == inputCountRow || propertyId == outputCountRow || propertyId == bandCountRow)
            zreopenOpenParameterPanel();
        return true;
    }

    auto* module = zgetDSPModel();
    if (module == nullptr)
        return false;
    if (propertyId == loadCoefficientsRow)
        return loadCoefficients(*module);
    if (propertyId == modifyConfigRow)
        return loadEchoCancellerConfig(*module);
    return false;
}

bool ZGUIDSPModuleComponent::loadCoefficients(ZDSPModuleComponent& module)
{
    const int setting = module.ZgetFIRLengthSetting();
    if (setting < 0 || setting >= static_cast<int>(std::size(firTapLimits)))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUIDSPModuleComponent::ZsetPropertyValue: Invalid FIR length setting "
                            + juce::String(setting));
        return false;
    }
    const int maximumTaps = firTapLimits[setting] + 1;
    importConfigurationFile(
        module,
        ZgetMessageText(DSPModuleTexts::reloadCoefficientsStart) + juce::String(maximumTaps)
            + ZgetMessageText(DSPModuleTexts::reloadCoefficientsEnd),
        firCoefficientsDataType,
        [maximumTaps](const juce::File& file, juce::MemoryBlock& block, juce::String& error)
        { return ZloadFIRCoefficientFile(file, block, maximumTaps, error); },
        [](const juce::MemoryBlock& block)
        {
            return ZgetMessageText(DSPModuleTexts::coefficientsImported)
                + juce::String(static_cast<int>(block.getSize() / 4));
        });
    return true;
}

bool ZGUIDSPModuleComponent::loadEchoCancellerConfig(ZDSPModuleComponent& module)
{
    // The device checks the configuration itself: its bytes are handed over unread.
    importConfigurationFile(module, echoCancellerPrompt, echoCancellerDataType, &ZloadFileIntoBlock,
                            [](const juce::MemoryBlock&) { return juce::String(echoCancellerImported); });
    return true;
}

void ZGUIDSPModuleComponent::importConfigurationFile(ZDSPModuleComponent& module, const juce::String& question,
                                                     int dataType, const FileReader& read,
                                                     const std::function<juce::String(const juce::MemoryBlock&)>& done)
{
    if (! ZaskOkCancel(question))
        return;

    juce::File file;
    if (! chooseFile(false, ZgetUIText(DSPModuleTexts::selectCoefficientFile), "*", file))
        return;

    juce::MemoryBlock data;
    juce::String error;
    if (! read(file, data, error))
        ZwarnOkCancel(error);
    else if (module.ZimportConfigData(dataType, data))
        ZshowInformation(done(data));
    else
        ZwarnOkCancel(ZgetMessageText(DSPModuleTexts::cannotSave));
}
