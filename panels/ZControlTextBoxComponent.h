#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of the text box of a generic or Lua-driver parameter: it shows the value as text and
    takes a typed text. It adds no field; binding, values and rows are the base's.

    Message thread only. */
class ZControlTextBoxComponent : public ZControlBaseComponent
{
public:
    static constexpr int textBoxWidth = 100;
    static constexpr int textBoxHeight = 30;

    ZControlTextBoxComponent() = default;

    void ZobjectInitialize() override;

    /** The base's part; a target of another class is logged (it has nothing more to copy). */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The page entry: "TextBox", the base's fields; the value field (read-only for a
        non-controllable text box) in its blocks. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlTextBoxComponent)
};
