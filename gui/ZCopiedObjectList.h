#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ZSizableComponent;

/** The clipboard of the editors, one for the whole program: copies of model objects (not views),
    so that what one editor copied pastes into another even after the first has closed. Pasting
    never consumes the copies; each paste lands further along by the paste count, which every copy
    sets back to 1. The copies are freed by the next copy and at shutdown. Message thread only.
*/
class ZCopiedObjectList
{
public:
    static ZCopiedObjectList& Zget();

    /** Frees every copy; the paste count becomes 1. */
    void Zclear();

    void Zadd(std::unique_ptr<ZSizableComponent> copy);

    bool ZisEmpty() const noexcept { return copies.empty(); }
    int ZgetNumCopies() const noexcept { return (int) copies.size(); }
    ZSizableComponent* ZgetCopy(int index) const;

    int ZgetPasteCount() const noexcept { return pasteCount; }
    void ZcountPaste() noexcept { ++pasteCount; }

    /** Frees the copies of the program's clipboard (at shutdown, before the definitions go). */
    static void ZclearClipboard();

private:
    ZCopiedObjectList() = default;
    ~ZCopiedObjectList();

    std::vector<std::unique_ptr<ZSizableComponent>> copies;
    int pasteCount = 1;

    JUCE_DECLARE_NON_COPYABLE(ZCopiedObjectList)
};
