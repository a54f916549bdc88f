#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>

#include "formats/polish/AttachmentPath.h"
#include "io/CErrorLog.h"
#include "io/CFileFormat.h"
#include "model/CMap.h"
#include "model/MapChecks.h"
#include "platform/IPrompts.h"

namespace {

class CSilentPrompts final : public IPrompts {
public:
    void MessageBox(const std::string&, const std::string&) override {}
    void ErrorBox(const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    EAnswer AskYesNoCancel(const std::string&, const std::string&) override { return EAnswer::No; }
};

void SetUpOnce() {
    static const bool done = [] {
        static CSilentPrompts prompts;
        InstallPrompts(&prompts);
        RegisterAllFileFormats();
        ConfineAttachmentsTo(FuzzScratchFolder());
        return true;
    }();
    (void)done;
}

}  // namespace

const std::string& FuzzScratchFolder() {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("karteo-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

void FuzzPrepare() {
    SetUpOnce();
    ErrorLog().ClearLog();
}

void FuzzLoader(std::unique_ptr<CFileLoader> loader, const uint8_t* data, size_t size, const std::string& path) {
    FuzzPrepare();
    if (size > UINT32_MAX) return;
    const auto* text = reinterpret_cast<const char*>(data);
    const auto length = static_cast<uint32_t>(size);
    if (!loader->Detect(text, length)) return;
    CMap map;
    LoadWithChecks(map, text, length, FuzzScratchFolder() + "/" + path, *loader);
}
