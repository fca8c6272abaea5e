#include "ZPanelFuzzTargets.h"

#include "app/ZMemoryBlockText.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLReader.h"
#include "export/format/ZDXFExportState.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlGraphComponent.h"
#include "panels/ZControlMiniControls.h"
#include "panels/ZControlPanelContainer.h"
#include "panels/ZControlZWallControlComponent.h"
#include "panels/ZDrawingComponent.h"
#include "panels/ZDrawingImageComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "panels/ZDrawingPageButtonComponent.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "proxies/ZDSPProxyManager.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <optional>

namespace ZFuzz
{
namespace
{
constexpr std::array drawingElementIds { 70010,  70011,  70015,  70016,  70017,  112100, 112101,
                                         112102, 112103, 112104, 112105, 112016, 112022, 112023 };

std::string writtenElement(ZBaseObject& element, bool& ok)
{
    juce::MemoryOutputStream stream;
    ok = element.ZwriteXML(stream, 1, 0, 0);
    return stream.toString().toStdString();
}

std::unique_ptr<ZDrawingComponent> loadedAs(int definitionId, const juce::XmlElement& element)
{
    auto made = ZBaseObject::ZcreateObjectAs<ZDrawingComponent>(definitionId, nullptr);
    if (made == nullptr || ! made->ZloadXML(element))
        return nullptr;
    return made;
}

std::string checkMemoryBlockText(const std::uint8_t* data, std::size_t size)
{
    const auto text = ZtextFromUTF8Bytes(data, (int) std::min<std::size_t>(size, 1 << 16));
    juce::MemoryBlock ours;
    if (! ZMemoryBlockText::ZreadMemoryBlockText(text, ours, "fuzz"))
        return {};

    // Within the bounds the count is safe to give the framework's reader, whose result is the
    // reference.
    juce::MemoryBlock theirs;
    theirs.fromBase64Encoding(text);
    if (ours.getSize() != theirs.getSize() || (ours.getSize() > 0 && ours != theirs))
        return "image data text reads otherwise than the framework reads it";

    juce::MemoryBlock again;
    if (! ZMemoryBlockText::ZreadMemoryBlockText(ZMemoryBlockText::ZtoText(ours), again, "fuzz")
        || again.getSize() != ours.getSize() || (ours.getSize() > 0 && again != ours))
        return "written image data text does not read back";
    return {};
}

std::string checkElement(int definitionId, const juce::XmlElement& element)
{
    auto first = loadedAs(definitionId, element);
    if (first == nullptr)
        return {};

    bool ok = false;
    const auto once = writtenElement(*first, ok);
    if (! ok)
        return "element " + std::to_string(definitionId) + " could not be written";

    const auto reread = ZXMLReader::ZparseBytes(once.data(), once.size(), "written element").document;
    if (reread == nullptr)
        return "element " + std::to_string(definitionId) + " wrote XML its reader refuses: " + once;

    auto second = loadedAs(definitionId, *reread);
    if (second == nullptr)
        return "element " + std::to_string(definitionId) + " does not load what it wrote";
    if (writtenElement(*second, ok) != once)
        return "element " + std::to_string(definitionId) + " changes on a second round trip: " + once;

    ZObjectPropertySet properties;
    first->ZfillPropertyList(properties, true, true);
    juce::MemoryOutputStream drawing;
    int handle = 1000;
    first->ZwriteDXF(drawing, { 50, 1000 }, { 1280, 800 }, handle);
    ZgetDXFExportState().ZclearImages();
    return {};
}
constexpr std::array panelPageIds { 130003, 130004, 130009, 130015, 130020, 130021,
                                    130023, 130024, 130027, 130030, 210005, 130019 };

std::unique_ptr<ZControlPanelContainer> loadedPage(int definitionId, const juce::XmlElement& element)
{
    auto made = ZBaseObject::ZcreateObjectAs<ZControlPanelContainer>(definitionId, nullptr);
    if (made == nullptr || ! made->ZloadXML(element))
        return nullptr;
    return made;
}

/** The page's file text, or nothing when the page does not load or cannot be written. */
std::optional<std::string> savedPage(int definitionId, const juce::XmlElement& element)
{
    auto page = loadedPage(definitionId, element);
    if (page == nullptr)
        return std::nullopt;
    bool ok = false;
    auto text = writtenElement(*page, ok);
    if (! ok)
        return std::nullopt;
    ZObjectPropertySet properties;
    page->ZfillPropertyList(properties, true, true);
    return text;
}

std::string checkPage(const juce::XmlElement& element)
{
    auto definitionId = ZBaseObject::ZreadDefinitionID(element);
    if (std::find(panelPageIds.begin(), panelPageIds.end(), definitionId) == panelPageIds.end())
        definitionId = panelPageIds.front();

    const auto reread = [](const std::string& text)
    { return ZXMLReader::ZparseBytes(text.data(), text.size(), "written page").document; };

    // The check starts from the first save: a field the input holds in a form the writer does not
    // use (an empty colour, "TRUE" for "1") settles there.
    const auto first = savedPage(definitionId, element);
    if (! first)
        return {};
    const auto firstElement = reread(*first);
    if (firstElement == nullptr)
        return "page " + std::to_string(definitionId) + " wrote XML its reader refuses: " + *first;
    const auto second = savedPage(definitionId, *firstElement);
    if (! second)
        return "page " + std::to_string(definitionId) + " does not load what it wrote: " + *first;
    const auto secondElement = reread(*second);
    const auto third = secondElement != nullptr ? savedPage(definitionId, *secondElement) : std::nullopt;
    if (! third || *third != *second)
        return "page " + std::to_string(definitionId) + " changes on a second round trip: " + *second;

    // A module's parameter page is multiplied to the module's size whatever its widgets say; the
    // same counts again change nothing, other counts replace every copy.
    if (auto page = loadedPage(definitionId, element))
        if (auto* expandable = dynamic_cast<ZExpandableControlPanelContainer*>(page.get()))
        {
            const juce::StringArray names { "A", "", "C" };
            expandable->ZexpandMultiChannelControlElements(3, 2, 2, 254, &names, nullptr, 2, 1, {});
            const int children = expandable->ZgetNumChildren();
            expandable->ZexpandMultiChannelControlElements(3, 2, 2, 254, &names, nullptr, 2, 1, {});
            if (expandable->ZgetNumChildren() != children)
                return "an expansion with the same counts changed the page";
            expandable->ZexpandMultiChannelControlElements(0, 3, 0, 0, nullptr, &names, 0, 0, {});
        }
    return {};
}
} // namespace

std::string ZrunPanelPageTarget(const std::uint8_t* data, std::size_t size)
{
    std::string broken;
    if (const auto document = ZXMLReader::ZparseBytes(data, size, "panel page").document)
        broken = checkPage(*document);

    // The page's controls have left their proxies by now; the next input starts without any.
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    return broken;
}

void ZwritePanelPageSeeds(const juce::File& folder)
{
    for (int definitionId : panelPageIds)
    {
        auto page = ZBaseObject::ZcreateObjectAs<ZControlPanelContainer>(definitionId, nullptr);
        if (page == nullptr)
            continue;
        page->ZsetName("Page & <" + juce::String(definitionId) + ">");
        page->ZsetPropertyValue(ZControlPanelContainer::passwordRow, "p\"w<&>");
        page->ZsetPropertyValue(ZControlPanelContainer::autoLogoutRow, true);
        page->ZsetPropertyValue(ZControlPanelContainer::timeoutLogoutRow, true);
        page->ZsetPropertyValue(ZControlPanelContainer::timeoutHomeRow, true);
        page->ZsetPropertyValue(ZControlPanelContainer::timeoutTimeRow, 45);
        page->ZsetPropertyValue(ZControlPanelContainer::backgroundColourRow, "Red");

        if (auto label = ZBaseObject::ZcreateObjectAs<ZDrawingComponent>(70010, nullptr))
        {
            label->ZsetBounds(10, 20, 60, 40);
            label->ZsetPropertyValue(ZDrawingLabelComponent::labelTextRow, "A&B'\"<>");
            page->ZadoptChild(std::move(label));
        }
        for (int controlId : { 113000, 113001, 113004, 113005 })
            if (auto control = ZBaseObject::ZcreateObjectAs<ZControlMiniControlComponent>(controlId, nullptr))
            {
                control->ZsetBounds(100, 20 + controlId % 10 * 30, 40, 40);
                control->ZsetPropertyValue(ZControlMiniControlComponent::labelRow, "Knob \"" + juce::String(controlId));
                page->ZadoptChild(std::move(control));
            }

        // A dial of every type, every other one remapped (only a file switches remapping on).
        for (int type = 0; type <= ZControlDialComponent::radioList; ++type)
        {
            const auto remap = type % 2 == 0
                ? juce::String(" CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"12.5\" CTL_REMAP_MIN=\"-3\""
                               " CTL_REMAP_DEC=\"2\" CTL_REMAP_UNIT=\"&lt;V&gt;\"")
                : juce::String();
            const auto element =
                ZXMLReader::ZreadXMLText("<COMPONENT DEF_ID=\"112000\" X=\"" + juce::String(200 + type * 20)
                                             + "\" Y=\"20\" WIDTH=\"50\""
                                               " HEIGHT=\"100\" DIAL_TYPE=\""
                                             + juce::String(type)
                                             + "\" OPTION_LABEL=\"a  b&amp;\""
                                               " KNOB_COLOR=\"Red\" RAIL_COLOR=\"x&quot;y\" MAX_LABEL=\"&lt;hi&gt;\""
                                             + remap + "/>",
                                         "dial seed");
            auto dial = ZBaseObject::ZcreateObjectAs<ZControlDialComponent>(112000, nullptr);
            if (element != nullptr && dial != nullptr && dial->ZloadXML(*element))
                page->ZadoptChild(std::move(dial));
        }

        // A button of every type, every other one with pictures of its own (bytes in the file) and
        // the others named after the program's embedded pictures (no bytes).
        for (int type = 0; type <= ZControlButtonComponent::customMomentaryButton; ++type)
        {
            const auto element = ZXMLReader::ZreadXMLText(
                "<COMPONENT DEF_ID=\"112005\" X=\"" + juce::String(200 + type * 20)
                    + "\" Y=\"140\" WIDTH=\"60\" HEIGHT=\"40\" BUTTON_TYPE=\"" + juce::String(type)
                    + "\" BUTTON_TEXT=\"O&amp;ff\" BUTTON_ON_TEXT=\"&quot;On&quot;\" BUTTON_OFF_COLOR=\"Red\""
                      " REVERSE=\"TRUE\" BUTTON_MIN_HOLD_TIME=\"75\" BUTTON_REPEAT_TIME=\"200\" VALUE=\"3\"/>",
                "button seed");
            auto button = ZBaseObject::ZcreateObjectAs<ZControlButtonComponent>(112005, nullptr);
            if (element == nullptr || button == nullptr || ! button->ZloadXML(*element))
                continue;
            juce::String error;
            button->ZsetPropertyValue(ZControlButtonComponent::offImageRow, type % 2 == 0 ? "off <1>.png" : "Pot_png");
            button->ZsetPropertyValue(ZControlButtonComponent::onImageRow, type % 2 == 0 ? "on.png" : "Image_png");
            if (type % 2 == 0)
            {
                juce::Image picture(juce::Image::RGB, 2 + type, 2, true);
                juce::MemoryOutputStream png;
                juce::PNGImageFormat().writeImageToStream(picture, png);
                const auto file = folder.getChildFile("button_seed_picture.png");
                file.replaceWithData(png.getData(), png.getDataSize());
                button->ZreadOffImageFile(file.getFullPathName(), error);
                button->ZreadOnImageFile(file.getFullPathName(), error);
                file.deleteFile();
            }
            else
            {
                button->ZloadOffImage(error);
                button->ZloadOnImage(error);
            }
            page->ZadoptChild(std::move(button));
        }

        // Meters, LEDs, touch LEDs, text boxes, script editors and preset buttons, their texts in
        // need of escaping.
        const std::pair<int, const char*> indicators[] {
            { 112003,
              " NUM_LED=\"40\" DEF_NAME=\"HorizontalPeakMeter\" LED_COLOR=\"R&quot;ed\""
              " LED_OFF_COLOR=\"&lt;x&gt;\" MAX_LABEL=\"+12 &amp;\" MIN_LABEL=\"-inf\"" },
            { 113002, " NUM_LED=\"-3\" DEF_NAME=\"VerticalTargetMeter\"" },
            { 112006, " THRESHOLD=\"5\" LED_COLOR=\"Re&apos;d\" REVERSE=\"TRUE\"" },
            { 113006, " LED_ID=\"3\" LED_LABEL=\"Priority &lt;4&gt;\" LED_COLOUR=\"200\"" },
            { 116004, " NON_CONTROLLABLE=\"TRUE\"" },
            { 116005, " TEXT_VT=\"5\" HEX_CONV=\"3\" MAX_ASCII=\"0\"" },
            { 116006, " LOAD_FILE=\"TRUE\"" },
            { 112012,
              " PRESET_NAME=\"Eve&quot;ning &amp; night\" PRESET_ID=\"70000\" TO_ALL_DEVICES=\"TRUE\""
              " ALL_DEVICE_ID=\"1 162\" ALL_DSP_TYPE=\"0 0\"" },
            { 112015, "" },
        };
        for (const auto& [indicatorId, attributes] : indicators)
        {
            const auto element =
                ZXMLReader::ZreadXMLText("<COMPONENT DEF_ID=\"" + juce::String(indicatorId)
                                             + "\" X=\"20\" Y=\"260\" WIDTH=\"60\" HEIGHT=\"40\"" + attributes + "/>",
                                         "indicator seed");
            auto control = ZBaseObject::ZcreateObjectAs<ZControlBaseComponent>(indicatorId, nullptr);
            if (element != nullptr && control != nullptr && control->ZloadXML(*element))
                page->ZadoptChild(std::move(control));
        }

        // A ZWall key of each action type with options (one quoted comma, one empty option) and a
        // label picture.
        for (int type = 0; type <= ZControlZWallControlComponent::momentaryAction; ++type)
        {
            juce::Image picture(juce::Image::RGB, 2, 3, true);
            juce::MemoryOutputStream png;
            juce::PNGImageFormat().writeImageToStream(picture, png);
            const auto element = ZXMLReader::ZreadXMLText(
                "<COMPONENT DEF_ID=\"113003\" X=\"" + juce::String(20 + type * 70)
                    + "\" Y=\"320\" WIDTH=\"60\" HEIGHT=\"40\" CONTROLLER_ID=\"" + juce::String(type)
                    + "\" ZWALL_LABEL=\"Key &amp; " + juce::String(type) + "\" REVERSE=\"1\" ACTION_TYPE=\""
                    + juce::String(type)
                    + "\" TOGGLE_ON_TEXT=\"&quot;On&quot;\" TOGGLE_OFF_TEXT=\"Off\" ADVANCE=\"TRUE\" "
                      "LABEL_IMAGE=\"TRUE\""
                      " IMAGE=\"key.png\" IMAGE_DATA=\""
                    + ZMemoryBlockText::ZtoText(juce::MemoryBlock(png.getData(), png.getDataSize()))
                    + "\" SLIDER_TIMEOUT=\"4\" OPT_STR=\"Low,&apos;Mid, or so&apos;,,High\" VALUE=\"2\"/>",
                "ZWall key seed");
            auto key = ZBaseObject::ZcreateObjectAs<ZControlZWallControlComponent>(113003, nullptr);
            if (element != nullptr && key != nullptr && key->ZloadXML(*element))
                page->ZadoptChild(std::move(key));
        }

        // A response graph of each kind, bound to a module's band parameters by its records.
        for (int kind = 0; kind < ZControlGraphComponent::numKinds; ++kind)
        {
            const auto element = ZXMLReader::ZreadXMLText(
                "<COMPONENT DEF_ID=\"112010\" X=\"" + juce::String(20 + kind * 30)
                    + "\" Y=\"400\" WIDTH=\"300\" HEIGHT=\"200\">"
                      "<DSP_CONTROL MN=\"PEQ____0\" MID=\"4\" DEVICE_PHYSICAL_ID=\"0\" MT=\"0\" C=\"255\" A=\"0\" "
                      "P=\"2\"/>"
                      "<GRAPH_CONTROL GRAPH_TYPE=\""
                    + juce::String(kind)
                    + "\" GRAPH_MODULE_ID=\"4\" GRAPH_MODULE_DEF_NAME=\"PEQ &amp; 0\" GRAPH_GAIN_PARAM_ID=\"2\""
                      " GRAPH_FREQ_PARAM_ID=\"1\" GRAPH_BAND_PARAM_ID=\"3\" GRAPH_SLOPE_PARAM_ID=\"0\""
                      " GRAPH_ANGLE_PARAM_ID=\"0\" GRAPH_BYPASS_PARAM_ID=\"4\" GRAPH_TYPE_PARAM_ID=\"0\""
                      " GRAPH_NUM_BAND=\""
                    + juce::String(kind * 4) + "\"/></COMPONENT>",
                "graph seed");
            auto graph = ZBaseObject::ZcreateObjectAs<ZControlGraphComponent>(112010, nullptr);
            if (element != nullptr && graph != nullptr && graph->ZloadXML(*element))
                page->ZadoptChild(std::move(graph));
        }

        bool ok = false;
        const auto text = writtenElement(*page, ok);
        if (ok)
            folder.getChildFile("page" + juce::String(definitionId) + ".xml").replaceWithText(text);
    }
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
}

std::string ZrunPanelTarget(const std::uint8_t* data, std::size_t size)
{
    if (auto broken = checkMemoryBlockText(data, size); ! broken.empty())
        return broken;

    const auto document = ZXMLReader::ZparseBytes(data, size, "panel elements").document;
    if (document == nullptr)
        return {};

    std::vector<const juce::XmlElement*> elements { document.get() };
    for (const auto* child : document->getChildIterator())
        elements.push_back(child);

    for (const auto* element : elements)
        for (int definitionId : drawingElementIds)
            if (auto broken = checkElement(definitionId, *element); ! broken.empty())
                return broken;
    return {};
}

void ZwritePanelSeeds(const juce::File& folder)
{
    juce::Image image(juce::Image::RGB, 3, 2, true);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(image, png);
    const auto pictureFile = folder.getChildFile("seed_picture.png");
    pictureFile.replaceWithData(png.getData(), png.getDataSize());

    juce::MemoryOutputStream panel;
    panel << "<PANEL>";
    for (int definitionId : drawingElementIds)
    {
        auto element = ZBaseObject::ZcreateObjectAs<ZDrawingComponent>(definitionId, nullptr);
        if (element == nullptr)
            continue;

        element->ZsetBounds(10, 20, 60, 40);
        element->ZsetColours("Red", "Blue", "White");
        juce::String error;
        if (auto* picture = dynamic_cast<ZDrawingImageComponent*>(element.get()))
        {
            picture->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, "logo & <b>.png");
            picture->ZreadImageFile(pictureFile.getFullPathName(), error);
        }
        if (auto* button = dynamic_cast<ZDrawingPageButtonComponent*>(element.get()))
        {
            button->ZsetPropertyValue(ZDrawingPageButtonComponent::buttonTypeRow, 2);
            button->ZsetPropertyValue(ZDrawingPageButtonComponent::imageNameRow, "Pot_png");
            button->ZsetPropertyValue(ZDrawingPageButtonComponent::targetPageRow, "Page \"2\"");
            button->ZloadImage(error);
        }
        for (int row : { 21, 33, 71, 72, 83, 89, 147, 148, 149, 150, 151 })
            element->ZsetPropertyValue(row, row == 33 || row == 147 ? juce::var("A&B'\"<>") : juce::var(row % 7));
        bool ok = false;
        panel << juce::String(writtenElement(*element, ok));
    }
    panel << "\n</PANEL>\n";
    pictureFile.deleteFile();
    folder.getChildFile("panel.xml").replaceWithData(panel.getData(), panel.getDataSize());

    const juce::MemoryBlock bytes(png.getData(), png.getDataSize());
    folder.getChildFile("image_data.txt").replaceWithText(ZMemoryBlockText::ZtoText(bytes));
}
} // namespace ZFuzz
