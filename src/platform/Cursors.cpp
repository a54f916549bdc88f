#include <atomic>

#include "platform/ICursors.h"

namespace {

class CNoCursors final : public ICursors {
public:
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}
};

CNoCursors g_noCursors;
std::atomic<ICursors*> g_cursors{&g_noCursors};

}  // namespace

ICursors& Cursors() { return *g_cursors.load(); }
ICursors* InstallCursors(ICursors* cursors) { return g_cursors.exchange(cursors ? cursors : &g_noCursors); }
