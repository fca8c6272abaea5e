#include "panels/ZControlTextBoxComponent.h"

#include "panels/ZWebPageEntry.h"

void ZControlTextBoxComponent::ZobjectInitialize()
{
    ZControlBaseComponent::ZobjectInitialize();
    // A text box from the library is not connected until it is bound and on line.
    zsetConnected(false);
    ZsetSize(textBoxWidth, textBoxHeight);
}

void ZControlTextBoxComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    zcloneTargetAs<ZControlTextBoxComponent>(target, "ZControlTextBoxComponent");
}

bool ZControlTextBoxComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                 ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    using Tail = ZWebPageEntry::Fragment::Tail;
    ZWebPageEntry::Fragment page(ZgetCompID());
    page.comment("Text Box")
        .element("ZTextBoxObject", "_Obj", Tail::open)
        .element("ZTextBoxValueHolder", "_ValueHolder", Tail::holder)
        .valueLine("ZTextBoxValue", ! ZisControllable());

    return ZWebPageEntry::Zwrite(
        htmlStream, scriptStream, objectIndex, "TextBox", ZgetCompID(),
        [&] { return ZControlBaseComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber); }, {},
        page.close());
}
