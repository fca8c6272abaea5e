#include "dialogs/protocolbuilder/ZGUIBuilderMessageProcessing.h"

#include "app/ZAlerts.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "gui/ZLookAndFeel.h"
#include "platform/ZThreadCheck.h"
#include "thirdparty/protocol/ZGenericFieldDescription.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericTypes.h"
#include "thirdparty/protocol/ZGenericValueText.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr juce::uint32 keySetBackground = 0xFFEEEEEE, keyUnsetBackground = 0xFFFFC0CB, widthBackground = 0xFF9A9A9A;

void styleProcessingLabel(juce::Label& label, juce::Justification justification)
{
    ZBuilderLook::ZstyleLabel(label, ZgetStandardFontHeights().h15, justification);
}

void styleProcessingBox(juce::ComboBox& box)
{
    ZBuilderLook::ZstyleComboBox(box, juce::Justification::centredLeft);
}

void setKeyBoxBackground(juce::ComboBox& box, bool set)
{
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colour(set ? keySetBackground : keyUnsetBackground));
}

/** The little-endian integer of the bytes, sign-extended from the top byte when signed. */
juce::int64 readLittleEndian(const juce::MemoryBlock& bytes, bool isSigned)
{
    juce::uint64 value = 0;
    const auto size = std::min<size_t>(bytes.getSize(), 8);
    for (size_t i = 0; i < size; ++i)
        value |= (juce::uint64)(juce::uint8) bytes[i] << (8 * i);
    if (isSigned && size > 0 && size < 8 && (value >> (8 * size - 1)) != 0)
        value |= ~juce::uint64 {} << (8 * size);
    return (juce::int64) value;
}
/** A real as the value box shows it: always with a decimal point, as a type's default is. */
juce::String realValueText(double number)
{
    auto text = juce::String(number);
    return text.containsAnyOf(".eEn") ? text : text + ".0";
}
} // namespace

ZGUIBuilderMessageProcessing::ZGUIBuilderMessageProcessing(ZGenericProcessProxy* processProxy, const Definitions* keys,
                                                           const std::vector<int>* ids, const FieldRows* fields,
                                                           bool isEditable)
    : proxy(processProxy), keyDefinitions(keys), fieldIDs(ids), fieldRows(fields), editable(isEditable)
{
    const std::tuple<juce::Label*, const char*, juce::Rectangle<int>> captions[] = {
        { &valueSourceLabel, "Data Value Source", { 0, 10, 100, 20 } },
        { &bitMaskLabel, "Value Bit Mask", { 220, 10, 90, 20 } },
        { &bitShiftLabel, "Value Bit Shift", { 430, 10, 90, 20 } },
        { &createProxyLabel, "Create Proxy", { 640, 10, 70, 20 } },
        { &parametersLabel, "UI Parameters", { 0, 40, 100, 20 } },
        { &sourceLabel, "Data Source", { 120, 40, 100, 20 } },
        { &fieldsLabel, "Fields", { 240, 40, 120, 20 } },
        { &typeLabel, "Data Type", { 380, 40, 100, 20 } },
        { &hardcodeLabel, "Hardcode Value", { 500, 40, 150, 20 } },
        { &widthLabel, "Data Width", { 670, 40, 70, 20 } },
    };
    for (const auto& [label, text, bounds] : captions)
    {
        label->setText(text, juce::dontSendNotification);
        label->setBounds(bounds);
        styleProcessingLabel(
            *label, label == &parametersLabel ? juce::Justification::centredRight : juce::Justification::centredLeft);
        addAndMakeVisible(label);
    }
    styleProcessingBox(valueSourceBox);
    valueSourceBox.addListener(this);
    addAndMakeVisible(valueSourceBox);
    for (auto* box : { &bitMaskBox, &bitShiftBox })
    {
        ZBuilderLook::ZstyleTextEditor(*box);
        box->setFont(juce::Font(ZgetStandardFontHeights().h15));
        box->addListener(this);
        addAndMakeVisible(box);
    }
    createProxySwitch.addListener(this);
    addAndMakeVisible(createProxySwitch);

    if (proxy != nullptr && keyDefinitions != nullptr)
        proxy->ZresizeParamKeys(*keyDefinitions);
    rowCount = keyDefinitions != nullptr ? (int) keyDefinitions->size() : 0;
    rebuild();
}

ZGUIBuilderMessageProcessing::~ZGUIBuilderMessageProcessing()
{
    ZclearKeyRows();
    proxy = nullptr;
    editable = false;
    valueSourceBox.removeListener(this);
    bitMaskBox.removeListener(this);
    bitShiftBox.removeListener(this);
    createProxySwitch.removeListener(this);
}

void ZGUIBuilderMessageProcessing::rebuild()
{
    ZbuildKeyRows();
    ZrefreshFromProxy();
    ZupdateControlStates();
    ZupdateComponentLayout();
}

//==============================================================================
void ZGUIBuilderMessageProcessing::ZclearKeyRows()
{
    for (auto& row : rows)
        for (auto* c : std::initializer_list<juce::Component*> { &row->name, &row->source, &row->fieldBox, &row->type,
                                                                 row->value.get(), row->width.get() })
            removeChildComponent(c);
    rows.clear();
}

void ZGUIBuilderMessageProcessing::addFieldChoices(juce::ComboBox& box) const
{
    if (fieldRows == nullptr || fieldIDs == nullptr)
        return;
    const size_t count = std::min(fieldRows->size(), fieldIDs->size());
    for (size_t i = 0; i < count; ++i)
    {
        const auto& row = (*fieldRows)[i];
        const int id = (*fieldIDs)[i];
        if (row != nullptr && row->ZgetFieldTitle().isNotEmpty() && id >= 0 && id + 1 != unknownItem)
            box.addItem(row->ZgetFieldTitle(), id + 1);
    }
}

void ZGUIBuilderMessageProcessing::ZbuildKeyRows()
{
    ZclearKeyRows();
    if (proxy == nullptr || rowCount <= 0)
        return;
    valueSourceBox.clear(juce::dontSendNotification);
    requestedValueItem = 0;
    addFieldChoices(valueSourceBox);
    for (int i = 0; i < rowCount; ++i)
    {
        auto row = std::make_unique<KeyRow>();
        styleProcessingLabel(row->name, juce::Justification::centredRight);
        styleProcessingLabel(row->type, juce::Justification::centredRight);
        for (auto* box : { &row->source, &row->fieldBox })
        {
            styleProcessingBox(*box);
            box->addListener(this);
        }
        row->source.addItem("Unknown", unknownItem);
        row->source.addItem("Message Field", messageFieldItem);
        row->source.addItem("Hardcode Value", hardcodedItem);
        row->fieldBox.addItem("Unknown", unknownItem);
        addFieldChoices(row->fieldBox);
        for (auto* c : std::initializer_list<juce::Component*> { &row->name, &row->source, &row->fieldBox, &row->type })
            addAndMakeVisible(c);
        rows.push_back(std::move(row));
    }
}

std::pair<ZTextEditor&, ZTextEditor&> ZGUIBuilderMessageProcessing::keyEditors(KeyRow& row)
{
    if (row.value == nullptr)
    {
        row.value = std::make_unique<ZTextEditor>();
        ZBuilderLook::ZstyleTextEditor(*row.value);
        row.value->setEnabled(editable);
        row.value->addListener(this);
        addChildComponent(*row.value);
    }
    if (row.width == nullptr)
    {
        row.width = std::make_unique<ZTextEditor>();
        ZBuilderLook::ZstyleTextEditor(*row.width);
        row.width->setColour(juce::TextEditor::backgroundColourId, juce::Colour(widthBackground));
        // Nothing typed there reaches the record: the width follows from the value.
        row.width->setReadOnly(true);
        row.width->setEnabled(editable);
        addChildComponent(*row.width);
    }
    const int y = row.name.getY();
    row.value->setBounds(500, y, 150, 20);
    row.width->setBounds(670, y, 70, 20);
    return { *row.value, *row.width };
}

bool ZGUIBuilderMessageProcessing::isFieldID(int id) const
{
    return fieldIDs != nullptr && std::find(fieldIDs->begin(), fieldIDs->end(), id) != fieldIDs->end();
}

void ZGUIBuilderMessageProcessing::showValueSource()
{
    // A value field that names no listed field leaves the box empty; the change reported later
    // then stores -1, so the record never names a field the message lacks.
    const int item = proxy->ZgetValueField() + 1;
    const bool changed = item != requestedValueItem;
    requestedValueItem = item;
    valueSourceBox.setSelectedId(item, juce::dontSendNotification);
    if (changed)
    {
        const juce::Component::SafePointer<ZGUIBuilderMessageProcessing> self(this);
        juce::MessageManager::callAsync(
            [self]
            {
                if (self != nullptr)
                    self->comboBoxChanged(&self->valueSourceBox);
            });
    }
}

juce::String ZGUIBuilderMessageProcessing::ZgetHardcodedValueText(const juce::MemoryBlock& value, int fieldType,
                                                                  const juce::String& storedText)
{
    switch (fieldType)
    {
        case Z_FIELD_UINT8:
        case Z_FIELD_UINT16:
        case Z_FIELD_UINT32:
        case Z_FIELD_UINT64:
            return juce::String((juce::uint64) readLittleEndian(value, false));
        case Z_FIELD_INT8:
        case Z_FIELD_INT16:
        case Z_FIELD_INT32:
        case Z_FIELD_INT64:
            return juce::String(readLittleEndian(value, true));
        case Z_FIELD_DOUBLE:
            if (value.getSize() == sizeof(double))
            {
                double number;
                std::memcpy(&number, value.getData(), sizeof number);
                return realValueText(number);
            }
            break;
        case Z_FIELD_FLOAT:
            if (value.getSize() == sizeof(float))
            {
                float number;
                std::memcpy(&number, value.getData(), sizeof number);
                return realValueText(number);
            }
            break;
        default:
            break;
    }
    return storedText;
}

void ZGUIBuilderMessageProcessing::ZrefreshFromProxy()
{
    if (proxy == nullptr)
        return;
    showValueSource();
    bitMaskBox.setText(juce::String::formatted("0x%02x", proxy->ZgetValueBitMask()), false);
    bitShiftBox.setText(juce::String::formatted("0x%02x", proxy->ZgetValueBitShift()), false);
    createProxySwitch.setToggleState(proxy->ZgetCreateProxyIfNeeded(), juce::dontSendNotification);

    const auto& keyFields = proxy->ZgetKeyFields();
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        auto& row = *rows[(size_t) i];
        const auto* definition = keyDefinitions != nullptr && i < (int) keyDefinitions->size()
            ? (*keyDefinitions)[(size_t) i].get()
            : nullptr;
        row.name.setText(definition != nullptr ? definition->ZgetName() : juce::String(), juce::dontSendNotification);
        const int f = i < keyFields.size() ? keyFields[i] : -1;
        juce::String text;
        int width = 0, fieldType = 0;
        if (f >= 0 && isFieldID(f))
        {
            row.source.setSelectedId(messageFieldItem, juce::dontSendNotification);
            row.fieldBox.setSelectedId(f + 1, juce::dontSendNotification);
            setKeyBoxBackground(row.source, true);
            setKeyBoxBackground(row.fieldBox, true);
        }
        else if (proxy->ZgetHardcodedParamKey(i, text, width, fieldType))
        {
            row.source.setSelectedId(hardcodedItem, juce::dontSendNotification);
            row.fieldBox.setSelectedId(unknownItem, juce::dontSendNotification);
            setKeyBoxBackground(row.source, true);
            setKeyBoxBackground(row.fieldBox, false);
            row.type.setText(definition != nullptr ? ZgetParamTypeCaption(definition->ZgetType()) : "",
                             juce::dontSendNotification);
            const auto* key = proxy->ZgetHardcodedKeys().ZfindKey(i);
            const auto [valueEditor, widthEditor] = keyEditors(row);
            valueEditor.setText(key != nullptr ? ZgetHardcodedValueText(key->value, fieldType, text) : text, false);
            widthEditor.setText(juce::String(width), false);
        }
        else
        {
            row.source.setSelectedId(unknownItem, juce::dontSendNotification);
            row.fieldBox.setSelectedId(unknownItem, juce::dontSendNotification);
            setKeyBoxBackground(row.source, false);
            setKeyBoxBackground(row.fieldBox, false);
        }
    }
}

void ZGUIBuilderMessageProcessing::ZupdateControlStates()
{
    if (proxy == nullptr)
        return;
    for (auto* c :
         std::initializer_list<juce::Component*> { &valueSourceBox, &bitMaskBox, &bitShiftBox, &createProxySwitch })
        c->setEnabled(editable);
    const auto& keyFields = proxy->ZgetKeyFields();
    const int numFieldRows = fieldRows != nullptr ? (int) fieldRows->size() : 0;
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        auto& row = *rows[(size_t) i];
        for (auto* c : std::initializer_list<juce::Component*> { &row.source, &row.fieldBox, &row.type, row.value.get(),
                                                                 row.width.get() })
            if (c != nullptr)
                c->setEnabled(editable);
        const int f = i < keyFields.size() ? keyFields[i] : -1;
        juce::String text;
        int width = 0, fieldType = 0;
        const bool fromField = f >= 0 && f < numFieldRows;
        const bool hardcoded = ! fromField && proxy->ZgetHardcodedParamKey(i, text, width, fieldType);
        row.source.setVisible(true);
        row.fieldBox.setVisible(fromField);
        if (hardcoded)
            keyEditors(row);
        for (auto* c : std::initializer_list<juce::Component*> { &row.type, row.value.get(), row.width.get() })
            if (c != nullptr)
                c->setVisible(hardcoded);
    }
}

void ZGUIBuilderMessageProcessing::ZrefreshValuesAndStates(int)
{
    ZrefreshFromProxy();
    ZupdateControlStates();
}

void ZGUIBuilderMessageProcessing::ZupdateComponentLayout()
{
    valueSourceBox.setBounds(110, 10, 100, 20);
    bitMaskBox.setBounds(320, 10, 100, 20);
    bitShiftBox.setBounds(530, 10, 100, 20);
    createProxySwitch.setBounds(720, 10, 30, 20);
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        auto& row = *rows[(size_t) i];
        const int y = headerHeight + keyRowHeight * i;
        row.name.setBounds(0, y, 100, 20);
        row.source.setBounds(120, y, 100, 20);
        row.fieldBox.setBounds(240, y, 120, 20);
        row.type.setBounds(380, y, 100, 20);
        if (row.value != nullptr)
            row.value->setBounds(500, y, 150, 20);
        if (row.width != nullptr)
            row.width->setBounds(670, y, 70, 20);
    }
    zapplySize(getBounds().withSize(widgetWidth, headerHeight + keyRowHeight * rowCount));
}

void ZGUIBuilderMessageProcessing::paint(juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour(juce::Colour(0xFFF0F8FF));
    g.fillRoundedRectangle(0.0f, 3.0f, w, h - 6.0f, 5.0f);
    g.setColour(juce::Colour(0xFF555555));
    g.drawRoundedRectangle(1.0f, 4.0f, w - 2.0f, h - 8.0f, 5.0f, 1.0f);
}

//==============================================================================
void ZGUIBuilderMessageProcessing::ZupdateParamKeys()
{
    if (proxy == nullptr)
        return;
    if (keyDefinitions != nullptr)
        proxy->ZresizeParamKeys(*keyDefinitions);
    rowCount = keyDefinitions != nullptr ? (int) keyDefinitions->size() : 0;
    rebuild();
}

void ZGUIBuilderMessageProcessing::ZdetachProxy()
{
    ZclearKeyRows();
    proxy = nullptr;
    editable = false;
}

void ZGUIBuilderMessageProcessing::ZupdateMessageFields()
{
    if (proxy == nullptr)
        return;
    if (! isFieldID(proxy->ZgetValueField()))
        proxy->ZsetValueField(0);
    auto keyFields = proxy->ZgetKeyFields();
    for (auto& f : keyFields)
        if (! isFieldID(f))
            f = -1;
    proxy->ZsetKeyFields(keyFields);
    rebuild();
}

void ZGUIBuilderMessageProcessing::ZremapFieldIDs(const std::map<int, int>& newIDs)
{
    if (proxy == nullptr)
        return;
    if (const auto found = newIDs.find(proxy->ZgetValueField()); found != newIDs.end())
        proxy->ZsetValueField(found->second);
    auto keyFields = proxy->ZgetKeyFields();
    for (auto& f : keyFields)
        if (const auto found = newIDs.find(f); found != newIDs.end())
            f = found->second;
    proxy->ZsetKeyFields(keyFields);
}

void ZGUIBuilderMessageProcessing::ZremapKeyParameterNumbers(const std::map<int, int>& newNumbers)
{
    if (proxy == nullptr)
        return;
    auto& keys = proxy->ZgetHardcodedKeys();
    const auto entries = keys.ZgetEntries();
    keys.Zclear();
    for (const auto& key : entries)
    {
        const auto found = newNumbers.find(key.keyNumber);
        keys.Zadd(found != newNumbers.end() ? found->second : key.keyNumber, key.type, key.value);
    }
}

//==============================================================================
void ZGUIBuilderMessageProcessing::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    commit(editor);
}

void ZGUIBuilderMessageProcessing::textEditorFocusLost(juce::TextEditor& editor)
{
    commit(editor);
}

void ZGUIBuilderMessageProcessing::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ZrefreshFromProxy();
    ZupdateControlStates();
}

void ZGUIBuilderMessageProcessing::commit(juce::TextEditor& editor)
{
    ZASSERT_MESSAGE_THREAD();
    if (proxy == nullptr || committing)
        return;
    if (&editor == &bitMaskBox || &editor == &bitShiftBox)
        commitByte(editor, &editor == &bitMaskBox);
    for (int i = 0; i < (int) rows.size(); ++i)
        if (&editor == rows[(size_t) i]->value.get())
            commitHardcoded(i);
}

void ZGUIBuilderMessageProcessing::commitByte(juce::TextEditor& editor, bool mask)
{
    const auto text = editor.getText().replace("0x", "", true);
    const bool hex = text.isNotEmpty() && text.containsOnly("0123456789AaBbCcDdEeFf ");
    const juce::Component::SafePointer<ZGUIBuilderMessageProcessing> self(this);
    committing = true;
    if (! hex)
        ZwarnOkCancel(nonHexMessage);
    else if (const int value = text.removeCharacters(" ").getLastCharacters(8).getHexValue32();
             value < 0 || value > 255)
        ZwarnOkCancel(rangeMessage);
    else if (mask)
        proxy->ZsetValueBitMask((juce::uint8) value);
    else
        proxy->ZsetValueBitShift((juce::uint8) value);
    if (self == nullptr)
        return;
    committing = false;
    if (hex && proxy != nullptr)
        ZrefreshFromProxy();
}

void ZGUIBuilderMessageProcessing::commitHardcoded(int row)
{
    if (keyDefinitions == nullptr || row >= (int) keyDefinitions->size() || (*keyDefinitions)[(size_t) row] == nullptr)
        return;
    const auto& definition = *(*keyDefinitions)[(size_t) row];
    const auto text = keyEditors(*rows[(size_t) row]).first.getText();
    juce::String message;
    if (! definition.ZvalidateValueText(text, message))
    {
        const juce::Component::SafePointer<ZGUIBuilderMessageProcessing> self(this);
        committing = true;
        ZwarnOkCancel(message);
        if (self != nullptr)
            committing = false;
        return;
    }
    proxy->ZsetHardcodedParamKey(row, text, ZgetFieldTypeForParamType(definition.ZgetType()));
    ZrefreshFromProxy();
    ZupdateControlStates();
    ZupdateComponentLayout();
}

void ZGUIBuilderMessageProcessing::sourceChosen(int row, int item)
{
    if (item == messageFieldItem)
        proxy->ZsetParamKeyField(row, 0);
    else if (item == hardcodedItem && keyDefinitions != nullptr && row < (int) keyDefinitions->size()
             && (*keyDefinitions)[(size_t) row] != nullptr)
    {
        const int type = (*keyDefinitions)[(size_t) row]->ZgetType();
        proxy->ZsetHardcodedParamKey(row, ZgetDefaultValueText(type), ZgetFieldTypeForParamType(type));
    }
    else if (item == unknownItem)
        proxy->ZclearParamKey(row);
    ZrefreshFromProxy();
    ZupdateControlStates();
    ZupdateComponentLayout();
}

void ZGUIBuilderMessageProcessing::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    if (proxy == nullptr || box == nullptr)
        return;
    if (box == &valueSourceBox)
    {
        proxy->ZsetValueField(valueSourceBox.getSelectedId() - 1);
        ZrefreshFromProxy();
        return;
    }
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        auto& row = *rows[(size_t) i];
        if (box == &row.source && row.source.getSelectedId() != 0)
        {
            sourceChosen(i, row.source.getSelectedId());
            return;
        }
        if (box == &row.fieldBox)
        {
            const int chosen = row.fieldBox.getSelectedId() - 1;
            if (chosen != unknownItem - 1 && chosen >= 0 && isFieldID(chosen))
                proxy->ZsetParamKeyField(i, chosen);
            ZrefreshFromProxy();
            return;
        }
    }
}

void ZGUIBuilderMessageProcessing::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (proxy == nullptr || button != &createProxySwitch)
        return;
    proxy->ZsetCreateProxyIfNeeded(createProxySwitch.getToggleState());
    ZrefreshFromProxy();
}
