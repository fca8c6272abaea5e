#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of the script editor of the control-logic Lua block: it edits the block's script
    text, and with its load-file flag the views offer to load the script from a "*.lua" file.

    Message thread only. */
class ZControlCTLTextEditorComponent : public ZControlBaseComponent
{
public:
    ZControlCTLTextEditorComponent() = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The flag is set only by LOAD_FILE="TRUE"; an element without it clears the flag. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** No web form (see ZControlTouchPanelLEDComponent::ZgenerateWebFiles): no entry. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    bool ZisLoadFileOffered() const noexcept { return loadFile; }

private:
    bool loadFile = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlCTLTextEditorComponent)
};
