#include "app/CStatusBar.h"

#include <algorithm>

#include "app/IStatusBarView.h"
#include "app/StatusTexts.h"

void CStatusBar::SetStatusText(std::string_view text) {
    if (text == kStatusReadyWarnings)
        m_warnings = true;
    else if (text != kStatusReady && text != kStatusRendering)
        m_warnings = false;
    if (text == kStatusReady && m_warnings) text = kStatusReadyWarnings;
    if (m_parts[kText] == text) return;
    SetPartText(kText, text);
}

void CStatusBar::SetProgress(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == m_progress) return;
    m_progress = percent;
    if (m_view != nullptr) m_view->ShowProgress(percent);
    SetPartText(kPercent, FormatPercent(percent));
}

void CStatusBar::ClearStatus() {
    m_warnings = false;
    SetPartText(kText, kStatusNoFiles);
    m_progress = 0;
    if (m_view != nullptr) m_view->ShowProgress(0);
    for (const int part : {kPercent, kScaleRatio, kLevelText, kPosition}) SetPartText(part, "");
}

void CStatusBar::ShowCursorPosition(float longitude, float latitude) {
    SetPartText(kPosition, FormatCursorPosition(longitude, latitude));
}

void CStatusBar::SetPartText(int part, std::string_view text) {
    m_parts[part] = text;
    if (m_view != nullptr) m_view->ShowPartText(part, text);
}

void CStatusBar::SetToolText(std::string_view text) {
    if (text == m_toolText) return;
    m_toolText = text;
    if (m_view != nullptr) m_view->ShowToolText(text);
}
