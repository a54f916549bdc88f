#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "app/tools/IAffineDialog.h"

class CAffineState;
class CSettings;
class QPushButton;
class QRadioButton;

// "Affine transformation": the modeless companion of the affine tool. It picks the pair
// the mouse places, shows or clears each set pair, applies the transformation and shows
// the net parameters. Its place over the map view is kept in AffTransX and AffTransY.
// It reads the tool's state and leaves every change of it to the tool.
class CAffineDialog final : public QDialog, public IAffineDialog {
    Q_OBJECT
public:
    // What the buttons ask of the affine tool, which owns the state.
    struct SHandlers {
        std::function<void(int pair)> selectPair;    // "&1st", "&2nd", "&3rd"
        std::function<void(int pair)> centreOnPair;  // "..."
        std::function<void(int pair)> clearPair;     // "X"
        std::function<void()> apply;                 // "&Apply"
        std::function<void()> closed;                // the user closed the dialog: back to the Drag map tool
    };

    CAffineDialog(const CAffineState& state, CSettings& settings, SHandlers handlers, QWidget* mapView);

    // Brings the controls in line with the state after the tool or an undo changed it.
    void Refresh() override;
    void Show() override { show(); }
    void Hide() override { hide(); }
    // The "&Info..." text.
    QString InfoText() const;

    QRadioButton& PairButton(int pair) const { return *m_pairs[static_cast<size_t>(pair)]; }
    QPushButton& ShowButton(int pair) const { return *m_show[static_cast<size_t>(pair)]; }
    QPushButton& ClearButton(int pair) const { return *m_clear[static_cast<size_t>(pair)]; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& InfoButton() const { return *m_info; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Closing, by the window's button or Escape, goes back to the Drag map tool.
    void reject() override;

private:
    void ShowInfo();
    void Place();

    const CAffineState& m_state;
    CSettings& m_settings;
    SHandlers m_handlers;
    QWidget* m_mapView;
    std::array<QRadioButton*, 3> m_pairs{};
    std::array<QPushButton*, 3> m_show{};
    std::array<QPushButton*, 3> m_clear{};
    QPushButton* m_apply = nullptr;
    QPushButton* m_info = nullptr;
    bool m_placed = false;
};
