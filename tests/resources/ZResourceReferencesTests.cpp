#include "app/ZDefaultNames.h"
#include "app/ZEditionTables.h"
#include "app/ZFileUtilities.h"
#include "app/ZFixedTexts.h"
#include "app/ZNamedResources.h"
#include "app/ZPickLists.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZStaticNameTables.h"
#include "model/ZSystemIO.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace
{
/** One resource name that the program or an embedded document refers to, and where it stands. */
struct Reference
{
    juce::String name;
    juce::String attribute; // the XML attribute that holds it; empty for a name in the code
    juce::String from;
};

/** The names the program's own tables hand to the resource lookup. */
std::vector<Reference> referencesInTheCode()
{
    std::vector<Reference> references;
    const auto add = [&](const juce::String& name, const char* from)
    {
        if (name.isNotEmpty())
            references.push_back({ name, {}, from });
    };

    for (const auto& row : ZNameTables::danteDeviceImages)
        add(row.imageName, "Dante maker images");
    add(ZNameTables::danteDeviceImage, "device images");
    add(ZNameTables::ip232DeviceImage, "device images");
    add(ZDEFAULT_DEVICE_IMAGE, "device images");
    for (int edition = 0; edition < ZNUM_EDITIONS; ++edition)
        add(ZgetEditionLogoResource(edition), "edition logos");
    for (int pointType = 0; pointType < 32; ++pointType)
        add(ZSystemIO::ZgetSymbolImageName(pointType), "system point symbols");
    for (int row = 0; row < ZNUM_CAN_PANEL_LAYOUTS; ++row)
        add(ZgetCANPanelLayoutResource(row), "CAN panel layouts");
    add(ZSpreadsheetTexts::bomTemplate, "spreadsheet templates");
    add(ZSpreadsheetTexts::thirdPartyTemplate, "spreadsheet templates");
    for (const auto& step : ZDefinitionLibraryManager::ZgetLoadSteps())
        if (! step.userFile)
            add(step.source, "definition libraries");

    const auto addFiles = [&](const auto& files)
    {
        for (const char* file : files)
            add(ZtoResourceName(file), "web panel files");
    };
    addFiles(ZNameTables::webPanelStyleFiles);
    addFiles(ZNameTables::webPanelScriptFiles);
    addFiles(ZNameTables::webPanelCgiFiles);
    addFiles(ZNameTables::kelbrandorWebPanelStyleFiles);
    addFiles(ZNameTables::kelbrandorWebPanelScriptFiles);
    return references;
}

/** Attribute values of embedded documents that name resources. FWTYPE values ("Quarvine_zip") name
    firmware kinds, not resources. */
bool namesAResource(const juce::String& attribute, const juce::String& value)
{
    static const juce::StringArray resourceAttributes { "IMAGE", "CHILD", "HW_PANEL_NAME", "SYS_PANEL_NAME",
                                                        "CPU_PANEL_NAME", "BUTTON_IMG_NAME", "TEMPLATE" };
    if (value.isEmpty() || attribute == "FWTYPE")
        return false;
    if (resourceAttributes.contains(attribute))
        return true;

    static const juce::StringArray kinds { "_png", "_jpg", "_gif", "_xml", "_xlsx", "_dat", "_zip", "_css", "_js", "_php" };
    for (const auto& kind : kinds)
        if (value.endsWith(kind) && value.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_"))
            return true;
    return false;
}

/** The names every embedded XML document refers to, in any element. */
std::vector<Reference> referencesInEmbeddedDocuments()
{
    std::vector<Reference> references;
    std::function<void(const juce::XmlElement&, const juce::String&)> walk = [&](const juce::XmlElement& e, const juce::String& from)
    {
        for (int i = 0; i < e.getNumAttributes(); ++i)
            if (namesAResource(e.getAttributeName(i), e.getAttributeValue(i)))
                references.push_back({ e.getAttributeValue(i), e.getAttributeName(i), from });
        for (const auto* child : e.getChildIterator())
            walk(*child, from);
    };

    for (int i = 0; i < ZgetNamedResourceCount(); ++i)
    {
        const juce::String name(ZgetNamedResourceName(i));
        if (! name.endsWith("_xml"))
            continue;
        const auto document = ZparseNamedResourceXML(name.toRawUTF8());
        EXPECT_NE(document, nullptr) << name;
        if (document != nullptr)
            walk(*document, name);
    }
    return references;
}

/** The resources that later features bring with them; until then their names point at nothing. */
struct LaterFeature
{
    const char* feature;
    std::function<bool(const Reference&)> owns;
};

const std::vector<LaterFeature>& laterFeatures()
{
    static const std::vector<LaterFeature> features {
        // The ZWall and mini panel models' pages and the Lobrate LED panel are embedded; the rest of
        // the models' default children come later.
        { "default schematics of devices",
          [](const Reference& r)
          {
              return r.attribute == "CHILD" && r.name != "ZW8_xml" && r.name != "ZWPM_xml"
                  && r.name != "LR1_LedPanel_xml" && r.name != "QM4B_xml" && r.name != "TD1616_Schematic_xml"
                  && r.name != "TD0808_Schematic_xml" && r.name != "ZWPIOBT_Schematic_xml"
                  && r.name != "QC1_Schematic_xml" && r.name != "K8_Schematic_xml" && r.name != "KT8_Schematic_xml";
          } },
        { "device control panels", [](const Reference& r) { return r.attribute.endsWith("_PANEL_NAME"); } },
        { "control-panel widget templates", [](const Reference& r) { return r.attribute == "TEMPLATE"; } },
    };
    return features;
}

const char* laterFeatureOf(const Reference& reference)
{
    for (const auto& feature : laterFeatures())
        if (feature.owns(reference))
            return feature.feature;
    return nullptr;
}
} // namespace

TEST(ZResourceReferences, everyNameTheProgramOrItsDocumentsUseIsEmbeddedOrBelongsToALaterFeature)
{
    auto references = referencesInTheCode();
    const auto inDocuments = referencesInEmbeddedDocuments();
    references.insert(references.end(), inDocuments.begin(), inDocuments.end());

    // The walk sees what it should: pictures and start documents of both kinds of source.
    const auto seen = [&](const char* name)
    {
        return std::any_of(references.begin(), references.end(), [name](const Reference& r) { return r.name == name; });
    };
    for (const char* name : { "device_dante_png", "Usb_png", "LogoWhiteOnBlack_png", "Speaker_Symbol_png", "QM4B_xml",
                              "CAN_K1_xml", "ZButton_css", "ZanvorIOConf_xml" })
        EXPECT_TRUE(seen(name)) << name;

    juce::StringArray missing, unreadable, later;
    for (const auto& reference : references)
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(reference.name.toRawUTF8(), size);
        if (bytes == nullptr)
        {
            if (const char* feature = laterFeatureOf(reference))
                later.addIfNotAlreadyThere(reference.name + " (" + feature + ")");
            else
                missing.addIfNotAlreadyThere(reference.name + " from " + reference.from
                                             + (reference.attribute.isEmpty() ? "" : " " + reference.attribute));
            continue;
        }

        if (reference.name.endsWith("_png") && ! juce::ImageFileFormat::loadFrom(bytes, (size_t) size).isValid())
            unreadable.addIfNotAlreadyThere(reference.name);
    }

    EXPECT_TRUE(missing.isEmpty()) << "not embedded and owned by no later feature:\n" << missing.joinIntoString("\n");
    EXPECT_TRUE(unreadable.isEmpty()) << "pictures that do not decode:\n" << unreadable.joinIntoString("\n");
    EXPECT_FALSE(later.isEmpty());
}
