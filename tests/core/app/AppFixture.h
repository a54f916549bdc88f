#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CDocumentCommands.h"
#include "app/CDocumentFile.h"
#include "app/CJobRunner.h"
#include "app/CRecentFiles.h"
#include "app/CSettings.h"
#include "core/app/AppFakes.h"
#include "core/formats/polish/CTempFolder.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "io/CErrorLog.h"
#include "core/support/LogLines.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"

// An undoable edit that changes nothing, to make the history non-empty.
class CNoteAction final : public CAction {
public:
    void GetName(std::string& text) const override { text += "note"; }
    bool Do() override { return true; }
    void Undo() override {}
};

inline std::vector<std::string> LogLines() { return SplitLogLines(ErrorLog().Text()); }

// The shell's logic wired to fakes of the window, as the main window wires it.
class AppFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestFormat(); }

    void SetUp() override {
        ErrorLog().ClearLog();
        BusyFlag() = false;
        StopRequestFlag() = false;
        TestLoaderWaiting() = false;
        settings.OpenSettings(&store);
    }

    // Runs a load job to its end.
    void Load(const std::vector<std::string>& names, bool open) {
        window.ClearCalls();
        StartLoad(names, open);
        if (!runner.HasThread()) return;
        ASSERT_TRUE(window.WaitForWakeUps(m_jobs));
        runner.StopLoad();
    }

    // Starts a load job and leaves it running.
    void StartLoad(const std::vector<std::string>& names, bool open) {
        runner.StartLoad(names, open);
        if (runner.HasThread()) ++m_jobs;
    }

    void MakeModified() { ASSERT_TRUE(history.Perform(std::make_unique<CNoteAction>())); }

    CTempFolder folder;
    CMemorySettingsStore store;
    CSettings settings;
    CRecentFiles recent{settings};
    CMap document;
    CSelection selection;
    CUndoStack history{selection};
    CDocumentFile file;
    CFakeWindow window{recent, history, document};
    CFakeSaver saver;
    CFakePrompts prompts;
    CRecordingStatusSink status;
    CDocumentCommands commands{{document, history, selection, file, recent, window, saver}};
    CJobRunner runner{document, file, commands, window};

private:
    int m_jobs = 0;
};
