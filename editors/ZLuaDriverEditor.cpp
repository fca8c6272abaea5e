#include "editors/ZLuaDriverEditor.h"

#include "app/ZAlerts.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZLuaDriverContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

#include <algorithm>

namespace
{
constexpr int maximumCount = 31;
constexpr int rowHeight = 20;

struct DataType
{
    const char* text;
    int storedType;
};

// A box's item id is the stored type + 1.
constexpr DataType dataTypes[] = {
    { "Binary (Hex - 'ff ff')", 1 },
    { "Numeric", 10 },
    { "Boolean (0/1)", 11 },
    { "String", 12 },
};

constexpr const char* duplicateNameQuestion =
    "Detected duplicated Lua Device name.\n\nDo you want to use the following suggested name instead.\n\n    - ";
constexpr const char* duplicateDescriptionQuestion = "Detected duplicated Lua Device description.\n\nDo you want to "
                                                     "use the following suggested description instead.\n\n    - ";

void styleLabel(juce::Label& label, const juce::String& text, float height, juce::Justification justification)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(juce::Font(height));
    label.setJustificationType(justification);
    // The form's background is always light, whatever the look-and-feel's label colour.
    label.setColour(juce::Label::textColourId, juce::Colours::black);
}

/** Selects the item of the id, or nothing when the box has no such item: a stored value outside
    the items must not show as some other value. */
void selectWithoutNotifying(juce::ComboBox& box, int itemId)
{
    box.setSelectedId(box.indexOfItemId(itemId) >= 0 ? itemId : 0, juce::dontSendNotification);
}

void setTextWithoutNotifying(juce::TextEditor& editor, const juce::String& text)
{
    if (editor.getText() != text)
        editor.setText(text, false);
}

void fillCountBox(juce::ComboBox& box)
{
    for (int value = 0; value <= maximumCount; ++value)
        box.addItem(juce::String(value), value + 1);
}
} // namespace

ZLuaDriverEditor::ZLuaDriverEditor(ZBaseContainer* container) : ZFormEditor(container)
{
    const auto& heights = ZgetStandardFontHeights();
    const auto right = juce::Justification::centredRight;
    const auto left = juce::Justification::centredLeft;
    struct LabelText
    {
        juce::Label* label;
        int textId; // 0: a value, filled from the document
        float height;
        juce::Justification justification;
    };
    const LabelText labels[] = {
        { &title, 909, heights.h18, juce::Justification::centred },
        { &idLabel, 910, heights.h15, right },
        { &nameLabel, 188, heights.h15, right },
        { &descriptionLabel, 405, heights.h15, right },
        { &manufacturerLabel, 24, heights.h15, right },
        { &typeLabel, 912, heights.h15, right },
        { &versionLabel, 911, heights.h15, right },
        { &authorLabel, 401, heights.h15, right },
        { &createdLabel, 935, heights.h15, right },
        { &modifiedLabel, 936, heights.h15, right },
        { &inputsLabel, 122, heights.h15, right },
        { &outputsLabel, 123, heights.h15, right },
        { &netInputsLabel, 900, heights.h15, right },
        { &netOutputsLabel, 926, heights.h15, right },
        { &parametersLabel, 913, heights.h15, juce::Justification::centred },
        { &nameHeading, 114, heights.h15, left },
        { &defaultHeading, 914, heights.h15, left },
        { &typeHeading, 915, heights.h15, left },
        { &idValue, 0, heights.h15, left },
        { &createdValue, 0, heights.h15, left },
        { &modifiedValue, 0, heights.h15, left },
    };
    for (const auto& entry : labels)
    {
        styleLabel(*entry.label, entry.textId != 0 ? ZgetUIText(entry.textId) : juce::String(), entry.height,
                   entry.justification);
        addAndMakeVisible(*entry.label);
    }

    const std::pair<juce::TextEditor*, const char*> fields[] = {
        { &nameEditor, "name" },       { &descriptionEditor, "description" }, { &manufacturerEditor, "manufacturer" },
        { &typeEditor, "deviceType" }, { &versionEditor, "version" },         { &authorEditor, "author" },
    };
    for (auto [field, id] : fields)
    {
        field->setComponentID(id);
        field->setFont(juce::Font(heights.h15));
        field->addListener(this);
        addAndMakeVisible(*field);
    }

    const std::pair<juce::ComboBox*, const char*> boxes[] = {
        { &inputsBox, "inputs" },
        { &outputsBox, "outputs" },
        { &netInputsBox, "netInputs" },
        { &netOutputsBox, "netOutputs" },
    };
    for (auto [box, id] : boxes)
    {
        box->setComponentID(id);
        fillCountBox(*box);
        box->addListener(this);
        addAndMakeVisible(*box);
    }

    addButton.setButtonText(ZgetUIText(916));
    addButton.setComponentID("addParameter");
    addButton.addListener(this);
    addAndMakeVisible(addButton);

    editableForm = true;
    zupdateEnabledState();
    zrefreshFromContainer();
    // A document with many parameters opens with every row reachable.
    if (driver() != nullptr)
        zupdateContainerSize();
}

ZLuaDriverEditor::~ZLuaDriverEditor()
{
    // A field that loses the focus while the form goes must not write into the document.
    applyingText = true;
    rows.clear();
}

ZLuaDriverContainer* ZLuaDriverEditor::driver() const
{
    return dynamic_cast<ZLuaDriverContainer*>(ZgetDisplayedContainer());
}

//==============================================================================
void ZLuaDriverEditor::ZsetDisplayMode(int mode)
{
    ZSelectableDisplay::ZsetDisplayMode(mode);
    editableForm = mode == 0;
    zupdateEnabledState();
}

void ZLuaDriverEditor::zupdateEnabledState()
{
    const auto fieldColour = editableForm ? juce::Colours::white : juce::Colour(readOnlyFieldColour);
    auto setField = [&](juce::TextEditor& field)
    {
        field.setEnabled(editableForm);
        field.setColour(juce::TextEditor::backgroundColourId, fieldColour);
    };
    for (auto* field :
         { &nameEditor, &descriptionEditor, &manufacturerEditor, &typeEditor, &versionEditor, &authorEditor })
        setField(*field);
    for (auto* box : { &inputsBox, &outputsBox, &netInputsBox, &netOutputsBox })
        box->setEnabled(editableForm);
    addButton.setEnabled(editableForm);
    for (auto& row : rows)
    {
        setField(row->name);
        setField(row->defaultValue);
        row->type.setEnabled(editableForm);
        row->remove.setEnabled(editableForm);
    }
}

void ZLuaDriverEditor::zrefreshFromContainer()
{
    ZASSERT_MESSAGE_THREAD();
    auto* document = driver();
    if (document == nullptr)
        return;

    const auto& definition = document->ZgetDriverDefinition();
    idValue.setText(juce::String(definition.ZgetID()), juce::dontSendNotification);
    setTextWithoutNotifying(nameEditor, definition.ZgetName());
    setTextWithoutNotifying(descriptionEditor, definition.ZgetDescription());
    setTextWithoutNotifying(manufacturerEditor, definition.ZgetManufacturer());
    setTextWithoutNotifying(typeEditor, definition.ZgetCategory2());
    setTextWithoutNotifying(versionEditor, definition.ZgetVersion());
    setTextWithoutNotifying(authorEditor, definition.ZgetAuthor());
    createdValue.setText(definition.ZgetCreatedDate(), juce::dontSendNotification);
    modifiedValue.setText(definition.ZgetModifiedDate(), juce::dontSendNotification);
    selectWithoutNotifying(inputsBox, definition.ZgetNumInputs() + 1);
    selectWithoutNotifying(outputsBox, definition.ZgetNumOutputs() + 1);
    selectWithoutNotifying(netInputsBox, definition.ZgetNumNetInputs() + 1);
    selectWithoutNotifying(netOutputsBox, definition.ZgetNumNetOutputs() + 1);

    const int count = juce::jmax(0, document->ZgetParameterCount());
    const bool grew = count > (int) rows.size();
    while ((int) rows.size() < count)
        addRow((int) rows.size());
    if ((int) rows.size() > count)
        rows.resize((size_t) count);

    for (int i = 0; i < count; ++i)
    {
        auto& row = *rows[(size_t) i];
        row.index.setText(juce::String(i + 1), juce::dontSendNotification);
        const auto* parameter = document->ZgetParameter(i);
        if (parameter == nullptr)
            continue;
        setTextWithoutNotifying(row.name, parameter->ZgetName());
        setTextWithoutNotifying(row.defaultValue, parameter->ZgetDefaultValue());
        selectWithoutNotifying(row.type, parameter->ZgetType() + 1);
    }
    if (grew)
    {
        zupdateEnabledState();
        resized();
    }
}

void ZLuaDriverEditor::addRow(int position)
{
    const auto& heights = ZgetStandardFontHeights();
    auto row = std::make_unique<ParameterRow>();
    const auto prefix = "param." + juce::String(position) + ".";
    styleLabel(row->index, juce::String(position + 1), heights.h15, juce::Justification::centredRight);
    row->name.setComponentID(prefix + "name");
    row->defaultValue.setComponentID(prefix + "default");
    for (auto* field : { &row->name, &row->defaultValue })
    {
        field->setFont(juce::Font(heights.h15));
        field->addListener(this);
    }
    row->type.setComponentID(prefix + "type");
    for (const auto& type : dataTypes)
        row->type.addItem(type.text, type.storedType + 1);
    row->type.addListener(this);
    row->remove.setComponentID(prefix + "delete");
    row->remove.setButtonText(ZgetUIText(89));
    row->remove.setColour(juce::TextButton::buttonColourId, juce::Colour(deleteButtonColour));
    row->remove.addListener(this);
    for (juce::Component* widget : std::initializer_list<juce::Component*> {
             &row->index, &row->name, &row->defaultValue, &row->type, &row->remove })
        addAndMakeVisible(*widget);
    rows.push_back(std::move(row));
}

void ZLuaDriverEditor::zupdateContainerSize()
{
    auto* container = ZgetDisplayedContainer();
    if (container != nullptr)
        container->ZsetContainerSize(formWidth, juce::jmax(minimumHeight, 280 + rowPitch * (int) rows.size()));
}

//==============================================================================
void ZLuaDriverEditor::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    zapplyEditedText(editor);
}

void ZLuaDriverEditor::textEditorFocusLost(juce::TextEditor& editor)
{
    zapplyEditedText(editor);
}

void ZLuaDriverEditor::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    zrefreshFromContainer();
}

void ZLuaDriverEditor::zapplyEditedText(juce::TextEditor& editor)
{
    ZASSERT_MESSAGE_THREAD();
    // The question box takes the focus, and the field's focus loss would ask again.
    if (applyingText)
        return;
    auto* document = driver();
    if (document == nullptr || ! editableForm)
        return;
    const juce::ScopedValueSetter<bool> busy(applyingText, true);
    const auto text = editor.getText();

    if (&editor == &nameEditor)
    {
        if (text != document->ZgetDriverName())
            askAndStore(text, true);
    }
    else if (&editor == &descriptionEditor)
    {
        if (text != document->ZgetDriverDescription())
            askAndStore(text, false);
    }
    else if (&editor == &manufacturerEditor)
    {
        // The first category is the maker: the library groups drivers by it.
        document->ZsetManufacturer(text);
        document->ZsetFirstCategory(text);
    }
    else if (&editor == &typeEditor)
        document->ZsetSecondCategory(text);
    else if (&editor == &versionEditor)
        document->ZsetDriverVersion(text);
    else if (&editor == &authorEditor)
        document->ZsetDriverAuthor(text);
    else
    {
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const bool isName = &editor == &rows[i]->name;
            if (! isName && &editor != &rows[i]->defaultValue)
                continue;
            if (auto* parameter = document->ZgetParameter((int) i))
            {
                const auto& stored = isName ? parameter->ZgetName() : parameter->ZgetDefaultValue();
                if (stored != text)
                {
                    if (isName)
                        parameter->ZsetName(text);
                    else
                        parameter->ZsetDefaultValue(text);
                    document->ZchangeModifiedFlag(true);
                }
            }
            break;
        }
    }
    zrefreshFromContainer();
}

void ZLuaDriverEditor::askAndStore(const juce::String& typed, bool isName)
{
    auto* document = driver();
    const bool used = isName ? ZLuaDeviceDriverDefinitionLibrary::ZisDriverNameUsed(typed)
                             : ZLuaDeviceDriverDefinitionLibrary::ZisDriverDescriptionUsed(typed);
    juce::String chosen = typed;
    if (used)
    {
        const auto suggestion = isName ? ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverName(typed)
                                       : ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverDescription(typed);
        if (! ZaskYesNo(juce::String(isName ? duplicateNameQuestion : duplicateDescriptionQuestion) + suggestion))
            return;
        chosen = suggestion;
        // The box ran the message loop: the document may have gone with its editor.
        document = driver();
        if (document == nullptr)
            return;
    }
    if (isName)
        document->ZsetDriverName(chosen);
    else
        document->ZsetDriverDescription(chosen);
}

//==============================================================================
void ZLuaDriverEditor::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    auto* document = driver();
    if (document == nullptr || ! editableForm)
        return;

    if (button == &addButton)
    {
        int position = 0;
        document->ZaddParameter(position);
        document->ZchangeModifiedFlag(true);
    }
    else
    {
        const auto found =
            std::find_if(rows.begin(), rows.end(), [button](const auto& row) { return &row->remove == button; });
        if (found == rows.end())
            return;
        document->ZremoveParameter((int) std::distance(rows.begin(), found));
        document->ZchangeModifiedFlag(true);
    }
    zrefreshFromContainer();
    zupdateContainerSize();
    repaint();
}

void ZLuaDriverEditor::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    auto* document = driver();
    // No item selected (a stored value outside the items) changes nothing.
    if (document == nullptr || box == nullptr || ! editableForm || box->getSelectedId() <= 0)
        return;
    const int value = box->getSelectedId() - 1;
    const auto count = (std::uint16_t) value;

    if (box == &inputsBox)
        document->ZsetNumInputs(count);
    else if (box == &outputsBox)
        document->ZsetNumOutputs(count);
    else if (box == &netInputsBox)
        document->ZsetNumNetInputs(count);
    else if (box == &netOutputsBox)
        document->ZsetNumNetOutputs(count);
    else
    {
        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (&rows[i]->type != box)
                continue;
            if (auto* parameter = document->ZgetParameter((int) i);
                parameter != nullptr && parameter->ZgetType() != value)
            {
                parameter->ZsetType(value);
                document->ZchangeModifiedFlag(true);
            }
            break;
        }
    }
}

//==============================================================================
int ZLuaDriverEditor::margin() const noexcept
{
    const int width = getWidth();
    return width <= formWidth ? 10 : (width - formWidth) / 2;
}

void ZLuaDriverEditor::resized()
{
    const int width = getWidth();
    const int c = margin();
    const int e = width - 2 * c - 210;

    title.setBounds(10, 10, width - 20, rowHeight);
    const std::pair<juce::Label*, juce::Component*> lines[] = {
        { &idLabel, &idValue },
        { &nameLabel, &nameEditor },
        { &descriptionLabel, &descriptionEditor },
        { &manufacturerLabel, &manufacturerEditor },
        { &typeLabel, &typeEditor },
        { &versionLabel, &versionEditor },
        { &authorLabel, &authorEditor },
        { &createdLabel, &createdValue },
        { &modifiedLabel, &modifiedValue },
    };
    int y = 40;
    for (auto [label, value] : lines)
    {
        label->setBounds(c, y, 200, rowHeight);
        value->setBounds(c + 205, y, e, rowHeight);
        y += 25;
    }
    const std::pair<juce::Label*, juce::ComboBox*> counts[] = {
        { &inputsLabel, &inputsBox },
        { &outputsLabel, &outputsBox },
        { &netInputsLabel, &netInputsBox },
        { &netOutputsLabel, &netOutputsBox },
    };
    y = 290;
    for (auto [label, box] : counts)
    {
        label->setBounds(c, y, 200, rowHeight);
        box->setBounds(c + 205, y, e, rowHeight);
        y += 25;
    }
    parametersLabel.setBounds(10, 410, width - 20, rowHeight);
    nameHeading.setBounds(c + 50, 435, 150, rowHeight);
    defaultHeading.setBounds(c + 210, 435, 150, rowHeight);
    typeHeading.setBounds(c + 370, 435, 150, rowHeight);
    addButton.setBounds(width - c - 90, 435, 70, rowHeight);

    for (size_t k = 0; k < rows.size(); ++k)
    {
        auto& row = *rows[k];
        const int rowY = firstRowY + rowPitch * (int) k;
        row.index.setBounds(c + 10, rowY, 30, rowHeight);
        row.name.setBounds(c + 50, rowY, 150, rowHeight);
        row.defaultValue.setBounds(c + 210, rowY, 150, rowHeight);
        row.type.setBounds(c + 370, rowY, 150, rowHeight);
        row.remove.setBounds(c + 530, rowY, 50, rowHeight);
    }
}

void ZLuaDriverEditor::paint(juce::Graphics& g)
{
    ZFormEditor::paint(g);
    const int width = getWidth();
    const int c = margin();
    g.setColour(juce::Colour(frameColour));
    g.drawRoundedRectangle(juce::Rectangle<int>(c, 40, width - 2 * c, 230).toFloat(), 5.0f, 2.0f);
    g.drawRoundedRectangle(juce::Rectangle<int>(c, 285, width - 2 * c, 110).toFloat(), 5.0f, 2.0f);
    g.setColour(juce::Colour(separatorColour));
    g.drawLine((float) c, 430.0f, (float) (width - c), 430.0f, 2.0f);
    if (rows.empty())
    {
        g.setColour(juce::Colour(hintColour));
        g.setFont(juce::Font(ZgetStandardFontHeights().h15));
        g.drawText(ZgetUIText(924), juce::Rectangle<int>(c, firstRowY, width - 2 * c, rowHeight),
                   juce::Justification::centred, true);
    }
}
