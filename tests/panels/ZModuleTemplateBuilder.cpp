#include "panels/ZModuleTemplateBuilder.h"

#include "../devices/ZDSPDeviceTestSupport.h"
#include "app/ZColourNames.h"
#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZParameterDefinition.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "gui/ZGUIColours.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <limits>
#include <optional>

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
constexpr int rectangleDefinition = 70011;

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
            // A value the module fixes (a limiter's ratio) is shown, not turned.
            return parameter.ZgetMaximum() > parameter.ZgetMinimum() ? Shape::dial : Shape::readOnly;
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

/** The panel element and the elements every layout places on it. */
class Elements
{
public:
    explicit Elements(const ZDSPModuleDefinition& module)
        : definition(module), panel(std::make_unique<juce::XmlElement>("EXPANABLE_PANEL"))
    {
        panel->setAttribute("DEF_ID", panelDefinition);
        panel->setAttribute("NAME", descriptionOf(module));
        panel->setAttribute("BG_COLOR", "transparentBlack");
    }

    static juce::String descriptionOf(const ZDSPModuleDefinition& module)
    {
        return module.ZgetDescription().isNotEmpty() ? module.ZgetDescription() : module.ZgetName();
    }

protected:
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

    /** The parameter's control at (x, y), in its shape's size unless `size` is given (a meter
        taller than wide stands upright). */
    void control(const ZParameterDefinition& parameter, int x, int y, const Attributes& growth,
                 juce::Rectangle<int> size = {}, std::optional<Shape> asShape = {})
    {
        const auto shape = asShape.value_or(shapeOf(parameter));
        const int definitionId = shape == Shape::toggle        ? toggleDefinition
            : shape == Shape::meter                            ? meterDefinition
            : shape == Shape::text || shape == Shape::readOnly ? textBoxDefinition
                                                               : dialDefinition;
        const bool upright = shape == Shape::meter && size.getHeight() > size.getWidth();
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
    int componentId = 0;
};

class Layout : private Elements
{
public:
    /** `keep` picks the parameters shown (all when empty); `outputChannels` grows the per-channel
        rows with the module's outputs, for a source whose channels are its outputs. */
    explicit Layout(const ZDSPModuleDefinition& module, std::function<bool(const ZParameterDefinition&)> keep = {},
                    bool outputChannels = false)
        : Elements(module), shown(std::move(keep)), channelMode(outputChannels ? "PER_OUTPUT" : "PER_INPUT"),
          channelToken(outputChannels ? "#o" : "#i")
    {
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
            if (parameter == nullptr || shapeOf(*parameter) == Shape::none || (shown && ! shown(*parameter)))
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
            growingLabel(x, y, channelToken,
                         { { channelMode, "TRUE" },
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
                        { { channelMode, "TRUE" },
                          { "CHANNEL_DIRECTION", "Horizontal" },
                          { "MULTI_X_OFFSET", juce::String(column + gap - widthOf(shapeOf(*parameter))) } });
                y += height + gap;
            }
            if (bar != nullptr)
            {
                control(*bar, x + controls + barGap, top,
                        { { channelMode, "TRUE" },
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

    std::function<bool(const ZParameterDefinition&)> shown;
    juce::String channelMode, channelToken;
    juce::String auxMode, auxToken;
};

/** The colour name (the names panels store) nearest to one of the program's own colours. */
juce::String colourNameOf(juce::uint32 argb)
{
    const juce::Colour wanted(argb);
    juce::String best;
    int closest = std::numeric_limits<int>::max();
    // The first two rows ("DEFAULT", "TransparentBlack") stand for white, not for a colour.
    for (int row = 2; row < ZNUM_COLOUR_NAMES; ++row)
    {
        const juce::Colour colour(ZgetColourValue(row));
        const int red = colour.getRed() - wanted.getRed(), green = colour.getGreen() - wanted.getGreen(),
                  blue = colour.getBlue() - wanted.getBlue();
        const int distance = red * red + green * green + blue * blue;
        if (distance < closest)
        {
            closest = distance;
            best = ZgetColourName(row);
        }
    }
    return best;
}

/** One parameter's place in a hand-laid layout: its control's box, with the parameter's name
    above it unless `caption` is off. */
struct Place
{
    int parameter;
    int x, y, width, height;
    bool caption = true;
    const char* text = nullptr; // a caption other than the parameter's name, where that is too long
    bool choice = false; // two named values offered as a list (a slope), not as a toggle
};

/** A section that one channel (or one band) gets, repeated side by side: a framed strip with the
    channel's name on top. */
struct Strip
{
    bool perBand = false; // bands are the outputs of the module, each its aux instance
    int width = 0, height = 0;
    std::vector<Place> places;
};

/** A layout drawn for one module kind: the module-wide controls in a framed row on top, then one
    strip per channel or band. */
struct HandPlan
{
    std::vector<Place> moduleWide;
    int moduleWideHeight = 0;
    std::optional<Strip> strip;
};

std::optional<HandPlan> handPlanOf(const juce::String& name)
{
    // Captions stand 20 above their control; dials are 50 high, option dials and toggles 24.
    if (name == "COMP___0" || name == "LIMIT__0" || name == "GATE___0")
        return HandPlan { {},
                          0,
                          Strip { false,
                                  220,
                                  290,
                                  { { 0, 10, 55, 80, 50 },
                                    { 1, 100, 55, 80, 50 },
                                    { 2, 10, 135, 80, 50 },
                                    { 3, 100, 135, 80, 50 },
                                    { 4, 10, 215, 80, 50 },
                                    { 5, 100, 228, 80, 24, false },
                                    { 6, 190, 55, 20, 225, true, "GR" } } } };
    if (name.startsWith("DELAY__"))
        return HandPlan {
            {},
            0,
            Strip {
                false, 120, 230, { { 0, 15, 55, 90, 50 }, { 1, 10, 135, 100, 24 }, { 2, 10, 190, 100, 24, false } } }
        };
    if (name == "LOSHELF0" || name == "HISHELF0")
        return HandPlan { {},
                          0,
                          Strip { false,
                                  120,
                                  295,
                                  { { 0, 15, 55, 90, 50 },
                                    { 1, 15, 135, 90, 50 },
                                    { 2, 10, 215, 100, 24, true, nullptr, true },
                                    { 3, 10, 255, 100, 24, false } } } };
    if (name == "HPF____0" || name == "LPF____0")
        return HandPlan { {},
                          0,
                          Strip { false,
                                  140,
                                  285,
                                  { { 0, 25, 55, 90, 50 },
                                    { 1, 10, 135, 120, 24 },
                                    { 2, 10, 200, 120, 24 },
                                    { 3, 10, 245, 120, 24, false } } } };
    if (name.startsWith("XOVER"))
        return HandPlan { {},
                          0,
                          Strip { true,
                                  160,
                                  360,
                                  { { 0, 35, 55, 90, 50 },
                                    { 3, 35, 135, 90, 50 },
                                    { 1, 10, 215, 140, 24 },
                                    { 2, 10, 280, 140, 24 },
                                    { 4, 10, 320, 65, 24, false },
                                    { 5, 85, 320, 65, 24, false } } } };
    if (name == "METER__0")
        return HandPlan { {}, 0, Strip { false, 60, 215, { { 0, 20, 35, 20, 170, false } } } };
    if (name == "PKMETER0")
        return HandPlan { { { 1, 10, 30, 100, 50 } }, 90, Strip { false, 60, 215, { { 0, 20, 35, 20, 170, false } } } };
    if (name == "SIGGEN_0")
        return HandPlan {
            { { 0, 10, 43, 120, 24 }, { 1, 140, 30, 90, 50 }, { 2, 240, 30, 90, 50 }, { 3, 340, 43, 70, 24, false } },
            90,
            std::nullopt
        };
    return std::nullopt;
}

/** The panels laid out for the modules a user opens most: one framed strip per channel or band in
    the program's own colours, each control under its parameter's name. */
class HandLayout : private Elements
{
public:
    HandLayout(const ZDSPModuleDefinition& module, HandPlan layoutPlan) : Elements(module), plan(std::move(layoutPlan))
    {
    }

    std::unique_ptr<juce::XmlElement> build()
    {
        // The heading spans the first strip (or the module-wide row), so one channel's panel is no
        // wider than its controls.
        int headingWidth = juce::jmax(headingMinimum, plan.strip.has_value() ? plan.strip->width : 0);
        for (const auto& place : plan.moduleWide)
            headingWidth = juce::jmax(headingWidth, place.x + place.width + margin);
        heading(margin, margin, headingWidth, descriptionOf(definition));
        int y = margin + labelHeight + gap;
        if (! plan.moduleWide.empty())
        {
            int right = 0;
            for (const auto& place : plan.moduleWide)
                right = juce::jmax(right, place.x + place.width);
            frame(margin, y, right + margin, plan.moduleWideHeight, {});
            for (const auto& place : plan.moduleWide)
                placed(place, margin, y, {}, {});
            y += plan.moduleWideHeight + gap;
        }
        if (plan.strip.has_value())
        {
            const auto& strip = *plan.strip;
            const auto growth = [&](int width) -> Attributes
            {
                Attributes attributes { { strip.perBand ? "PER_OUTPUT" : "PER_INPUT", "TRUE" },
                                        { "CHANNEL_DIRECTION", "Horizontal" },
                                        { "MULTI_X_OFFSET", juce::String(strip.width + gap - width) } };
                return attributes;
            };
            frame(margin, y, strip.width, strip.height, growth(strip.width));
            auto& name = component(labelDefinition, margin + 10, y + 8, strip.width - 20, labelHeight);
            for (const auto& [key, value] : growth(strip.width - 20))
                name.setAttribute(key, value);
            name.setAttribute("COMP_COLOR", colourNameOf(ZGUIColours::Dialogs::designModeTitleBar));
            name.setAttribute("BORDER_COLOR", "transparentBlack");
            name.setAttribute("DYNAMIC_LABEL_TEXT", strip.perBand ? "#o" : "#i");
            for (const auto& place : strip.places)
            {
                auto controlGrowth = growth(place.width);
                if (strip.perBand)
                    controlGrowth.emplace_back("USE_AUX", "TRUE");
                placed(place, margin, y, growth(juce::jmax(place.width, captionWidth(place))), controlGrowth);
            }
        }
        return std::move(panel);
    }

private:
    static int captionWidth(const Place& place) { return place.width < 40 ? 40 : place.width; }

    /** Wide enough for the longest description of the laid-out modules ("Peak Hold Meter"). */
    static constexpr int headingMinimum = 150;

    /** A filled frame in the colour of the program's dialogs. */
    void frame(int x, int y, int width, int height, const Attributes& growth)
    {
        auto& element = component(rectangleDefinition, x, y, width, height);
        for (const auto& [key, value] : growth)
            element.setAttribute(key, value);
        element.setAttribute("COMP_COLOR", colourNameOf(ZGUIColours::Dialogs::background));
        element.setAttribute("BORDER_COLOR", colourNameOf(ZGUIColours::Dialogs::outline));
        element.setAttribute("FILL_AREA", "TRUE");
    }

    void heading(int x, int y, int width, const juce::String& text)
    {
        auto& element = component(labelDefinition, x, y, width, labelHeight);
        element.setAttribute("COMP_COLOR", colourNameOf(ZGUIColours::Dialogs::designModeTitleBar));
        element.setAttribute("BORDER_COLOR", "transparentBlack");
        element.setAttribute("LABEL_TEXT", text);
    }

    /** The place's control, and its caption above it, relative to the section at (left, top). */
    void placed(const Place& place, int left, int top, const Attributes& captionGrowth, const Attributes& growth)
    {
        const auto* parameter = definition.ZgetParameterDefinition((std::int8_t) place.parameter);
        jassert(parameter != nullptr);
        if (parameter == nullptr)
            return;
        if (place.caption)
        {
            // A narrow control (an upright meter) gets a caption wider than itself, centred on it.
            const int width = captionWidth(place);
            auto& caption = component(labelDefinition, left + place.x - (width - place.width) / 2,
                                      top + place.y - labelHeight, width, labelHeight);
            for (const auto& [key, value] : captionGrowth)
                caption.setAttribute(key, value);
            caption.setAttribute("COMP_COLOR", "transparentBlack");
            caption.setAttribute("BORDER_COLOR", "transparentBlack");
            caption.setAttribute("TEXT_COLOR", colourNameOf(ZGUIColours::Dialogs::titleText));
            caption.setAttribute("LABEL_TEXT",
                                 place.text != nullptr ? juce::String(place.text) : parameter->ZgetName());
        }
        control(*parameter, left + place.x, top + place.y, growth, juce::Rectangle<int>(place.width, place.height),
                place.choice ? std::optional<Shape>(Shape::optionDial) : std::nullopt);
    }

    HandPlan plan;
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
    // A source's channels are its outputs: its panel is asked for with no inputs at all.
    return Layout(definition, {}, definition.ZgetInputChannelChoices().isEmpty()).build();
}

std::unique_ptr<juce::XmlElement> ZbuildHandLaidLayout(const ZDSPModuleDefinition& definition)
{
    auto plan = handPlanOf(definition.ZgetName());
    return plan.has_value() ? HandLayout(definition, std::move(*plan)).build() : nullptr;
}

std::string ZwriteTemplate(ZExpandableControlPanelContainer& panel)
{
    juce::MemoryOutputStream stream;
    bool written = ZwriteXMLFileHeader(stream, 3);
    written = panel.ZwriteXML(stream, 1, 0, 0) && written;
    written = ZwriteXMLFileFooter(stream) && written;
    return written ? stream.toString().toStdString() : std::string();
}

namespace
{
/** The layout read by the panel and written back by its writer; empty when the loader refuses it. */
std::string writtenLayout(const juce::XmlElement& layout)
{
    auto panel = ZModelTest::make<ZExpandableControlPanelContainer>(panelDefinition);
    if (panel == nullptr || ! panel->ZloadXML(layout))
        return {};
    // The panel opens at the size of its one-channel layout; the expansion grows it.
    int right = 0, bottom = 0;
    panel->ZgetContentExtent(right, bottom);
    panel->ZsetContainerSize(right + margin, bottom + margin);
    return ZwriteTemplate(*panel);
}
} // namespace

std::string ZwriteGenericTemplate(const ZDSPModuleDefinition& definition)
{
    auto layout = ZbuildHandLaidLayout(definition);
    if (layout == nullptr)
        layout = ZbuildLayout(definition);
    return writtenLayout(*layout);
}

juce::String ZtemplateFileName(const juce::String& moduleName)
{
    return "Zanvor_" + ZExpandableControlPanelContainer::ZembeddedLayoutName(moduleName) + ".xml";
}

namespace
{
/** Whether the module has preamp settings (phantom power, preamp gain). */
bool hasPreampParameters(const ZDSPModuleDefinition& module)
{
    for (const auto number : module.ZgetParameterNumbers())
        if (const auto* parameter =
                dynamic_cast<const ZDSPParameterDefinition*>(module.ZgetParameterDefinition(number)))
            if (parameter->ZisMicPreampParameter())
                return true;
    return false;
}

/** Adds the panel unless its name is there; a module with preamp settings wins over one without. */
void addPanel(std::vector<MicPrePanel>& panels, const juce::String& name, const ZDSPModuleDefinition* module)
{
    if (module == nullptr)
        return;
    for (auto& panel : panels)
        if (panel.name == name)
        {
            if (! hasPreampParameters(*panel.module) && hasPreampParameters(*module))
                panel.module = module;
            return;
        }
    panels.push_back({ name, module });
}

const ZDSPModuleDefinition* definitionOf(const ZCompilableComponent* module)
{
    return module != nullptr ? dynamic_cast<const ZDSPModuleDefinition*>(
               ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(module->ZgetDefinitionName()))
                             : nullptr;
}

/** The card route: every card a card-based processor can hold, in every slot it can sit in, named by
    the card component itself once the schematic has placed it and given it the fixed modules. */
void addCardPanels(std::vector<MicPrePanel>& panels, const ZTolvenDeviceDefinition& model)
{
    auto schematic = ZDSPDeviceTest::processorSchematic(model);
    if (schematic == nullptr || model.ZgetDSPType() != 1)
        return;
    const auto collect = [&]
    {
        for (auto* card : schematic->ZgetCardModules())
        {
            ZCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
            card->ZgetFixedComponents(hardware, system, cpu);
            // The request goes out only when the card has all three; it opens over the hardware.
            if (hardware != nullptr && system != nullptr && cpu != nullptr)
                addPanel(panels, card->ZgetName(), definitionOf(hardware));
        }
    };
    const auto place = [&](const ZIOBoardDefinition* board, int slot, bool network)
    {
        if (board == nullptr || board->ZgetCardModuleID() <= 0)
            return;
        if (network)
            schematic->ZreplaceNetworkCardModuleToSchematic(board->ZgetCardModuleID(), slot, board->ZgetPointCount());
        else
            schematic->ZreplaceCardModuleToSchematic(board->ZgetCardModuleID(), slot, board->ZgetPointCount());
        collect();
    };
    // The model's fixed cards in their slots, and every choice in each slot a user may fill.
    for (int slot = 0; slot < ZCardBasedDeviceDefinition::numSlots; ++slot)
    {
        place(ZCardBasedDeviceDefinition::ZfindBoard(model.ZgetFixedCard(slot)), slot + 1, false);
        if (model.ZareCardsConfigurable() && slot < model.ZgetMaximumCardCount())
            for (int rate = 0; rate < ZCardBasedDeviceDefinition::numRates; ++rate)
                for (const auto& name : model.ZgetCardChoices(slot, rate).names)
                    place(ZCardBasedDeviceDefinition::ZfindBoard(name), slot + 1, false);
    }
    for (int rate = 0; rate < ZCardBasedDeviceDefinition::numRates; ++rate)
        for (const auto& name : model.ZgetDanteCardChoices(rate).names)
            place(ZCardBasedDeviceDefinition::ZfindBoard(name), ZDSPPhysicalIOCardComponent::networkSlot, true);
    place(ZCardBasedDeviceDefinition::ZfindBoard(model.ZgetNetworkLogicType()),
          ZDSPPhysicalIOCardComponent::networkLogicSlot, true);
    place(ZCardBasedDeviceDefinition::ZfindBoard(model.ZgetNetworkVoltageType()),
          ZDSPPhysicalIOCardComponent::networkControlSlot, true);
}

/** The page route: the model's embedded default schematic, titled as the device titles it, asks
    under its title over its first audio input (else over its hardware module). */
void addSchematicPanel(std::vector<MicPrePanel>& panels, const juce::String& child, const juce::String& title)
{
    const auto document = ZparseNamedResourceXML(child.toRawUTF8());
    if (document == nullptr || document->getChildByName("SCHEMATIC") == nullptr)
        return;
    auto schematic = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    if (schematic == nullptr || ! schematic->ZloadContainerXMLFromResource(child))
        return;
    schematic->ZsetTitle(title);
    juce::String name;
    ZDSPIOModuleComponent* input = nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    schematic->ZgetSystemModules(name, input, hardware, system, cpu);
    if (hardware == nullptr || system == nullptr)
        return;
    addPanel(panels, name, definitionOf(input != nullptr ? static_cast<ZCompilableComponent*>(input) : hardware));
}
} // namespace

std::vector<MicPrePanel> ZmicPrePanels()
{
    std::vector<MicPrePanel> panels;
    auto& manager = ZDefinitionLibraryManager::Zget();
    auto& tolven = manager.ZgetLibrary(ZDefinitionLibraryManager::tolvenDeviceMember);
    for (const int id : tolven.ZgetDefinitionIDList())
        if (const auto* model = dynamic_cast<const ZTolvenDeviceDefinition*>(tolven.ZfindDefinition(id)))
        {
            addCardPanels(panels, *model);
            addSchematicPanel(panels, model->ZgetDefaultChildren(), model->ZgetHardwarePanelName());
        }
    auto& quarvine = manager.ZgetLibrary(ZDefinitionLibraryManager::quarvineDeviceMember);
    for (const int id : quarvine.ZgetDefinitionIDList())
        if (const auto* model = dynamic_cast<const ZQuarvineDeviceDefinition*>(quarvine.ZfindDefinition(id)))
            addSchematicPanel(panels, model->ZgetDefaultChildren(), model->ZgetHardwarePanelName());
    return panels;
}

std::string ZwriteMicPreTemplate(const MicPrePanel& micPre)
{
    // The preamp settings per channel of the module; a module without them shows its description.
    const bool source = micPre.module->ZgetInputChannelChoices().isEmpty();
    const auto layout = Layout(
                            *micPre.module,
                            [](const ZParameterDefinition& parameter)
                            {
                                const auto* dsp = dynamic_cast<const ZDSPParameterDefinition*>(&parameter);
                                return dsp != nullptr && dsp->ZisMicPreampParameter();
                            },
                            source)
                            .build();
    return writtenLayout(*layout);
}

juce::String ZtemplateResourceName(const juce::String& moduleName)
{
    return "Zanvor_" + moduleName + "_xml";
}
} // namespace ZModuleTemplateBuilder
