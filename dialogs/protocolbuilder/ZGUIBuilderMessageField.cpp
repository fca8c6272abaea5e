#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "gui/ZLookAndFeel.h"
#include "platform/ZThreadCheck.h"
#include "thirdparty/protocol/ZGenericFieldDescription.h"
#include "thirdparty/protocol/ZGenericTypes.h"

#include <algorithm>

namespace
{
constexpr juce::uint32 unsetChoiceBackground = 0xFFFFC0CB, plainBoxBackground = 0xFFEEEEEE;

struct TypeChoice
{
    int type;
    const char* text;
};

constexpr TypeChoice fieldDataTypes[] = {
    { 0, "Binary Data" },
    { 10, "uint8" },
    { 11, "uint16" },
    { 12, "uint32" },
    { 13, "uint64" },
    { 14, "int8" },
    { 15, "int16" },
    { 16, "int32" },
    { 17, "int64" },
    { 18, "double" },
    { 19, "float" },
    { 20, "boolean (True/False)" },
    { 21, "boolean (Yes/No)" },
    { 22, "boolean (On/off)" },
    { 30, "ASCII" },
    { 31, "Quoted ASCII" },
    { 32, "Double Quoted ASCII" },
    { 33, "ASCII (Hex Byte)" },
    { 34, "ASCII (Double)" },
    { 35, "ASCII (int32)" },
};

bool isAmongNumbers(const std::vector<int>* numbers, int number)
{
    return numbers != nullptr && std::find(numbers->begin(), numbers->end(), number) != numbers->end();
}

bool hasFieldSource(const ZGenericFieldDescription& f)
{
    return f.ZisKey() || f.ZisDeviceKey() || f.ZisValue() || f.ZisDynamicUDPPort() || f.ZisProxy()
        || f.ZisSequenceNumber();
}

bool isTextFieldType(int type)
{
    return ZisTerminatedFieldType(type);
}

void paintBoxBackground(juce::ComboBox& box, juce::uint32 colour)
{
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colour(colour));
}

void styleFieldCaption(juce::Label& label, juce::Justification justification)
{
    ZBuilderLook::ZstyleLabel(label, ZgetStandardFontHeights().h15, justification);
}

// Every row offers the same widths and terminator bytes, and a protocol has hundreds of rows: the
// lists are made once and each box takes a copy that shares their texts.
const juce::PopupMenu& widthChoices()
{
    static const juce::PopupMenu menu = []
    {
        juce::PopupMenu m;
        m.addItem(ZGUIBuilderMessageField::variableWidthItem, "Variable");
        m.addSeparator();
        for (int bytes = 1; bytes <= 60; ++bytes)
            m.addItem(bytes, juce::String(bytes));
        return m;
    }();
    return menu;
}

const juce::PopupMenu& terminationChoices()
{
    static const juce::PopupMenu menu = []
    {
        juce::PopupMenu m;
        for (int byte = 0; byte < 256; ++byte)
            m.addItem(byte + 1, "0x" + juce::String::toHexString(byte).paddedLeft('0', 2));
        return m;
    }();
    return menu;
}

/** Item id of a type in a box whose ids are type + 1; none (0) for a type no box can hold. */
int fieldTypeItem(int type)
{
    return type >= 0 && type < 1000 ? type + 1 : 0;
}
} // namespace

ZGUIBuilderMessageField::ZGUIBuilderMessageField(ZGenericFieldDescription* fieldToEdit, int messageDirection,
                                                 const Numbers* keys, const Definitions* keyDefs,
                                                 const Numbers* devices, const Definitions* deviceDefs,
                                                 const Numbers* tables, bool isEditable)
    : field(fieldToEdit), direction(messageDirection), keyNumbers(keys), keyDefinitions(keyDefs),
      deviceNumbers(devices), deviceDefinitions(deviceDefs), lookupTableIDs(tables), editable(isEditable)
{
    const std::pair<juce::Label*, const char*> captions[] = {
        { &valueLabel, "Hardcoded Value :" },
        { &byteOrderLabel, "Little Endian Byte Order :" },
        { &checkSumLabel, "Include in ChcekSum :" },
        { &formatLabel, "Format String :" },
        { &lookupTableLabel, "String look up table :" },
        { &terminationLabel, "Termination Byte :" },
        { &readTerminationLabel, "Read Term Byte :" },
        { &writeTerminationLabel, "Write Term Byte :" },
        { &parameterLabel, "Parameter :" },
    };
    for (const auto& [label, text] : captions)
    {
        label->setText(text, juce::dontSendNotification);
        styleFieldCaption(*label, juce::Justification::right);
        addAndMakeVisible(label);
    }
    styleFieldCaption(titleLabel, juce::Justification::centred);
    addAndMakeVisible(titleLabel);

    for (auto* box : { &kindBox, &validateBox, &dataTypeBox, &checkSumTypeBox, &rawTypeBox, &widthBox, &lookupTableBox,
                       &terminationBox, &keyBox, &deviceBox })
    {
        ZBuilderLook::ZstyleComboBox(*box, juce::Justification::centredLeft);
        box->addListener(this);
        addAndMakeVisible(box);
    }
    kindBox.setColour(juce::ComboBox::textColourId, juce::Colours::black);
    validateBox.setColour(juce::ComboBox::textColourId, juce::Colours::black);
    for (auto* toggle : { &byteOrderToggle, &checkSumToggle, &readTerminationToggle, &writeTerminationToggle })
    {
        toggle->addListener(this);
        addAndMakeVisible(toggle);
    }

    kindBox.addItem("Hardcode Value", hardcodedKind);
    kindBox.addSeparator();
    kindBox.addItem("Control Objet Value", valueKind);
    kindBox.addSeparator();
    kindBox.addItem("Control Object Parameter", keyKind);
    kindBox.addItem("Device Parameter", deviceKind);
    kindBox.addSeparator();
    kindBox.addItem("Message Sequence Number", sequenceKind);
    kindBox.addItem("Message Check Sum", checksumKind);
    kindBox.addSeparator();
    kindBox.addItem("Unknown", unknownKindItem);

    validateBox.addItem("Validate Incoming Value", hardcodedKind);
    validateBox.addSeparator();
    validateBox.addItem("General Data", generalDataKind);

    for (const auto& choice : fieldDataTypes)
        dataTypeBox.addItem(choice.text, choice.type + 1);
    checkSumTypeBox.addItem("CheckSum", checksumTypeItem);
    rawTypeBox.addItem("Binary Data", Z_FIELD_BINARY + 1);
    rawTypeBox.addItem("ASCII", Z_FIELD_ASCII + 1);

    *widthBox.getRootMenu() = widthChoices();
    *terminationBox.getRootMenu() = terminationChoices();

    ZfillKeyParameterChoices();
    ZfillDeviceParameterChoices();
    ZfillLookupTableChoices();
    ZrefreshFromField();
    ZupdateControlStates();
    ZupdateComponentLayout();
}

ZGUIBuilderMessageField::~ZGUIBuilderMessageField()
{
    ZdetachField();
    for (auto* box : { &kindBox, &validateBox, &dataTypeBox, &checkSumTypeBox, &rawTypeBox, &widthBox, &lookupTableBox,
                       &terminationBox, &keyBox, &deviceBox })
        box->removeListener(this);
    for (auto* editor : { valueEditor.get(), formatEditor.get() })
        if (editor != nullptr)
            editor->removeListener(this);
    for (auto* toggle : { &byteOrderToggle, &checkSumToggle, &readTerminationToggle, &writeTerminationToggle })
        toggle->removeListener(this);
}

int ZGUIBuilderMessageField::ZgetFieldKind(const ZGenericFieldDescription& f)
{
    if (f.ZisKey())
        return keyKind;
    if (f.ZisDeviceKey())
        return deviceKind;
    if (f.ZisValue())
        return valueKind;
    if (f.ZisDynamicUDPPort())
        return udpPortKind;
    if (f.ZisProxy())
        return proxyKind;
    if (f.ZisSequenceNumber())
        return sequenceKind;
    if (f.ZhasDefinedValue())
        return hardcodedKind;
    if (f.ZgetType() == Z_FIELD_CHECKSUM)
        return checksumKind;
    return unknownKindItem;
}

//==============================================================================
bool ZGUIBuilderMessageField::valueGroupShown() const
{
    if (direction == 0)
        return field->ZhasDefinedValue() && ! hasFieldSource(*field);
    return direction == 1 && field->ZgetValidate();
}

void ZGUIBuilderMessageField::ZupdateComponentLayout()
{
    if (field == nullptr)
        return;
    const int type = field->ZgetType();
    const bool source = hasFieldSource(*field);

    titleLabel.setBounds(0, 0, 80, 20);
    int x = 100;
    const auto showAt = [](juce::Component& c, juce::Rectangle<int> bounds)
    {
        c.setBounds(bounds);
        c.setVisible(true);
    };
    if (direction == 0)
    {
        juce::ComboBox* shown = source  ? &dataTypeBox
            : field->ZhasDefinedValue() ? &rawTypeBox
            : type == Z_FIELD_CHECKSUM  ? &checkSumTypeBox
                                        : nullptr;
        if (shown != nullptr)
        {
            for (auto* box : { &dataTypeBox, &rawTypeBox, &checkSumTypeBox })
                box->setVisible(box == shown);
            shown->setBounds(100, 0, 120, 20);
        }
        validateBox.setVisible(false);
        showAt(kindBox, { 240, 0, 150, 20 });
        x = 410;
    }
    else if (direction == 1)
    {
        checkSumTypeBox.setVisible(false);
        kindBox.setVisible(false);
        auto& shown = field->ZgetValidate() ? rawTypeBox : dataTypeBox;
        (field->ZgetValidate() ? dataTypeBox : rawTypeBox).setVisible(false);
        showAt(shown, { 100, 0, 120, 20 });
        showAt(validateBox, { 240, 0, 150, 20 });
        x = 410;
    }

    showAt(widthBox, { x, 0, 70, 20 });
    x += 90;

    const bool valueShown = valueGroupShown();
    valueLabel.setVisible(valueShown);
    if (valueShown)
    {
        valueLabel.setBounds(x, 0, 100, 20);
        showAt(editorFor(valueEditor), { x + 100, 0, 200, 20 });
        x += 320;
    }
    else if (valueEditor != nullptr)
        valueEditor->setVisible(false);

    parameterLabel.setVisible(false);
    keyBox.setVisible(false);
    deviceBox.setVisible(false);
    if (direction == 0)
    {
        for (auto [box, uses] :
             { std::pair { &keyBox, field->ZisKey() }, std::pair { &deviceBox, field->ZisDeviceKey() } })
        {
            if (! uses)
                continue;
            showAt(parameterLabel, { x, 0, 100, 20 });
            showAt(*box, { x + 100, 0, 120, 20 });
            x += 240;
        }
    }

    if (isTextFieldType(type) && ! field->ZisFixedWidth())
    {
        showAt(terminationLabel, { x, 0, 120, 20 });
        showAt(terminationBox, { x + 120, 0, 70, 20 });
        x += 210;
        if (direction == 0 || direction == 1)
        {
            auto& label = direction == 0 ? writeTerminationLabel : readTerminationLabel;
            auto& toggle = direction == 0 ? writeTerminationToggle : readTerminationToggle;
            (direction == 0 ? readTerminationLabel : writeTerminationLabel).setVisible(false);
            (direction == 0 ? readTerminationToggle : writeTerminationToggle).setVisible(false);
            showAt(label, { x, 0, 120, 20 });
            showAt(toggle, { x + 120, 0, 20, 20 });
            x += 160;
        }
    }
    else
    {
        for (auto* c : std::initializer_list<juce::Component*> { &terminationLabel, &terminationBox,
                                                                 &readTerminationLabel, &readTerminationToggle,
                                                                 &writeTerminationLabel, &writeTerminationToggle })
            c->setVisible(false);
    }

    const auto group =
        [&](bool shown, juce::Component& label, juce::Component* control, int labelWidth, int controlWidth, int step)
    {
        label.setVisible(shown);
        if (control != nullptr)
            control->setVisible(shown);
        if (! shown)
            return;
        showAt(label, { x, 0, labelWidth, 20 });
        showAt(*control, { x + labelWidth, 0, controlWidth, 20 });
        x += step;
    };
    const bool value = field->ZisValue();
    group(value, byteOrderLabel, &byteOrderToggle, 140, 20, 180);
    group(value && isTextFieldType(type), lookupTableLabel, &lookupTableBox, 100, 100, 220);
    const bool formatShown = value && isTextFieldType(type) && direction == 0 && field->ZgetStringTableID() == -1;
    group(formatShown, formatLabel, formatShown ? &editorFor(formatEditor) : formatEditor.get(), 80, 100, 200);
    group(direction == 0 && messageHasCheckSum && type != Z_FIELD_CHECKSUM, checkSumLabel, &checkSumToggle, 120, 20,
          160);

    zapplySize(getBounds().withSize(x, 25));
}

void ZGUIBuilderMessageField::ZupdateControlStates()
{
    if (field == nullptr)
        return;
    const int type = field->ZgetType();
    const bool source = hasFieldSource(*field);
    const bool hardcoded = field->ZhasDefinedValue();

    kindBox.setEnabled(editable);
    paintBoxBackground(kindBox,
                       ! editable ? ZBuilderLook::ZgetEditBackground(false).getARGB()
                           : ZgetFieldKind(*field) == unknownKindItem
                           ? unsetChoiceBackground
                           : ZBuilderLook::ZgetEditBackground(true).getARGB());
    ZBuilderLook::ZsetComboBoxEnabled(validateBox, editable);

    for (auto* box : { &dataTypeBox, &checkSumTypeBox, &rawTypeBox })
        box->setEnabled(false);
    juce::ComboBox* typeBox = nullptr;
    const auto fixedKindBox = [&]() -> juce::ComboBox* {
        return hardcoded ? &rawTypeBox : type == Z_FIELD_CHECKSUM ? &checkSumTypeBox : nullptr;
    };
    if (direction == 0)
        typeBox = source ? &dataTypeBox : fixedKindBox();
    else if (direction == 1 && ! field->ZgetValidate())
        typeBox = &dataTypeBox;
    else
        typeBox = fixedKindBox();
    if (typeBox != nullptr)
        typeBox->setEnabled(editable);

    const bool widthEditable = (type == Z_FIELD_BINARY || isTextFieldType(type))
        && (direction == 0 || (direction == 1 && ! field->ZgetValidate()));
    ZBuilderLook::ZsetComboBoxEnabled(widthBox, editable && widthEditable);
    updateEditorStates();
    for (auto* box : { &terminationBox, &keyBox, &deviceBox, &lookupTableBox })
        ZBuilderLook::ZsetComboBoxEnabled(*box, editable);
    for (auto* toggle : { &byteOrderToggle, &checkSumToggle, &readTerminationToggle, &writeTerminationToggle })
        toggle->setEnabled(editable);
}

void ZGUIBuilderMessageField::showParameter(juce::ComboBox& box, const Numbers* numbers, bool fieldUsesBox)
{
    // A number whose definition lost its name has no entry: it shows as unset too.
    const int number = field->ZgetParamNum();
    if (fieldUsesBox && isAmongNumbers(numbers, number) && box.indexOfItemId(number + 1) >= 0)
    {
        box.setSelectedId(number + 1, juce::dontSendNotification);
        paintBoxBackground(box, plainBoxBackground);
    }
    else
    {
        box.setSelectedId(unknownParameterItem, juce::dontSendNotification);
        paintBoxBackground(box, unsetChoiceBackground);
    }
}

int ZGUIBuilderMessageField::lookupTableItem() const
{
    const int table = field->ZgetStringTableID();
    return table >= 0 && isAmongNumbers(lookupTableIDs, table) ? table + 1 : noTableItem;
}

void ZGUIBuilderMessageField::ZrefreshFromField()
{
    if (field == nullptr)
        return;
    const int type = field->ZgetType();
    if (direction == 0)
    {
        paintBoxBackground(kindBox, plainBoxBackground);
        const int kind = ZgetFieldKind(*field);
        kindBox.setSelectedId(kind, juce::dontSendNotification);
        if (hasFieldSource(*field))
            dataTypeBox.setSelectedId(fieldTypeItem(type), juce::dontSendNotification);
        else if (field->ZhasDefinedValue())
        {
            if (valueEditor != nullptr)
                valueEditor->setText(field->ZgetDefinedValueText(), false);
            rawTypeBox.setSelectedId(fieldTypeItem(type), juce::dontSendNotification);
        }
        else if (type == Z_FIELD_CHECKSUM)
            checkSumTypeBox.setSelectedId(checksumTypeItem, juce::dontSendNotification);
        if (kind == unknownKindItem)
            paintBoxBackground(kindBox, unsetChoiceBackground);
    }
    else if (direction == 1)
    {
        const bool validate = field->ZgetValidate();
        validateBox.setSelectedId(validate ? hardcodedKind : generalDataKind, juce::dontSendNotification);
        if (validate && valueEditor != nullptr)
            valueEditor->setText(field->ZgetDefinedValueText(), false);
        (validate ? rawTypeBox : dataTypeBox).setSelectedId(fieldTypeItem(type), juce::dontSendNotification);
    }

    const int width = field->ZgetWidth();
    widthBox.setSelectedId(field->ZisFixedWidth() && width > 0 ? width : variableWidthItem, juce::dontSendNotification);
    showParameter(keyBox, keyNumbers, field->ZisKey());
    showParameter(deviceBox, deviceNumbers, field->ZisDeviceKey());
    if (isTextFieldType(type) && ! field->ZisFixedWidth())
    {
        terminationBox.setSelectedId(field->ZgetTerminatorByte() + 1, juce::dontSendNotification);
        readTerminationToggle.setToggleState(field->ZgetReadTerminator(), juce::dontSendNotification);
        writeTerminationToggle.setToggleState(field->ZgetWriteTerminator(), juce::dontSendNotification);
    }
    byteOrderToggle.setToggleState(field->ZisLittleEndian(), juce::dontSendNotification);
    checkSumToggle.setToggleState(field->ZisChecksumCovered(), juce::dontSendNotification);
    if (formatEditor != nullptr)
        formatEditor->setText(field->ZgetFormat(), false);
    lookupTableBox.setSelectedId(lookupTableItem(), juce::dontSendNotification);
}

void ZGUIBuilderMessageField::ZrefreshFromField(int)
{
    ZrefreshFromField();
}

//==============================================================================
void ZGUIBuilderMessageField::fillParameterChoices(juce::ComboBox& box, const Numbers* numbers,
                                                   const Definitions* definitions, bool fieldUsesBox)
{
    // Clearing a box that showed a choice reports the change later, as a user's choice would; the
    // callback then stores the choice the refill leaves. A row gone by then hears nothing.
    const bool hadChoice = box.getSelectedId() != 0;
    box.clear(juce::dontSendNotification);
    if (definitions != nullptr)
    {
        const size_t count = std::min(numbers->size(), definitions->size());
        for (size_t i = 0; i < count; ++i)
        {
            const auto* definition = (*definitions)[i].get();
            const int number = (*numbers)[i];
            if (definition != nullptr && definition->ZgetName().isNotEmpty() && number != -1)
                box.addItem(definition->ZgetName(), number + 1);
        }
    }
    box.addItem("Unknown", unknownParameterItem);
    showParameter(box, numbers, fieldUsesBox);
    if (hadChoice)
    {
        juce::Component::SafePointer<ZGUIBuilderMessageField> self(this);
        juce::MessageManager::callAsync(
            [self, target = &box]
            {
                if (self != nullptr)
                    self->comboBoxChanged(target);
            });
    }
}

void ZGUIBuilderMessageField::ZfillKeyParameterChoices()
{
    if (field == nullptr || keyNumbers == nullptr)
        return;
    fillParameterChoices(keyBox, keyNumbers, keyDefinitions, field->ZisKey());
}

void ZGUIBuilderMessageField::ZfillDeviceParameterChoices()
{
    if (field == nullptr || deviceNumbers == nullptr)
        return;
    fillParameterChoices(deviceBox, deviceNumbers, deviceDefinitions, field->ZisDeviceKey());
}

void ZGUIBuilderMessageField::ZfillLookupTableChoices()
{
    if (field == nullptr || lookupTableIDs == nullptr)
        return;
    const bool hadChoice = lookupTableBox.getSelectedId() != 0;
    lookupTableBox.clear(juce::dontSendNotification);
    lookupTableBox.addItem("None", noTableItem);
    for (const int table : *lookupTableIDs)
        if (table >= 0 && table + 1 != noTableItem)
            lookupTableBox.addItem(juce::String(table), table + 1);
    lookupTableBox.setSelectedId(lookupTableItem(), juce::dontSendNotification);
    if (hadChoice)
    {
        juce::Component::SafePointer<ZGUIBuilderMessageField> self(this);
        juce::MessageManager::callAsync(
            [self]
            {
                if (self != nullptr)
                    self->comboBoxChanged(&self->lookupTableBox);
            });
    }
}

//==============================================================================
void ZGUIBuilderMessageField::ZsetMessageDirection(int newDirection)
{
    direction = newDirection;
    ZupdateControlStates();
    ZupdateComponentLayout();
}

void ZGUIBuilderMessageField::ZsetMessageHasCheckSum(bool hasCheckSum)
{
    messageHasCheckSum = hasCheckSum;
    if (! hasCheckSum && field != nullptr)
        field->ZsetChecksumCovered(false);
    ZupdateComponentLayout();
}

void ZGUIBuilderMessageField::ZsetFieldTitle(const juce::String& text)
{
    title = text;
    titleLabel.setText(text, juce::dontSendNotification);
}

void ZGUIBuilderMessageField::remap(const std::unordered_map<int, int>& newNumbers, bool keys)
{
    if (field == nullptr || ! (keys ? field->ZisKey() : field->ZisDeviceKey()))
        return;
    const auto found = newNumbers.find(field->ZgetParamNum());
    if (found == newNumbers.end())
        return;
    if (found->second < -128 || found->second > 127)
    {
        // Stored wrapped, the number would name another definition.
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUIBuilderMessageField::remap: parameter number " + juce::String(found->second)
                            + " does not fit PARAM_NUM; the field keeps its number");
        return;
    }
    field->ZsetParamNum((juce::int8) found->second);
}

void ZGUIBuilderMessageField::ZremapKeyParameterNumber(const std::unordered_map<int, int>& newNumbers)
{
    remap(newNumbers, true);
}

void ZGUIBuilderMessageField::ZremapDeviceParameterNumber(const std::unordered_map<int, int>& newNumbers)
{
    remap(newNumbers, false);
}

ZTextEditor& ZGUIBuilderMessageField::editorFor(std::unique_ptr<ZTextEditor>& editor)
{
    if (editor != nullptr)
        return *editor;
    editor = std::make_unique<ZTextEditor>();
    ZBuilderLook::ZstyleTextEditor(*editor);
    addChildComponent(*editor);
    // Filled as the refresh would have filled it, before the row hears its changes.
    if (field != nullptr)
    {
        if (&editor == &formatEditor)
            editor->setText(field->ZgetFormat(), false);
        else if (valueGroupShown())
            editor->setText(field->ZgetDefinedValueText(), false);
    }
    updateEditorStates();
    editor->addListener(this);
    return *editor;
}

void ZGUIBuilderMessageField::updateEditorStates()
{
    if (valueEditor != nullptr)
        ZBuilderLook::ZsetEditorEnabled(*valueEditor, editable && field != nullptr && valueGroupShown());
    if (formatEditor != nullptr)
        ZBuilderLook::ZsetEditorEnabled(*formatEditor, editable);
}

void ZGUIBuilderMessageField::ZdetachField()
{
    field = nullptr;
    keyNumbers = nullptr;
    deviceNumbers = nullptr;
    editable = false;
}

//==============================================================================
void ZGUIBuilderMessageField::fullUpdate()
{
    ZrefreshFromField();
    ZupdateControlStates();
    ZupdateComponentLayout();
}

/** A hard-coded field is one whose value gives bytes, so choosing that kind for a field without a
    value gives it "0" of its type (raw bytes when its type takes no "0"); otherwise the choice would
    leave a field that has no kind at all. */
static void giveFixedValue(ZGenericFieldDescription& f, const juce::String& text)
{
    f.ZsetDefinedValue(text);
    if (f.ZhasDefinedValue())
        return;
    f.ZsetDefinedValue("0");
    if (! f.ZhasDefinedValue())
    {
        f.ZsetFieldDataType(Z_FIELD_BINARY);
        f.ZsetDefinedValue("0");
    }
}

void ZGUIBuilderMessageField::kindChosen(int kind)
{
    const bool wasCheckSum = field->ZgetType() == Z_FIELD_CHECKSUM;
    switch (kind)
    {
        case keyKind:
            field->ZsetAsKey();
            break;
        case deviceKind:
            field->ZsetAsDeviceKey();
            break;
        case valueKind:
            field->ZsetAsValue();
            break;
        case sequenceKind:
            field->ZsetAsSequenceNumber();
            break;
        case hardcodedKind:
            field->ZsetAsFixedValue();
            giveFixedValue(*field, field->ZgetDefinedValueText());
            break;
        case checksumKind:
            field->ZsetAsCheckSum();
            break;
        default:
            break;
    }
    if (wasCheckSum || kind == checksumKind)
    {
        const juce::Component::SafePointer<ZGUIBuilderMessageField> self(this);
        ZnotifyCheckSumFieldChanged();
        if (self == nullptr)
            return;
    }
    fullUpdate();
}

void ZGUIBuilderMessageField::validateChosen(int kind)
{
    const auto text = field->ZgetDefinedValueText();
    field->ZsetAsSequenceNumber();
    if (kind == hardcodedKind)
    {
        field->ZsetValidate(true);
        giveFixedValue(*field, text);
    }
    fullUpdate();
}

void ZGUIBuilderMessageField::parameterChosen(juce::ComboBox& box, const Numbers* numbers)
{
    const int number = box.getSelectedId() - 1;
    // PARAM_NUM is a signed byte: a number beyond it would name another definition once stored.
    const bool fits = number >= -128 && number <= 127;
    if (fits && isAmongNumbers(numbers, number))
    {
        if (field->ZisKey() || field->ZisDeviceKey())
            field->ZsetParamNum((juce::int8) number);
        paintBoxBackground(box, plainBoxBackground);
        return;
    }
    if (! fits && box.getSelectedId() != unknownParameterItem)
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUIBuilderMessageField::comboBoxChanged: parameter number " + juce::String(number)
                            + " does not fit PARAM_NUM; choice refused");
    paintBoxBackground(box, unsetChoiceBackground);
    box.setSelectedId(unknownParameterItem, juce::dontSendNotification);
}

void ZGUIBuilderMessageField::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    if (field == nullptr || box == nullptr || box->getSelectedId() == 0)
        return;
    const int item = box->getSelectedId();
    if (box == &kindBox)
        kindChosen(item);
    else if (box == &validateBox)
        validateChosen(item);
    else if (box == &dataTypeBox || box == &checkSumTypeBox || box == &rawTypeBox)
    {
        field->ZsetFieldDataType(item - 1);
        fullUpdate();
    }
    else if (box == &widthBox)
    {
        field->ZsetFixedWidth(item != variableWidthItem, item);
        fullUpdate();
    }
    else if (box == &terminationBox)
        field->ZsetTermination((juce::uint8)(item - 1), direction == 1 && readTerminationToggle.getToggleState(),
                               direction == 0 && writeTerminationToggle.getToggleState());
    else if (box == &keyBox)
        parameterChosen(keyBox, keyNumbers);
    else if (box == &deviceBox)
        parameterChosen(deviceBox, deviceNumbers);
    else if (box == &lookupTableBox)
        field->ZsetStringTableID(item == noTableItem ? -1 : item - 1);
}

void ZGUIBuilderMessageField::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (field == nullptr || button == nullptr)
        return;
    const bool on = button->getToggleState();
    if (button == &readTerminationToggle)
        field->ZsetTermination(field->ZgetTerminatorByte(), on, false);
    else if (button == &writeTerminationToggle)
        field->ZsetTermination(field->ZgetTerminatorByte(), false, on);
    else if (button == &byteOrderToggle)
        field->ZsetLittleEndian(on);
    else if (button == &checkSumToggle)
        field->ZsetChecksumCovered(on);
}

void ZGUIBuilderMessageField::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    commit(editor);
}

void ZGUIBuilderMessageField::textEditorFocusLost(juce::TextEditor& editor)
{
    commit(editor);
}

void ZGUIBuilderMessageField::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ZrefreshFromField();
}

void ZGUIBuilderMessageField::commit(juce::TextEditor& editor)
{
    ZASSERT_MESSAGE_THREAD();
    if (field == nullptr || committing)
        return;
    const auto text = editor.getText();
    if (&editor == formatEditor.get())
    {
        if (text != field->ZgetFormat())
            field->ZsetFormat(text);
        return;
    }
    if (&editor != valueEditor.get() || text == field->ZgetDefinedValueText())
        return;

    juce::String message;
    if (! field->ZvalidateValueText(text, message))
    {
        const juce::Component::SafePointer<ZGUIBuilderMessageField> self(this);
        committing = true;
        ZwarnOkCancel(message);
        if (self != nullptr)
            committing = false;
        return;
    }
    field->ZsetDefinedValue(text);
    field->ZfitWidthToDefinedValue();
    fullUpdate();
}
