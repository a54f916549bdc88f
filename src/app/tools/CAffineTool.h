#pragma once

#include "app/tools/CTool.h"
#include "app/tools/EToolCursor.h"

// Tool 4: places the point pairs of the affine transformation (press sets the source,
// the drag and the release the target of the current pair) and draws them. Its dialog is
// shown while the tool is current; the dialog's buttons call the operations below.
class CAffineTool final : public CTool {
public:
    using CTool::CTool;

    void Reset() override;
    void Activate() override;
    void Deactivate() override;
    void OnLButtonDown(int x, int y, SMouseKeys keys) override;
    void OnLButtonUp(int x, int y, SMouseKeys keys) override;
    void OnMouseMove(int x, int y, SMouseKeys keys) override;
    // Escape: the current pair is no longer set.
    void OnCancel() override;
    void Draw(ICanvas& canvas) override;

    // "&1st", "&2nd", "&3rd".
    void SelectPair(int pair);
    // "...": the view centred on the pair's source, when the pair is set.
    void CentreOnPair(int pair);
    // "X".
    void ClearPair(int pair);
    // "&Apply": transforms the map by the set pairs; true when it was transformed.
    bool Apply();

private:
    void Changed();
    EToolCursor PairCursor() const;
};
