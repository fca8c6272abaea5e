#include "app/ZAlerts.h"

#include "app/ZLog.h"
#include "text/ZTextLookup.h"

#include <juce_events/juce_events.h>

#include <utility>

namespace
{
constexpr int okText = 79, cancelText = 80, yesText = 81, noText = 82;
constexpr int saveText = 937, discardText = 938;
constexpr int informationTitle = 83; // "Application Information"
constexpr int questionTitle = 85; // "Please Select"
constexpr int warningTitle = 341; // "Warning Detected."

ZAlertHandler*& currentHandler()
{
    static ZAlertHandler* handler = nullptr;
    return handler;
}

ZAlertHandler::Box makeBox(ZAlertHandler::Kind kind, const juce::String& title, const juce::String& message)
{
    using Kind = ZAlertHandler::Kind;
    using Icon = ZAlertHandler::Icon;
    const auto texts = [](std::initializer_list<int> ids)
    {
        juce::StringArray list;
        for (int id : ids)
            list.add(ZgetUIText(id));
        return list;
    };

    switch (kind)
    {
        case Kind::warnOkCancel:
            return { kind, Icon::warning, title, message, texts({ okText, cancelText }) };
        case Kind::askYesNo:
            return { kind, Icon::question, title, message, texts({ yesText, noText }) };
        case Kind::askOkCancel:
            return { kind, Icon::question, title, message, texts({ okText, cancelText }) };
        case Kind::askYesCancel:
            return { kind, Icon::question, title, message, texts({ yesText, cancelText }) };
        case Kind::askYesNoCancel:
            return { kind, Icon::question, title, message, texts({ yesText, noText, cancelText }) };
        case Kind::showInformation:
            return { kind, Icon::information, title, message, texts({ okText }) };
        case Kind::userInput:
            return { kind, Icon::question, title, message, texts({ okText, cancelText }) };
    }
    return { kind, Icon::none, title, message, {} };
}

ZAlertHandler* handlerOrLog(const juce::String& message)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* handler = currentHandler();
    if (handler == nullptr)
        ZwriteLogString(ZLOG_ERROR, "ZAlerts: No alert handler for: " + message);
    return handler;
}

int show(ZAlertHandler::Kind kind, int titleId, const juce::String& text)
{
    // Nobody can answer (no window handler installed): the safe answer is the closed box.
    auto* handler = handlerOrLog(text);
    return handler != nullptr ? handler->ZshowAlert(makeBox(kind, ZgetUIText(titleId), text)) : 0;
}
} // namespace

ZAlertHandler* ZsetAlertHandler(ZAlertHandler* handler)
{
    return std::exchange(currentHandler(), handler);
}

bool ZwarnOkCancel(const juce::String& text) { return show(ZAlertHandler::Kind::warnOkCancel, warningTitle, text) == 1; }
bool ZaskYesNo(const juce::String& text) { return show(ZAlertHandler::Kind::askYesNo, questionTitle, text) == 1; }
bool ZaskOkCancel(const juce::String& text) { return show(ZAlertHandler::Kind::askOkCancel, questionTitle, text) == 1; }
bool ZaskYesCancel(const juce::String& text) { return show(ZAlertHandler::Kind::askYesCancel, questionTitle, text) == 1; }

int ZaskYesNoCancel(const juce::String& text)
{
    // A handler's stray answer is not taken for Yes or No.
    const int answer = show(ZAlertHandler::Kind::askYesNoCancel, questionTitle, text);
    return answer == 1 || answer == 2 ? answer : 0;
}

bool ZsavedOrDroppedOnAsking(const juce::String& question, const std::function<bool()>& save)
{
    switch (ZaskYesNoCancel(question))
    {
        case 1: return save();
        case 2: return true;
        default: return false;
    }
}

int ZaskSaveDiscardCancel(const juce::String& text)
{
    auto* handler = handlerOrLog(text);
    if (handler == nullptr)
        return 0;
    auto box = makeBox(ZAlertHandler::Kind::askYesNoCancel, ZgetUIText(questionTitle), text);
    box.buttons = juce::StringArray { ZgetUIText(saveText), ZgetUIText(discardText), ZgetUIText(cancelText) };
    const int answer = handler->ZshowAlert(box);
    return answer == 1 || answer == 2 ? answer : 0;
}

void ZshowInformation(const juce::String& text)
{
    show(ZAlertHandler::Kind::showInformation, informationTitle, text);
}

bool ZshowUserInputDialog(const juce::String& title, const juce::String& message, juce::String& text, bool masked)
{
    // Only the title and message are logged: the text may be a password.
    auto* handler = handlerOrLog(title + ": " + message);
    return handler != nullptr
        && handler->ZshowUserInput(makeBox(ZAlertHandler::Kind::userInput, title, message), text, masked);
}

bool ZAlertHandler::ZchooseFile(const FileRequest& request, juce::File&)
{
    ZwriteLogString(ZLOG_ERROR, "ZAlertHandler::ZchooseFile: This handler shows no file chooser: " + request.title);
    return false;
}

bool ZchooseFile(const ZAlertHandler::FileRequest& request, juce::File& chosen)
{
    auto* handler = handlerOrLog(request.title);
    if (handler == nullptr)
        return false;
    juce::File answer;
    // A confirmed chooser that names no file is no choice: the caller would otherwise act on
    // the empty path (the process's current folder, for many readers).
    if (! handler->ZchooseFile(request, answer) || answer == juce::File())
        return false;
    // The caller writes into the folder it is given: a file, or a folder gone meanwhile, would
    // only fail later, file by file.
    if (request.mode == ZAlertHandler::FileRequest::Mode::folder && ! answer.isDirectory())
    {
        ZwriteLogString(ZLOG_ERROR, "ZchooseFile: No existing folder was chosen: " + answer.getFullPathName());
        return false;
    }
    chosen = answer;
    return true;
}
