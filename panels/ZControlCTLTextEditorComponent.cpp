#include "panels/ZControlCTLTextEditorComponent.h"

#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"

void ZControlCTLTextEditorComponent::ZobjectInitialize()
{
    loadFile = true;
    // Connected and the base's size, as the Lua block's parameter panel places it.
    ZControlBaseComponent::ZobjectInitialize();
}

void ZControlCTLTextEditorComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    if (auto* editor = zcloneTargetAs<ZControlCTLTextEditorComponent>(target, "ZControlCTLTextEditorComponent"))
        editor->loadFile = loadFile;
}

bool ZControlCTLTextEditorComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;
    loadFile = ZxmlToBool(element.getStringAttribute(ZXMLKeys::ControlCTLTextEditorComponent::LOAD_FILE));
    return true;
}

bool ZControlCTLTextEditorComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (! loadFile || ZwriteAttribute(stream, ZXMLKeys::ControlCTLTextEditorComponent::LOAD_FILE, true));
}

bool ZControlCTLTextEditorComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*, ZWebPageMap*, int&,
                                                       int&)
{
    return true;
}
