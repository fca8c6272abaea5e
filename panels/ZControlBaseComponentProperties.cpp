#include "panels/ZControlBaseComponent.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSaturatingConversions.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <cmath>
#include <type_traits>

namespace
{
/** Which rows the editor lets the user change. The sheet shows a row disabled when its flag here
    is true; each row follows one of these rules. */
struct ControlRowLocks
{
    bool editorOpen;
    bool controlEditable;
    bool superUser;

    /** Rows of the control's binding: the editor and the control must both allow edits. */
    bool general() const noexcept { return ! editorOpen || ! controlEditable; }
    /** Rows that shape how the control works in its panel, left open on a locked control. */
    bool editor() const noexcept { return ! editorOpen; }
    /** Protocol details that only a super user may change, whatever the editor. */
    bool superUserOnly() const noexcept { return ! superUser; }

    static constexpr bool fixed = true;
    static constexpr bool open = false;
};

/** Message texts of the refusals that warn. */
constexpr int controlRowInvalidAddressMessage = 53;
constexpr int controlRowRemovalFailedMessage = 63;
constexpr int controlRowInvalidPortMessage = 143;
constexpr int controlRowMaximumBelowMessage = 145;
constexpr int controlRowMinimumAboveMessage = 146;

constexpr int controlRowHighestDecimals = 4;

bool controlRowWarn(int messageId)
{
    ZComponent::ZshowInvalidPropertyWarning(ZgetMessageText(messageId));
    return false;
}

/** The project device that carries a generic parameter; none for a parameter without one. */
juce::String controlRowGenericDeviceName(const ZBaseContainer& project, const ZDSPGenericParameterID& identity)
{
    return identity.ZgetDevicePermID() == 0 ? juce::String() : project.ZgetChildName(identity.ZgetDevicePermID());
}

/** One entry per generic parameter: its device, then the description indented below it. */
juce::var controlRowGenericList(const ZControlBaseComponent& control, const ZBaseContainer& project)
{
    juce::Array<juce::var> entries;
    for (int index = 0; index < control.ZgetParameterCount(); ++index)
        if (auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(control.ZgetParameter(index)))
            entries.add(controlRowGenericDeviceName(project, *generic) + "\n  " + generic->ZgetDescName());
    return entries;
}

/** Names of a DSP module parameter as the project's devices report them; empty where the device,
    the module or the parameter is missing. */
struct ControlRowModuleNames
{
    ControlRowModuleNames(const ZBaseContainer& project, const ZDSPParameterID& identity)
        : device(project.ZgetChildName(identity.ZgetDevicePermID()))
    {
        if (auto* projectContainer = dynamic_cast<const ZProjectContainer*>(&project))
        {
            module = projectContainer->ZgetModuleName(identity.ZgetDevicePermID(), identity.ZgetModuleID());
            parameter = projectContainer->ZgetModuleParameterName(identity.ZgetDevicePermID(), identity.ZgetModuleID(),
                                                                  identity.ZgetParamID());
        }
    }

    juce::String moduleWithId(const ZDSPParameterID& identity) const
    {
        return module + " (" + juce::String(identity.ZgetModuleID()) + ")";
    }

    juce::String parameterWithId(const ZDSPParameterID& identity) const
    {
        return parameter + " (" + juce::String(identity.ZgetParamID()) + ")";
    }

    juce::String device, module, parameter;
};

void controlRowFillThirdParty(ZObjectPropertySet& properties, const ZDSP3rdPartyParameterID& identity,
                              const ControlRowLocks& locks)
{
    using Row = ZControlBaseComponent::PropertyRow;
    const bool locked = locks.general();
    properties.ZsetProperty(Row::decimalsRow, locked, identity.ZgetDecimal() + 1);
    properties.ZsetProperty(Row::displayUnitRow, locked, identity.ZgetDSPUnit());
    properties.ZsetProperty(Row::thirdPartyDescriptionRow, locked, identity.ZgetDescName());
    properties.ZsetProperty(Row::deviceIPRow, locked, identity.ZgetIPAddress());
    properties.ZsetProperty(Row::portRow, locked,
                            ZSaturatingConversions::ZclampToInt32((juce::int64) identity.ZgetPort()));
    properties.ZsetProperty(Row::protocolRow, locked, identity.ZgetTransport() + 1);
    // Keeping a connection open means nothing to a datagram protocol.
    if (identity.ZgetTransport() == 0)
        properties.ZsetProperty(Row::keepConnectedRow, locked, identity.ZgetTCPKeep());
    properties.ZsetProperty(Row::periodicReadRow, locked, identity.ZgetPeriodicRead());
}

void controlRowFillGeneric(ZObjectPropertySet& properties, ZControlBaseComponent& control,
                           const ZDSPGenericParameterID& first, const ControlRowLocks& locks)
{
    using Row = ZControlBaseComponent::PropertyRow;
    const ZBaseContainer* project = control.ZgetProjectContainer();
    if (project == nullptr)
        return;

    properties.ZsetProperty(Row::decimalsRow, locks.superUserOnly(), first.ZgetDecimal() + 1);
    properties.ZsetProperty(Row::displayUnitRow, locks.superUserOnly(), first.ZgetDSPUnit());
    if (control.ZgetParameterCount() > 1)
    {
        properties.ZsetProperty(Row::controlListRow, ControlRowLocks::open, controlRowGenericList(control, *project));
        return;
    }

    properties.ZsetProperty(Row::deviceNameRow, ControlRowLocks::fixed, controlRowGenericDeviceName(*project, first));
    properties.ZsetProperty(Row::descriptionRow, locks.superUserOnly(), control.ZgetDescription());
    if (! locks.superUser)
        return;
    properties.ZsetProperty(Row::deviceIPRow, locks.general(), first.ZgetIPAddress());
    properties.ZsetProperty(Row::periodicReadRow, locks.general(), first.ZgetPeriodicRead());
    properties.ZsetProperty(Row::networkDelayRow, locks.general(), control.ZgetNetworkDelay());
    properties.ZsetProperty(Row::nonControllableRow, locks.general(), ! control.ZisControllable());
}

void controlRowFillLuaDriver(ZObjectPropertySet& properties, ZControlBaseComponent& control,
                             const ZDSPGenericParameterID& first, const ControlRowLocks& locks)
{
    using Row = ZControlBaseComponent::PropertyRow;
    const ZBaseContainer* project = control.ZgetProjectContainer();
    const bool locked = locks.general();
    if (control.ZgetParameterCount() > 1)
    {
        if (project == nullptr)
            return;
        properties.ZsetProperty(Row::decimalsRow, locked, first.ZgetDecimal() + 1);
        properties.ZsetProperty(Row::displayUnitRow, locked, first.ZgetDSPUnit());
        properties.ZsetProperty(Row::controlListRow, ControlRowLocks::open, controlRowGenericList(control, *project));
        return;
    }

    properties.ZsetProperty(Row::decimalsRow, locked, first.ZgetDecimal() + 1);
    properties.ZsetProperty(Row::displayUnitRow, locked, first.ZgetDSPUnit());
    properties.ZsetProperty(Row::descriptionRow, locked, control.ZgetDescription());
    properties.ZsetProperty(Row::nonControllableRow, locked, ! control.ZisControllable());
    juce::String objectName;
    if (! first.ZgetKeyStringValue(0, objectName))
        objectName = "Unknown object name";
    properties.ZsetProperty(Row::luaObjectNameRow, locked, objectName);
    if (project != nullptr)
        properties.ZsetProperty(Row::deviceNameRow, ControlRowLocks::fixed,
                                controlRowGenericDeviceName(*project, first));
}

void controlRowFillZanvor(ZObjectPropertySet& properties, ZControlBaseComponent& control, bool identityRows,
                          const ControlRowLocks& locks)
{
    using Row = ZControlBaseComponent::PropertyRow;
    const ZBaseContainer* project = control.ZgetProjectContainer();
    auto* first = dynamic_cast<const ZDSPZanvorParameterID*>(control.ZgetParameter(0));
    if (project == nullptr || first == nullptr)
        return;

    const ControlRowModuleNames names(*project, *first);
    if (identityRows)
    {
        properties.ZsetProperty(Row::moduleTypeRow, ControlRowLocks::fixed, (int) first->ZgetModuleType());
        properties.ZsetProperty(Row::parameterNameRow, ControlRowLocks::fixed, names.parameterWithId(*first));
        properties.ZsetProperty(Row::deviceNameRow, ControlRowLocks::fixed, names.device);
        properties.ZsetProperty(Row::moduleNameRow, ControlRowLocks::fixed, names.moduleWithId(*first));
        properties.ZsetProperty(Row::channelRow, ControlRowLocks::fixed, first->ZgetChannelID() + 1);
        properties.ZsetProperty(Row::auxRow, ControlRowLocks::fixed, first->ZgetAuxID() + 1);
        return;
    }

    if (locks.superUser)
        properties.ZsetProperty(Row::nonControllableRow, locks.general(), ! control.ZisControllable());
    properties.ZsetProperty(Row::moduleTypeRow, ControlRowLocks::fixed, (int) first->ZgetModuleType());
    properties.ZsetProperty(Row::parameterNameRow, ControlRowLocks::fixed, names.parameterWithId(*first));

    juce::Array<juce::var> entries;
    for (int index = 0; index < control.ZgetParameterCount(); ++index)
    {
        auto* identity = dynamic_cast<const ZDSPZanvorParameterID*>(control.ZgetParameter(index));
        if (identity == nullptr)
            continue;
        const ControlRowModuleNames entry(*project, *identity);
        entries.add(entry.device + "\n  " + entry.moduleWithId(*identity) + ": Ch "
                    + juce::String(identity->ZgetChannelID() + 1) + " Aux " + juce::String(identity->ZgetAuxID() + 1));
    }
    properties.ZsetProperty(Row::controlListRow, ControlRowLocks::open, entries);
}
} // namespace

//==============================================================================
bool ZControlBaseComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZDragableComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    const ControlRowLocks locks { editable && interactive, ZisEditable(), ZSystemSettings::Zget().ZisSuperUser() };
    switch (kind)
    {
        case thirdPartyKind:
            if (auto* thirdParty = dynamic_cast<const ZDSP3rdPartyParameterID*>(ZgetParameter(0)))
                controlRowFillThirdParty(properties, *thirdParty, locks);
            break;
        case genericKind:
            if (auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(ZgetParameter(0)))
                controlRowFillGeneric(properties, *this, *generic, locks);
            break;
        case luaDriverKind:
            if (auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(ZgetParameter(0)))
                controlRowFillLuaDriver(properties, *this, *generic, locks);
            break;
        case zanvorKind:
            controlRowFillZanvor(properties, *this, zshowsParameterIdentityRows(), locks);
            break;
        default:
            break;
    }

    properties.ZsetProperty(showUnitRow, locks.editor(), showUnit);
    properties.ZsetProperty(maximumRow, locks.editor(), ZgetValueText(ZgetMaxValue()));
    properties.ZsetProperty(minimumRow, locks.editor(), ZgetValueText(ZgetMinValue()));
    properties.ZsetProperty(stepRow, locks.editor(), ZgetValueText(ZgetStep()));
    return true;
}

//==============================================================================
bool ZControlBaseComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();

    if (ZDragableComponent::ZsetPropertyValue(propertyId, value))
        return true;

    auto* thirdParty = kind == thirdPartyKind ? dynamic_cast<ZDSP3rdPartyParameterID*>(ZgetParameter(0)) : nullptr;
    auto* generic = kind == genericKind || kind == luaDriverKind
        ? dynamic_cast<ZDSPGenericParameterID*>(ZgetParameter(0))
        : nullptr;

    switch (propertyId)
    {
        case maximumRow:
            return zsetRangeLimitRow(value, true);
        case minimumRow:
            return zsetRangeLimitRow(value, false);
        case stepRow:
            return zsetStepRow(value);

        case showUnitRow:
            if ((bool) value == showUnit)
                return false;
            showUnit = (bool) value;
            ZrecomputeValueFields();
            return zacceptPropertyEdit();

        case controlListRow:
            return zremoveListedParameter(value);

        case networkDelayRow:
            if ((int) value == networkDelay)
                return false;
            networkDelay = (int) value;
            return zacceptPropertyEdit();

        case nonControllableRow:
            if ((bool) value == nonControllable)
                return false;
            nonControllable = (bool) value;
            return zacceptPropertyEdit();

        case descriptionRow:
            if (kind != genericKind && kind != luaDriverKind)
                return false;
            description = value.toString();
            return zacceptPropertyEdit();

        case luaObjectNameRow:
            if (kind != luaDriverKind || generic == nullptr || ! generic->ZsetKeyStringValue(0, value.toString()))
                return false;
            return zacceptPropertyEdit();

        default:
            return zsetDeviceRow(propertyId, value, thirdParty, generic);
    }
}

bool ZControlBaseComponent::zsetDeviceRow(int propertyId, const juce::var& value, ZDSP3rdPartyParameterID* thirdParty,
                                          ZDSPGenericParameterID* generic)
{
    if (thirdParty != nullptr)
        return zsetThirdPartyRow(propertyId, value, *thirdParty)
            || zsetDeviceIdentityRow(propertyId, value, *thirdParty);
    return generic != nullptr && zsetDeviceIdentityRow(propertyId, value, *generic);
}

template <typename Identity>
bool ZControlBaseComponent::zsetDeviceIdentityRow(int propertyId, const juce::var& value, Identity& identity)
{
    switch (propertyId)
    {
        case deviceIPRow:
        {
            const auto address = value.toString();
            if (ZparseIPToInt(address) == 0)
                return controlRowWarn(controlRowInvalidAddressMessage);
            identity.ZsetIPAddress(address);
            return zacceptPropertyEdit();
        }

        case periodicReadRow:
        {
            // Lua drivers decide themselves when they read.
            if (std::is_same_v<Identity, ZDSPGenericParameterID> && kind != genericKind)
                return false;
            const bool periodic = value;
            if (periodic == identity.ZgetPeriodicRead())
                return false;
            identity.ZsetPeriodicRead(periodic);
            return zacceptPropertyEdit();
        }

        case decimalsRow:
        {
            // The sheet offers the counts 0 to 4 as 1 to 5; anything else would reach the value
            // formats unchecked.
            const int decimals = (int) value - 1;
            if (decimals > controlRowHighestDecimals)
                return false;
            if (decimals < 0)
            {
                ZwriteLogString(ZLOG_WARNING,
                                "ZControlBaseComponent::ZsetPropertyValue: Decimal count refused: "
                                    + juce::String(decimals));
                return false;
            }
            bool changed = false;
            if (! identity.ZsetDecimal(decimals, changed))
                return false;
            return zacceptPropertyEdit();
        }

        case displayUnitRow:
        {
            bool changed = false;
            identity.ZsetDSPUnit(value.toString(), changed);
            valueText =
                identity.ZgetDSPValueText(currentRawValue) + (showUnit ? identity.ZgetDSPUnit() : juce::String());
            return zacceptPropertyEdit();
        }

        default:
            return false;
    }
}

bool ZControlBaseComponent::zsetThirdPartyRow(int propertyId, const juce::var& value,
                                              ZDSP3rdPartyParameterID& thirdParty)
{
    switch (propertyId)
    {
        case thirdPartyDescriptionRow:
            thirdParty.ZsetDescName(value.toString());
            return zacceptPropertyEdit();

        case portRow:
        {
            const auto port = (juce::int64) value;
            if (port == (juce::int64) thirdParty.ZgetPort())
                return false;
            if (port < 1 || port > 65535)
                return controlRowWarn(controlRowInvalidPortMessage);
            thirdParty.ZsetPort((juce::uint32) port);
            return zacceptPropertyEdit();
        }

        case protocolRow:
        {
            // The sheet offers TCP as 1 and UDP as 2; a transport the identity does not know
            // would leave the parameter without a way to its device.
            const int transport = (int) value - 1;
            if (transport != 0 && transport != 1)
            {
                ZwriteLogString(ZLOG_WARNING,
                                "ZControlBaseComponent::ZsetPropertyValue: Protocol refused: " + value.toString());
                return false;
            }
            if (transport == thirdParty.ZgetTransport())
                return false;
            thirdParty.ZsetTransport(transport);
            return zacceptPropertyEdit();
        }

        case keepConnectedRow:
            if ((bool) value == thirdParty.ZgetTCPKeep())
                return false;
            thirdParty.ZsetTCPKeep((bool) value);
            return zacceptPropertyEdit();

        default:
            return false;
    }
}

bool ZControlBaseComponent::zreadRangeRowText(const juce::var& value, int& rawValue) const
{
    // Exponents and other spellings are refused before reading, so a typed limit is a plain
    // decimal; its raw form saturates instead of overflowing.
    const auto text = value.toString();
    if (! ZisDecimalText(text))
        return false;
    double real = 0.0;
    ZparseReal(text.toStdString(), real);
    // The rows show their limits in the parameter's own units, so the text is read in them too,
    // whatever range a subclass shows its value in.
    rawValue = ZControlBaseComponent::ZrealToValue(real);
    return true;
}

bool ZControlBaseComponent::zsetRangeLimitRow(const juce::var& value, bool upper)
{
    int rawValue = 0;
    if (! zreadRangeRowText(value, rawValue))
        return false;

    int& limit = upper ? maximum : minimum;
    if (rawValue == limit)
        return false;
    if (upper ? rawValue <= minimum : rawValue >= maximum)
        return controlRowWarn(upper ? controlRowMaximumBelowMessage : controlRowMinimumAboveMessage);

    limit = rawValue;
    ZsyncGenericParameterRange();
    return zacceptPropertyEdit();
}

bool ZControlBaseComponent::zsetStepRow(const juce::var& value)
{
    int rawValue = 0;
    if (! zreadRangeRowText(value, rawValue) || rawValue == step)
        return false;
    step = rawValue;
    return zacceptPropertyEdit();
}

bool ZControlBaseComponent::zremoveListedParameter(const juce::var& value)
{
    // Anything but a whole number would read as position 0 and remove the first parameter.
    if (! value.isInt() && ! value.isInt64())
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZControlBaseComponent::ZsetPropertyValue: Control list position refused: " + value.toString());
        return false;
    }
    const int position = (int) value;
    const int count = ZgetParameterCount();
    if (count < 2 || position < 0 || position >= count)
        return false;
    if (! ZremoveDSPParameter(ZgetParameter(position)))
        return controlRowWarn(controlRowRemovalFailedMessage);
    return zacceptPropertyEdit();
}

bool ZControlBaseComponent::zacceptPropertyEdit()
{
    ZmarkModified(true);
    return true;
}

void ZControlBaseComponent::ZsyncGenericParameterRange()
{
    ZASSERT_MESSAGE_THREAD();

    auto* generic = kind == luaDriverKind ? dynamic_cast<ZDSPGenericParameterID*>(ZgetParameter(0)) : nullptr;
    if (generic == nullptr)
        return;

    // Each setter keeps the parameter's range ordered: a bound that would cross the other is
    // left as it was. An unset bound of the control means no limit, which is no range a device
    // parameter could take.
    bool maximumChanged = false, minimumChanged = false;
    if (maximum != noMaximum)
        generic->ZsetDSPMax(maximum, maximumChanged);
    if (minimum != noMinimum)
        generic->ZsetDSPMin(minimum, minimumChanged);
    if (maximumChanged || minimumChanged)
        ZmarkModified(true);
}

//==============================================================================
juce::String ZControlBaseComponent::zcolourFromSheet(const juce::var& value)
{
    const auto name = value.toString();
    return name == "DEFAULT" ? juce::String() : name;
}

bool ZControlBaseComponent::zreadSheetNumber(const juce::var& value, double& number)
{
    if (value.isString())
    {
        if (! ZisDecimalText(value.toString()))
            return false;
        ZparseReal(value.toString().toStdString(), number);
    }
    else if (value.isDouble() || value.isInt() || value.isInt64())
    {
        number = (double) value;
    }
    else
    {
        return false;
    }
    return std::isfinite(number);
}

void ZControlBaseComponent::zfillActionValueRow(ZObjectPropertySet& properties, bool locked,
                                                const juce::String& typedText) const
{
    const auto names = ZgetValueListTexts();
    if (names.isEmpty())
    {
        properties.ZsetProperty(actionValueTextRow, locked, typedText);
        return;
    }
    properties.ZsetProperty(actionValueChoiceRow, locked, ZgetValueText(fixedValue));
    if (auto* slot = properties.ZgetSlot(actionValueChoiceRow))
        slot->ZsetChoices(names, ZgetValueListIDs());
}

bool ZControlBaseComponent::zsetActionValueRow(int propertyId, const juce::var& value)
{
    int chosen = 0;
    if (propertyId == actionValueTextRow)
    {
        double real = 0.0;
        if (! zreadSheetNumber(value, real))
            return false;
        chosen = ZrealToValueInRange(real);
    }
    else if (propertyId == actionValueChoiceRow)
    {
        // A name the list does not hold, or one whose id stands for no value, changes nothing.
        const int index = ZgetValueListTexts().indexOf(value.toString());
        const auto ids = ZgetValueListIDs();
        if (index < 0 || index >= ids.size() || ids[index] <= 0)
            return false;
        chosen = ids[index] - 1;
    }
    else
    {
        return false;
    }

    if (chosen == fixedValue)
        return false;
    fixedValue = chosen;
    return zacceptPropertyEdit();
}
