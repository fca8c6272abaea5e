#include "dialogs/devicesetup/ZDeviceSetupRegistrations.h"

#include "dialogs/devicesetup/ZDeviceCardConfigDialog.h"
#include "dialogs/devicesetup/ZDeviceCardConfigScreen.h"
#include "editors/ZEditorDialogRequests.h"

namespace
{
/** The card configuration dialog the project editor asks for after a card-configurable device
    was placed. */
class OptionCardConfigRequest final : public ZEditorDialogRequests
{
public:
    juce::Component* ZprepareOptionCardConfig(ZBaseDevice& device) override
    {
        auto* dialog = ZDeviceCardConfigDialog::ZgetInstance();
        dialog->ZgetScreen().ZsetDevice(&device);
        return dialog;
    }
};
} // namespace

void ZregisterDeviceSetupDialogs(ZObjectFactory&)
{
    ZEditorDialogRequests::Zinstall(ZEditorDialogRequests::optionCardConfig, std::make_unique<OptionCardConfigRequest>());
}
