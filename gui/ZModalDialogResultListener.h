#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/** A requester of dialogs: it is told (dialog id, result) whenever a dialog window shown with a
    dialog id above 0 closes.

    Every registered listener hears every result, and dialog ids are the requester's own, so two
    requesters may both use id 1: a listener remembers the id of the dialog it is waiting for and
    acts only on that one. The global list holds plain pointers, so a listener leaves every list
    it is in when it is destroyed: a view deleted while its prompt is open leaves nothing
    dangling. Message thread only. */
class ZModalDialogResultListener
{
public:
    virtual ~ZModalDialogResultListener();

    virtual void ZmodalDialogResultCallback(int dialogId, int result) = 0;
};

/** An ordered list of result listeners (plain pointers, not owned), walked from the last to the
    first.

    A callback may remove itself or any other listener, add listeners, or start another walk: the
    walk goes over the listeners registered when it began, calls each of them at most once, skips
    those removed meanwhile and calls none that was added meanwhile (also one that took the place
    of a destroyed listener at the same address). The list may even be destroyed by a callback.
    Message thread only. */
class ZModalDialogResultListenerList
{
public:
    ZModalDialogResultListenerList();
    ~ZModalDialogResultListenerList();

    /** Appends the listener; a null pointer or one already listed is ignored. */
    void Zadd(ZModalDialogResultListener* listener);

    /** Removes the listener, keeping the others' order; an absent one is ignored. */
    void Zremove(ZModalDialogResultListener* listener);

    bool Zcontains(const ZModalDialogResultListener* listener) const noexcept;
    int ZgetSize() const noexcept { return static_cast<int>(entries.size()); }

    /** Calls every listener with the id and result, the last registered first. */
    void ZcallListeners(int dialogId, int result);

    /** Takes the listener out of every list that holds it (its destructor does this). */
    static void ZremoveFromEveryList(ZModalDialogResultListener* listener);

private:
    struct Entry
    {
        ZModalDialogResultListener* listener;
        // Tells a listener registered anew at the address of one destroyed during a walk from
        // the one the walk set out to call.
        std::uint64_t registration;
    };

    bool holds(const Entry& entry) const noexcept;

    std::vector<Entry> entries;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    ZModalDialogResultListenerList(const ZModalDialogResultListenerList&) = delete;
    ZModalDialogResultListenerList& operator=(const ZModalDialogResultListenerList&) = delete;
};

/** The process-wide list of result listeners: null and duplicates are ignored, the order of
    registration is kept. */
void ZaddModalDialogResultListener(ZModalDialogResultListener* listener);
void ZremoveModalDialogResultListener(ZModalDialogResultListener* listener);

/** Tells every listener of the process-wide list (dialog id, result), the last registered first;
    nobody for an id of 0 or below, the dialogs that report nothing. A dialog window's close calls
    it; a requester unregisters itself inside its callback. */
void ZbroadcastModalDialogResult(int dialogId, int result);

/** Whether the listener is in the process-wide list (for tests and checks). */
bool ZisModalDialogResultListenerRegistered(const ZModalDialogResultListener* listener);
