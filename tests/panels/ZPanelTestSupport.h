#pragma once

#include "definitions/ZObjectFactory.h"
#include "panels/ZControlBaseComponent.h"

/** Test doubles of the panel folder: a control that is the base as it is, under a test-only id. */
namespace ZPanelTest
{
inline constexpr int testControlId = 9200001;

class TestControl : public ZControlBaseComponent
{
public:
    using ZControlBaseComponent::zsetKind;
    using ZControlBaseComponent::zsetOwnLabel;
    using ZControlBaseComponent::zsetRepeatSend;
};

/** Registers TestControl under testControlId while it lives. */
class ScopedTestControlClass
{
public:
    ScopedTestControlClass() = default;
    bool ZisInstalled() const noexcept { return controlClass.ZisInstalled(); }

private:
    ZObjectFactory::ZScopedTestClass controlClass { ZObjectFactory::Zget(),
                                                    "TestControl",
                                                    { testControlId },
                                                    [](const ZFactoryArgument&) -> ZFactoryObject*
                                                    { return new TestControl(); } };
};
} // namespace ZPanelTest
