#include "panels/ZModuleTemplateBuilder.h"

#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZParameterDefinition.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZExpandableControlPanelContainer.h"

#include <juce_graphics/juce_graphics.h>

namespace ZModuleTemplateBuilder
{
namespace
{
constexpr int labelDefinition = 70010;
constexpr int dialDefinition = 112000;
constexpr int toggleDefinition = 112005;
constexpr int textBoxDefinition = 116005;
constexpr int meterDefinition = 112004;
constexpr int uprightMeterDefinition = 112003;
constexpr int panelDefinition = 130021;

constexpr int margin = 10;
constexpr int gap = 10;
constexpr int cellWidth = 70;
constexpr int nameWidth = 110;
constexpr int labelHeight = 20;
constexpr int rowHeight = 60; // one grid row of the growing sections: the tallest control and a gap
constexpr int controlsPerRow = 8;
constexpr int barWidth = 20;
constexpr int barGap = 4;

/** How a parameter is shown. */
enum class Shape
{
    none,
    dial,
    optionDial,
    toggle,
    text,
    meter,
    readOnly
};

Shape shapeOf(const ZParameterDefinition& parameter)
{
    // A module type code of 1 marks what the module reports back (levels, reductions).
    if (parameter.ZgetModuleTypeCode() == 1)
        return parameter.ZgetValueType() == ZParameterDefinition::integerValue
                && parameter.ZgetMaximum() > parameter.ZgetMinimum()
            ? Shape::meter
            : Shape::readOnly;
    switch (parameter.ZgetValueType())
    {
        case ZParameterDefinition::booleanValue:
            return Shape::toggle;
        case ZParameterDefinition::integerValue:
            if (parameter.ZhasValueTexts())
                return parameter.ZgetMaximum() - parameter.ZgetMinimum() == 1 ? Shape::toggle : Shape::optionDial;
            return Shape::dial;
        case ZParameterDefinition::realValue:
        case ZParameterDefinition::textValue:
            return Shape::text;
        default:
            // Byte streams have no face on a panel.
            return Shape::none;
    }
}

int widthOf(Shape shape)
{
    // An option dial shows its choice's words; the rest fit a narrow cell.
    return shape == Shape::optionDial ? nameWidth : cellWidth;
}

int heightOf(Shape shape)
{
    switch (shape)
    {
        case Shape::dial:
            return 50;
        case Shape::meter:
            return 40; // the least a meter's view is drawn at
        case Shape::optionDial:
        case Shape::toggle:
            return 24;
        default:
            return labelHeight;
    }
}

/** Which way a parameter's instances grow on the panel. */
enum class Growth
{
    module,
    channel,
    aux,
    channelAndAux
};

Growth growthOf(const ZParameterDefinition& parameter)
{
    switch (parameter.ZgetDuplicatePolicy())
    {
        case ZDUPLICATE_CHANNEL:
            return Growth::channel;
        case ZDUPLICATE_AUX:
        case ZDUPLICATE_AUX_CHNL0:
            return Growth::aux;
        case ZDUPLICATE_CHANNEL_AUX:
            return Growth::channelAndAux;
        default:
            return Growth::module;
    }
}

class Layout
{
public:
    explicit Layout(const ZDSPModuleDefinition& module)
        : definition(module), panel(std::make_unique<juce::XmlElement>("EXPANABLE_PANEL"))
    {
        panel->setAttribute("DEF_ID", panelDefinition);
        panel->setAttribute("NAME",
                            module.ZgetDescription().isNotEmpty() ? module.ZgetDescription() : module.ZgetName());
        panel->setAttribute("BG_COLOR", "transparentBlack");
        // The bands of a multi-band module are its aux instances; otherwise they are its outputs.
        auxMode = module.ZisMultiFrequency() ? "PER_FREQUENCY" : "PER_OUTPUT";
        auxToken = module.ZisMultiFrequency() ? "#f" : "#o";
    }

    std::unique_ptr<juce::XmlElement> build()
    {
        juce::Array<const ZParameterDefinition*> moduleWide, perChannel, perAux, perChannelAndAux;
        for (const auto number : definition.ZgetParameterNumbers())
        {
            const auto* parameter = definition.ZgetParameterDefinition(number);
            if (parameter == nullptr || shapeOf(*parameter) == Shape::none)
                continue;
            switch (growthOf(*parameter))
            {
                case Growth::module:
                    moduleWide.add(parameter);
                    break;
                case Growth::channel:
                    perChannel.add(parameter);
                    break;
                case Growth::aux:
                    perAux.add(parameter);
                    break;
                case Growth::channelAndAux:
                    perChannelAndAux.add(parameter);
                    break;
            }
        }

        int y = margin;
        label(margin, y, 400,
              definition.ZgetDescription().isNotEmpty() ? definition.ZgetDescription() : definition.ZgetName());
        y += labelHeight + gap;

        // Module-wide controls: a name over each, rows as wide as eight narrow cells, each row as
        // tall as its tallest control.
        for (int index = 0, x = margin, tallest = 0; index < moduleWide.size(); ++index)
        {
            const auto shape = shapeOf(*moduleWide[index]);
            const int width = widthOf(shape);
            if (x > margin && x + width > margin + controlsPerRow * (cellWidth + gap))
            {
                x = margin;
                y += labelHeight + 2 + tallest + gap;
                tallest = 0;
            }
            label(x, y, width, moduleWide[index]->ZgetName());
            control(*moduleWide[index], x, y + labelHeight + 2, {});
            x += width + gap;
            tallest = juce::jmax(tallest, heightOf(shape));
            if (index == moduleWide.size() - 1)
                y += labelHeight + 2 + tallest + gap;
        }

        // Per-channel controls: one row per parameter, a column per input. One level the module
        // reports per channel beside several controls (a compressor's gain reduction) stands as a
        // bar at the right of its channel's controls, as tall as they are.
        if (! perChannel.isEmpty())
        {
            const ZParameterDefinition* bar = nullptr;
            int meters = 0;
            for (const auto* parameter : perChannel)
                if (shapeOf(*parameter) == Shape::meter)
                {
                    ++meters;
                    bar = parameter;
                }
            if (meters != 1 || perChannel.size() < 4)
                bar = nullptr;
            if (bar != nullptr)
                perChannel.removeFirstMatchingValue(bar);

            const int x = margin + nameWidth + gap;
            const int controls = columnWidthOf(perChannel);
            const int column = controls + (bar != nullptr ? barGap + barWidth : 0);
            label(margin, y, nameWidth, "Channel");
            growingLabel(x, y, "#i",
                         { { "PER_INPUT", "TRUE" },
                           { "CHANNEL_DIRECTION", "Horizontal" },
                           { "MULTI_X_OFFSET", juce::String(gap) } },
                         column);
            y += labelHeight + gap;
            const int top = y;
            for (const auto* parameter : perChannel)
            {
                const int height = heightOf(shapeOf(*parameter));
                label(margin, y, nameWidth, parameter->ZgetName());
                control(*parameter, x, y,
                        { { "PER_INPUT", "TRUE" },
                          { "CHANNEL_DIRECTION", "Horizontal" },
                          { "MULTI_X_OFFSET", juce::String(column + gap - widthOf(shapeOf(*parameter))) } });
                y += height + gap;
            }
            if (bar != nullptr)
            {
                control(*bar, x + controls + barGap, top,
                        { { "PER_INPUT", "TRUE" },
                          { "CHANNEL_DIRECTION", "Horizontal" },
                          { "MULTI_X_OFFSET", juce::String(column + gap - barWidth) } },
                        juce::Rectangle<int>(barWidth, y - gap - top));
                label(margin, y, 400, "The bar beside each channel: " + bar->ZgetName());
                y += labelHeight + gap;
            }
        }

        // Per-aux controls: a column per parameter, a row per aux, growing downwards; the grid of
        // the per-channel-and-aux controls stands to their right and grows right and down, so the
        // two never meet.
        if (perAux.isEmpty() && perChannelAndAux.isEmpty())
            return std::move(panel);
        const juce::String auxName = definition.ZgetAuxName().isNotEmpty() ? definition.ZgetAuxName() : "Aux";
        int x = margin;
        const int top = y + labelHeight + 2;
        if (! perAux.isEmpty())
        {
            label(x, y, 50, auxName);
            growingLabel(x, top, auxToken,
                         { { auxMode, "TRUE" },
                           { "CHANNEL_DIRECTION", "Vertical" },
                           { "MULTI_Y_OFFSET", juce::String(rowHeight - labelHeight) } });
            x += 50 + gap;
            for (const auto* parameter : perAux)
            {
                const int height = heightOf(shapeOf(*parameter));
                const int width = widthOf(shapeOf(*parameter));
                label(x, y, width, parameter->ZgetName());
                control(*parameter, x, top,
                        { { auxMode, "TRUE" },
                          { "CHANNEL_DIRECTION", "Vertical" },
                          { "MULTI_Y_OFFSET", juce::String(rowHeight - height) },
                          { "USE_AUX", "TRUE" } });
                x += width + gap;
            }
            x += gap;
        }
        if (! perChannelAndAux.isEmpty())
        {
            // One aux row holds every parameter's line, each line a row of inputs.
            const int stride = perChannelAndAux.size() * rowHeight;
            growingLabel(x, top, auxToken,
                         { { auxMode, "TRUE" },
                           { "CHANNEL_DIRECTION", "Vertical" },
                           { "MULTI_Y_OFFSET", juce::String(stride - labelHeight) } });
            const int names = x + 50 + gap;
            const int inputs = names + nameWidth + gap;
            const int column = columnWidthOf(perChannelAndAux);
            growingLabel(inputs, y, "#i",
                         { { "PER_INPUT", "TRUE" },
                           { "CHANNEL_DIRECTION", "Horizontal" },
                           { "MULTI_X_OFFSET", juce::String(gap) } },
                         column);
            for (int index = 0; index < perChannelAndAux.size(); ++index)
            {
                const auto& parameter = *perChannelAndAux[index];
                const int line = top + index * rowHeight;
                const int height = heightOf(shapeOf(parameter));
                growingLabel(names, line, parameter.ZgetName(),
                             { { auxMode, "TRUE" },
                               { "CHANNEL_DIRECTION", "Vertical" },
                               { "MULTI_Y_OFFSET", juce::String(stride - labelHeight) } },
                             nameWidth, false);
                control(parameter, inputs, line,
                        { { "PER_INPUT", "TRUE" },
                          { auxMode, "TRUE" },
                          { "CHANNEL_DIRECTION", "Horizontal" },
                          { "MULTI_X_OFFSET", juce::String(column + gap - widthOf(shapeOf(parameter))) },
                          { "MULTI_Y_OFFSET", juce::String(stride - height) },
                          { "USE_AUX", "TRUE" } });
            }
        }
        return std::move(panel);
    }

private:
    /** The width of one channel's column: the widest control of the section. */
    static int columnWidthOf(const juce::Array<const ZParameterDefinition*>& parameters)
    {
        int widest = cellWidth;
        for (const auto* parameter : parameters)
            widest = juce::jmax(widest, widthOf(shapeOf(*parameter)));
        return widest;
    }

    using Attributes = std::vector<std::pair<juce::String, juce::String>>;

    juce::XmlElement& component(int definitionId, int x, int y, int width, int height)
    {
        auto* element = panel->createNewChildElement("COMPONENT");
        element->setAttribute("DEF_ID", definitionId);
        element->setAttribute("COMP_ID", ++componentId);
        element->setAttribute("DISPLAY_ORDER", componentId - 1);
        element->setAttribute("X", x);
        element->setAttribute("Y", y);
        element->setAttribute("WIDTH", width);
        element->setAttribute("HEIGHT", height);
        return *element;
    }

    void label(int x, int y, int width, const juce::String& text)
    {
        component(labelDefinition, x, y, width, labelHeight).setAttribute("LABEL_TEXT", text);
    }

    /** A label repeated per channel or aux; `dynamic` fills its text with the channel's number. */
    void growingLabel(int x, int y, const juce::String& text, const Attributes& growth, int width = cellWidth,
                      bool dynamic = true)
    {
        auto& element = component(labelDefinition, x, y, width, labelHeight);
        for (const auto& [name, value] : growth)
            element.setAttribute(name, value);
        element.setAttribute(dynamic ? "DYNAMIC_LABEL_TEXT" : "LABEL_TEXT", text);
    }

    /** The parameter's control at (x, y), in its shape's size unless `size` is given (a meter of
        another size stands upright). */
    void control(const ZParameterDefinition& parameter, int x, int y, const Attributes& growth,
                 juce::Rectangle<int> size = {})
    {
        const auto shape = shapeOf(parameter);
        const int definitionId = shape == Shape::toggle        ? toggleDefinition
            : shape == Shape::meter                            ? meterDefinition
            : shape == Shape::text || shape == Shape::readOnly ? textBoxDefinition
                                                               : dialDefinition;
        const bool upright = shape == Shape::meter && ! size.isEmpty();
        auto& element = component(upright ? uprightMeterDefinition : definitionId, x, y,
                                  size.isEmpty() ? widthOf(shape) : size.getWidth(),
                                  size.isEmpty() ? heightOf(shape) : size.getHeight());
        for (const auto& [name, value] : growth)
            element.setAttribute(name, value);
        element.setAttribute("CTRL_DESC", parameter.ZgetName());
        switch (shape)
        {
            case Shape::dial:
                element.setAttribute("DIAL_TYPE", 1);
                break;
            case Shape::optionDial:
                element.setAttribute("DIAL_TYPE", 7);
                break;
            case Shape::toggle:
            {
                // The state's own word ("Inverted") where it has one, else the name's last word
                // ("Band Mute" shows "Mute"), which fits the button.
                const auto on = parameter.ZgetMaxValueText();
                const auto text = on.isNotEmpty() && on != "On" && on != "1"
                    ? on
                    : parameter.ZgetName().fromLastOccurrenceOf(" ", false, false);
                element.setAttribute("BUTTON_TEXT", text);
                element.setAttribute("BUTTON_ON_TEXT", text);
                element.setAttribute("BUTTON_TYPE", 4);
                break;
            }
            case Shape::readOnly:
                element.setAttribute("NON_CONTROLLABLE", "TRUE");
                break;
            default:
                break;
        }
        auto* binding = element.createNewChildElement("DSP_CONTROL");
        binding->setAttribute("DSP_TYPE", 0);
        binding->setAttribute("MN", definition.ZgetName());
        binding->setAttribute("MID", 1);
        binding->setAttribute("MT", 0);
        binding->setAttribute("C", 0);
        binding->setAttribute("A", 0);
        binding->setAttribute("P", parameter.ZgetID());
    }

    const ZDSPModuleDefinition& definition;
    std::unique_ptr<juce::XmlElement> panel;
    juce::String auxMode, auxToken;
    int componentId = 0;
};
} // namespace

bool ZisHandLaid(const juce::String& moduleName)
{
    static const juce::StringArray handLaid { "MIXER__0", "MATRIX_0", "GEQ____0", "Router_0",
                                              "PEQ____0", "GAIN___0", "MUTE___0", "ULUA___C" };
    return handLaid.contains(moduleName);
}

bool ZisLaidElsewhere(const juce::String& moduleName)
{
    return moduleName == "AUDIN__0";
}

std::vector<ZDSPModuleDefinition*> ZcatalogueModules()
{
    std::vector<ZDSPModuleDefinition*> modules;
    auto& manager = ZDefinitionLibraryManager::Zget();
    for (const auto member : { ZDefinitionLibraryManager::dspMember, ZDefinitionLibraryManager::awDSPMember,
                               ZDefinitionLibraryManager::ctlMember })
    {
        auto& library = manager.ZgetLibrary(member);
        for (const int id : library.ZgetDefinitionIDList())
            if (auto* definition = dynamic_cast<ZDSPModuleDefinition*>(library.ZfindDefinition(id)))
                modules.push_back(definition);
    }
    return modules;
}

std::unique_ptr<juce::XmlElement> ZbuildLayout(const ZDSPModuleDefinition& definition)
{
    return Layout(definition).build();
}

std::string ZwriteTemplate(ZExpandableControlPanelContainer& panel)
{
    juce::MemoryOutputStream stream;
    bool written = ZwriteXMLFileHeader(stream, 3);
    written = panel.ZwriteXML(stream, 1, 0, 0) && written;
    written = ZwriteXMLFileFooter(stream) && written;
    return written ? stream.toString().toStdString() : std::string();
}

std::string ZwriteGenericTemplate(const ZDSPModuleDefinition& definition)
{
    const auto layout = ZbuildLayout(definition);
    auto panel = ZModelTest::make<ZExpandableControlPanelContainer>(panelDefinition);
    if (panel == nullptr || ! panel->ZloadXML(*layout))
        return {};
    // The panel opens at the size of its one-channel layout; the expansion grows it.
    int right = 0, bottom = 0;
    panel->ZgetContentExtent(right, bottom);
    panel->ZsetContainerSize(right + margin, bottom + margin);
    return ZwriteTemplate(*panel);
}

juce::String ZtemplateFileName(const juce::String& moduleName)
{
    return "Zanvor_" + moduleName + ".xml";
}

juce::String ZtemplateResourceName(const juce::String& moduleName)
{
    return "Zanvor_" + moduleName + "_xml";
}
} // namespace ZModuleTemplateBuilder
