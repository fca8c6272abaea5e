#include "model/ZModelPrompts.h"

namespace
{
ZModelPrompts* installedPrompts = nullptr;
} // namespace

void ZModelPrompts::ZinstallPrompts(ZModelPrompts* prompts) noexcept
{
    installedPrompts = prompts;
}

ZModelPrompts* ZModelPrompts::Zget() noexcept
{
    return installedPrompts;
}
