#include "panels/ZDrawingPageButtonComponent.h"

#include "app/ZNumberReading.h"
#include "definitions/ZPanelVocabulary.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

namespace
{
namespace PageButtonKeys = ZXMLKeys::DrawingPageButtonComponent;

const ZPanelPicture::Keys pageButtonPictureKeys { PageButtonKeys::IMAGE, PageButtonKeys::IMAGE_DATA,
                                                  PageButtonKeys::SYS };
} // namespace

void ZDrawingPageButtonComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    buttonType = textButton;
    picture.Zreset();
    ZsetSize(defaultWidth, defaultHeight);
}

void ZDrawingPageButtonComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    if (auto* button = zcloneTargetAs<ZDrawingPageButtonComponent>(target, "ZDrawingPageButtonComponent"))
    {
        button->buttonType = buttonType;
        button->targetPage = targetPage;
        button->label = label;
        button->picture = picture;
    }
}

bool ZDrawingPageButtonComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    buttonType = ZreadIntAttribute(element, PageButtonKeys::BUTTON_TYPE, textButton);
    targetPage = element.getStringAttribute(PageButtonKeys::PAGE_NAME);
    label = element.getStringAttribute(PageButtonKeys::NAME);
    picture.ZloadXMLAttributes(element, pageButtonPictureKeys, "ZDrawingPageButtonComponent::ZloadXMLAttribute");
    return true;
}

bool ZDrawingPageButtonComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    // The type is written also when it is 0: left out, it would read back as a text button.
    return ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, PageButtonKeys::BUTTON_TYPE, buttonType)
        && (targetPage.isEmpty() || ZwriteAttribute(stream, PageButtonKeys::PAGE_NAME, targetPage))
        && (label.isEmpty() || ZwriteAttribute(stream, PageButtonKeys::NAME, label))
        && picture.ZwriteXMLAttributes(stream, pageButtonPictureKeys);
}

bool ZDrawingPageButtonComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    return zfillButtonRows(properties, editable, secondFlag, true);
}

bool ZDrawingPageButtonComponent::zfillButtonRows(ZObjectPropertySet& properties, bool editable, bool secondFlag,
                                                  bool withTargetPage)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = zrowsAreReadOnly(editable, secondFlag);
    properties.ZsetProperty(buttonTypeRow, readOnly, buttonType);
    if (withTargetPage)
        properties.ZsetProperty(targetPageRow, readOnly, targetPage);

    if (buttonType == textButton)
        properties.ZsetProperty(labelRow, readOnly, label);
    else if (buttonType == imageButton)
        properties.ZsetProperty(imageNameRow, readOnly, picture.ZgetName());

    return true;
}

bool ZDrawingPageButtonComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case targetPageRow:
            targetPage = value.toString();
            break;

        case labelRow:
            label = value.toString();
            break;

        case imageNameRow:
            picture.ZsetName(value.toString());
            picture.ZsetPending(true);
            break;

        case buttonTypeRow:
            if (buttonType == (int) value)
                return false;
            buttonType = (int) value;
            break;

        default:
            return false;
    }

    return zacceptEdit();
}

bool ZDrawingPageButtonComponent::ZloadImage(juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return picture.ZloadImage(errorText);
}

bool ZDrawingPageButtonComponent::ZreadImageFile(const juce::String& fileName, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    return picture.ZreadImageFile(fileName, errorText);
}

bool ZDrawingPageButtonComponent::ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag,
                                                     juce::String& messages)
{
    ZASSERT_MESSAGE_THREAD();
    return picture.ZexportPanelImages(images, warningFlag, messages);
}

bool ZDrawingPageButtonComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                    ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    // Another type (a logout button's) is written with no type at all: the runtime skips it, and
    // no browser page of this set logs out by itself.
    const char* objectType = buttonType == textButton ? "PageButton"
        : buttonType == imageButton                   ? "PageImageButton"
                                                      : "";

    juce::String fields;
    if (buttonType == imageButton)
        fields << "image:" << ZWebPageEntry::Zquoted(picture.ZgetName()) << ", ";
    fields << "objLabel:" << ZWebPageEntry::Zquoted(ZWebPageEntry::ZjoinLines(label))
           << ", page:" << ZWebPageEntry::Zquoted(ZWebPageEntry::ZgetPageFileNameWithExtension(targetPage)) << "\n";

    juce::String blocks;
    blocks << "   <!-- Page Button -->\n   <div class=\"ZButtonObject\" id=\""
           << ZWebPageEntry::ZgetElementId(ZgetCompID(), "_Obj") << "\" >\n   <div class=\"ZButtonName\" id=\""
           << ZWebPageEntry::ZgetElementId(ZgetCompID(), "_Name") << "\"></div>\n   <div class=\"ZButtonAction\" id=\""
           << ZWebPageEntry::ZgetElementId(ZgetCompID(), "_Action") << "\"></div>\n   </div>\n";
    return zwriteWebEntry(htmlStream, scriptStream, pageMap, pageNumber, objectIndex, objectType, fields, blocks);
}
