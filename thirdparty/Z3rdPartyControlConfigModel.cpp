#include "thirdparty/Z3rdPartyControlConfigModel.h"

#include "app/ZAlerts.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "panels/ZControlBaseComponent.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPModuleComponent.h"
#include "text/ZTextLookup.h"
#include "thirdparty/detail/Z3rdPartyTexts.h"

namespace
{
namespace ConfigMessage
{
constexpr int settingFailed = 152;
constexpr int removingFailed = 153;
constexpr int invalidCharacters = 154;
constexpr int nameUsed = 155;
constexpr int limitReached = 156;
constexpr int nameTooLong = 280;
} // namespace ConfigMessage

constexpr int readOnlyModuleType = 1;
} // namespace

bool Z3rdPartyControlConfigModel::isModuleControl() const
{
    return control != nullptr
        && (control->ZgetKind() == ZControlBaseComponent::zanvorKind
            || control->ZgetKind() == ZControlBaseComponent::kelbrandorKind);
}

ZDSPModuleComponent* Z3rdPartyControlConfigModel::module() const
{
    return isModuleControl() ? dynamic_cast<ZDSPModuleComponent*>(control->ZgetBoundModule()) : nullptr;
}

bool Z3rdPartyControlConfigModel::refuse(const juce::String& warning)
{
    ZwarnOkCancel(warning);
    fields.name = loadedName;
    return false;
}

//==============================================================================
void Z3rdPartyControlConfigModel::ZsetControl(ZControlBaseComponent* newControl)
{
    ZASSERT_MESSAGE_THREAD();
    control = newControl;
    fields = {};
    loadedName = {};
    if (control == nullptr)
        return;

    control->ZgetBoundThirdPartyName(loadedName);
    fields.name = loadedName;

    const bool moduleKind = isModuleControl();
    const auto* definition = moduleKind ? control->ZgetDefinitionCache() : nullptr;
    const auto* dspDefinition = dynamic_cast<const ZDSPParameterDefinition*>(definition);
    fields.dataType = Z3rdPartyTexts::ZdataType(moduleKind ? control->ZgetThirdPartyType() : 0);
    fields.capability =
        Z3rdPartyTexts::Zcapability(definition == nullptr || definition->ZgetModuleTypeCode() == readOnlyModuleType);

    // The control's own range, held inside the definition's.
    const int maximum = control->ZgetMaxValue();
    const int minimum = control->ZgetMinValue();
    fields.controlMaximum = control->ZgetValueText(maximum);
    fields.controlMinimum = control->ZgetValueText(minimum);
    fields.rawMaximum = juce::String(maximum);
    fields.rawMinimum = juce::String(minimum);
    fields.supportToggle = Z3rdPartyTexts::ZyesNo(dspDefinition == nullptr || dspDefinition->ZisThirdPartyToggle());
    fields.supportIncrement =
        Z3rdPartyTexts::ZyesNo(dspDefinition == nullptr || dspDefinition->ZisThirdPartyIncrement());
}

//==============================================================================
void Z3rdPartyControlConfigModel::ZnameChanged(const juce::String& text)
{
    if (control == nullptr)
        return;
    juce::String invalid;
    if (! ZfindInvalidNameCharacters(text, invalid))
        refuse(ZgetMessageText(ConfigMessage::invalidCharacters) + invalid);
    else if (text.length() > maximumNameLength)
        refuse(ZgetMessageText(ConfigMessage::nameTooLong));
    else
        fields.name = text;
}

int Z3rdPartyControlConfigModel::ZnameReturnPressed(const juce::String& text)
{
    if (control == nullptr || text == loadedName)
        return stayOpen;
    ZnameChanged(text);
    if (fields.name != text)
        return stayOpen; // refused while typing

    auto* owner = module();
    if (owner == nullptr || ! owner->ZisThirdPartyControlNameFree(0, text))
    {
        refuse(ZgetMessageText(ConfigMessage::nameUsed));
        return stayOpen;
    }
    return ZscreenResult(screenOk);
}

void Z3rdPartyControlConfigModel::ZnameEscapePressed()
{
    fields.name = loadedName;
}

//==============================================================================
bool Z3rdPartyControlConfigModel::ZapplyName()
{
    ZASSERT_MESSAGE_THREAD();
    if (control == nullptr)
        return false;

    const auto entered = fields.name;
    auto* owner = module();
    const bool oneParameter = isModuleControl() && control->ZgetParameterCount() == 1 && owner != nullptr;

    if (loadedName.isEmpty())
    {
        if (entered.isEmpty())
            return false;
        const int limit = control->ZgetBoundParameterDSPType() != 0 ? otherTypeLimit : typeZeroLimit;
        const int count = owner != nullptr ? owner->ZgetThirdPartyControlCount(0) : 0;
        if (count >= limit)
            return refuse(ZgetMessageText(ConfigMessage::limitReached) + juce::String(limit));
    }
    else if (entered.isEmpty())
    {
        if (! control->ZremoveBoundThirdPartyEntry())
            return refuse(ZgetMessageText(ConfigMessage::removingFailed));
        loadedName = {};
        return true;
    }
    else if (entered == loadedName)
        return false;

    // Create or rename: the module's list renames the entry of an address that has one.
    if (! oneParameter || ! owner->ZrequestAdd3rdPartyConfig(control->ZgetParameter(0)->ZgetAddress(), entered))
        return refuse(ZgetMessageText(ConfigMessage::settingFailed));
    loadedName = entered;
    return true;
}

int Z3rdPartyControlConfigModel::ZscreenResult(int code)
{
    if (code == screenOk)
        return Zok();
    if (code == screenCancel)
        return Zcancel();
    return stayOpen;
}

int Z3rdPartyControlConfigModel::Zok()
{
    return ZapplyName() ? resultApplied : stayOpen;
}
