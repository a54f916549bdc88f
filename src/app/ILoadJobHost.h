#pragma once

#include <string>

class CMap;

// What a load job asks of the main window. Every call but ProcessEventsUntilWoken may
// come from the load thread: the window carries it out on its own thread, in the order
// of the calls; PerformAddMap returns only when it has been done there.
class ILoadJobHost {
public:
    virtual ~ILoadJobHost() = default;
    virtual void UpdateCommands() = 0;
    virtual void AddRecentFile(const std::string& path) = 0;
    // Merges the loaded map into the document by the add-map action of the undo history;
    // false when the history refused it (the user declined the confirmation).
    virtual bool PerformAddMap(CMap& loaded) = 0;
    // Fits the view to the whole map, which draws it, and rebuilds the mini-map image.
    virtual void FitViewToMap() = 0;
    // After a successful load: the title, the menus and toolbar, and the view unless a
    // fit since the previous refresh has drawn it.
    virtual void RefreshAfterLoad() = 0;
    virtual void ClearStatus() = 0;
    virtual void ShowErrorLog() = 0;

    // On the window thread: serve the window's events until WakeUp is called (or an
    // event arrives); StopLoad waits this way for the end of the load thread.
    virtual void ProcessEventsUntilWoken() = 0;
    // From the load thread as its very last step.
    virtual void WakeUp() = 0;
};
