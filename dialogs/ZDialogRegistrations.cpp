#include "dialogs/ZDialogRegistrations.h"

#include "dialogs/ZConsoleGenericControlDialog.h"
#include "dialogs/ZConsoleNativeControlStringDialog.h"
#include "gui/controls/ZControlDialogRequests.h"

namespace
{
/** The generic control dialog for the widget views' Detail Config row. */
class GenericControlRequest final : public ZControlDialogRequests
{
public:
    void ZshowGenericControl(ZControlBaseComponent& control, ZDSPGenericParameterID& parameter) override
    {
        ZConsoleGenericControlDialog::ZshowForControl(&control, &parameter);
    }
};

/** The native control string dialog for the widget views' popup. */
class NativeControlStringRequest final : public ZControlDialogRequests
{
public:
    void ZshowNativeControlString(ZControlBaseComponent& control) override
    {
        ZConsoleNativeControlStringDialog::ZshowForControl(&control);
    }
};
} // namespace

void ZregisterDialogClasses(ZObjectFactory&)
{
    ZControlDialogRequests::Zinstall(ZControlDialogRequests::genericControl, std::make_unique<GenericControlRequest>());
    ZControlDialogRequests::Zinstall(ZControlDialogRequests::nativeControlString,
                                     std::make_unique<NativeControlStringRequest>());
}
