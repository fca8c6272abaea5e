#include "gui/ZModalDialogWindow.h"

#include "gui/ZBaseDialog.h"
#include "gui/ZModalDialogResultListener.h"
#include "platform/ZThreadCheck.h"

#include <memory>

ZModalDialogWindow::ZModalDialogWindow(juce::DialogWindow::LaunchOptions& options)
    : juce::DialogWindow(options.dialogTitle, options.dialogBackgroundColour, options.escapeKeyTriggersCloseButton,
                         true),
      escapeCloses(options.escapeKeyTriggersCloseButton)
{
    // The title bar first: the window is fitted around the content with the borders of its own
    // title bar. Switched afterwards, the window would keep the outer size it had with the
    // framework's title bar and hand that bar's room to the content, which would grow past the
    // size the dialog asked for.
    setUsingNativeTitleBar(options.useNativeTitleBar);
    setResizable(options.resizable, options.useBottomRightCornerResizer);
    setContentNonOwned(options.content.release(), true);
    centreAroundComponent(options.componentToCentreAround, getWidth(), getHeight());
}

ZModalDialogWindow::~ZModalDialogWindow() = default;

int ZModalDialogWindow::ZgetCancelCode()
{
    auto* dialog = dynamic_cast<ZBaseDialog*>(getContentComponent());
    return dialog != nullptr ? dialog->ZgetCancelCode() : 0;
}

void ZModalDialogWindow::closeButtonPressed()
{
    // The framework's window hides itself here, which ends the modal state with 0: for the prompts
    // that would read as Ok.
    if (contentAnswersClose())
        return;
    tellContentOfClose();
    exitModalState(ZgetCancelCode());
}

bool ZModalDialogWindow::escapeKeyPressed()
{
    // A dialog that answers close requests itself answers Escape as well, also where Escape would
    // not close the window.
    if (contentAnswersClose())
        return true;
    if (! escapeCloses)
        return false;
    tellContentOfClose();
    exitModalState(ZgetCancelCode());
    return true;
}

void ZModalDialogWindow::ZexitModalStateOnRelease(int code)
{
    ZASSERT_MESSAGE_THREAD();
    if (! juce::Desktop::getInstance().getMainMouseSource().isDragging())
    {
        stopTimer();
        exitModalState(code);
        return;
    }
    codeOnRelease = code;
    // A release that never comes (lost before this window was shown) must not keep the dialog
    // open for good.
    releaseWaitEnd = juce::Time::getMillisecondCounter() + releaseWaitLimitMs;
    startTimer(20);
}

void ZModalDialogWindow::timerCallback()
{
    if (juce::Desktop::getInstance().getMainMouseSource().isDragging()
        && juce::Time::getMillisecondCounter() < releaseWaitEnd)
        return;
    stopTimer();
    exitModalState(codeOnRelease);
}

bool ZModalDialogWindow::contentAnswersClose()
{
    auto* dialog = dynamic_cast<ZBaseDialog*>(getContentComponent());
    return dialog != nullptr && dialog->ZanswerCloseRequest();
}

void ZModalDialogWindow::tellContentOfClose()
{
    if (auto* dialog = dynamic_cast<ZBaseDialog*>(getContentComponent()))
        dialog->ZwindowCloseRequested();
}

void ZshowModalDialog(juce::Component* content, const juce::String& title, bool resizable, bool escapeCloses,
                      int dialogId)
{
    ZASSERT_MESSAGE_THREAD();
    if (content == nullptr)
        return;

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.content.setNonOwned(content);
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = escapeCloses;
    options.useNativeTitleBar = true;
    options.resizable = resizable;
    options.useBottomRightCornerResizer = false;

    if (auto* dialog = dynamic_cast<ZBaseDialog*>(content))
    {
        // Shown again while its window is open: that window closes as cancelled rather than being
        // left empty.
        dialog->ZleaveModalState();
        dialog->ZsetDialogId(dialogId);
    }

    auto window = std::make_unique<ZModalDialogWindow>(options);
    juce::ModalComponentManager::Callback* whenClosed = nullptr;
    if (dialogId > 0)
        whenClosed = juce::ModalCallbackFunction::create([dialogId](int result)
                                                         { ZbroadcastModalDialogResult(dialogId, result); });
    // The modal manager owns the window from here and deletes it when it closes.
    window.release()->enterModalState(true, whenClosed, true);
    content->grabKeyboardFocus();
}
