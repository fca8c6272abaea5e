#pragma once

/** An editor that hosts a table screen: told after the screen has reloaded its rows and taken its
    new height, so that the editor's container can follow. Message thread only. */
class ZEditorListResizedListener
{
public:
    virtual ~ZEditorListResizedListener() = default;

    /** The screen's new size, in pixels. */
    virtual void ZlistResized(int width, int height) = 0;

    /** The container is never made lower than this, however few rows the screen has. */
    int ZgetMinimumHeight() const noexcept { return minimumHeight; }

protected:
    int minimumHeight = 0;
};
