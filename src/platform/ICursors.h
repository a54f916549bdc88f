#pragma once

// The mouse cursor over the program's windows. Calls nest: the wait cursor shows until
// every ShowWaitCursor has been matched by a RestoreCursor. Called from the load thread too.
class ICursors {
public:
    virtual ~ICursors() = default;
    virtual void ShowWaitCursor() = 0;
    virtual void RestoreCursor() = 0;
};

// The installed cursors; the headless default does nothing. nullptr restores it.
ICursors& Cursors();
ICursors* InstallCursors(ICursors* cursors);

// The wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    CWaitCursor() { Cursors().ShowWaitCursor(); }
    ~CWaitCursor() { Cursors().RestoreCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
