#pragma once

class ZComponent;

/** Told whenever the list of project presets changes (added, removed, renamed, loaded). The
    listener is not owned by the container and must unregister before it is destroyed. Message
    thread only. */
class ZProjectPresetContainerListener
{
public:
    virtual ~ZProjectPresetContainerListener() = default;

    /** The preset container, as its component part. */
    virtual void ZprojectPresetsChanged(ZComponent* presetContainer) = 0;
};
