#include "edit/CodePageCommand.h"

#include <memory>
#include <optional>
#include <string>

#include "edit/CUndoStack.h"
#include "edit/actions/map/CChangeCodePageAction.h"
#include "io/Printf.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/Labels.h"
#include "model/MapLock.h"
#include "platform/IPrompts.h"

namespace {

constexpr size_t kListedLabels = 10;

bool IsDeclared(const CMap& map, unsigned codePage) {
    const std::optional<std::string> declared = DeclaredCodePage(map);
    if (!declared) return codePage == 0;
    return codePage != 0 && *declared == std::to_string(codePage);
}

std::string UnfitReport(const CMap& map, const std::vector<const CRgn*>& unfit) {
    const SLabelCoding coding = MapLabelCoding(map);
    const int count = static_cast<int>(unfit.size());
    std::string text = coding.coding == ELabelCoding::SixBit
                           ? StrPrintf("%d label(s) contain symbols not allowed for 6-bit coding:", count)
                           : StrPrintf("%d label(s) contain symbols that code page %d cannot hold:", count,
                                       static_cast<int>(coding.codePage));
    for (size_t i = 0; i < unfit.size() && i < kListedLabels; ++i) text += "\n" + RegionDescription(*unfit[i], coding.codePage);
    if (unfit.size() > kListedLabels) text += "\n...";
    return text;
}

}  // namespace

bool ChangeCodePage(CUndoStack& history, CMap& map, unsigned codePage) {
    std::unique_ptr<CChangeCodePageAction> action;
    {
        const CMapLockGuard lock(MapLock());
        if (IsDeclared(map, codePage)) return false;
        action = std::make_unique<CChangeCodePageAction>(map, codePage);
    }
    const CChangeCodePageAction& performed = *action;
    if (!history.Perform(std::move(action))) return false;
    std::string report;
    {
        const CMapLockGuard lock(MapLock());
        if (!performed.UnfitLabels().empty()) report = UnfitReport(map, performed.UnfitLabels());
    }
    if (!report.empty()) Prompts().MessageBox(report, "Code page");
    return true;
}
