#pragma once

#include <string_view>

#include "model/CTypeDesc.h"

// Width of a single line of text in the label fonts, as the map window draws it.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // text is UTF-8 (labels are decoded from the map's code page first).
    virtual int TextWidth(std::string_view utf8, ELabelFont font) = 0;
};

// The installed measurement; the headless default counts 7 pixels per character.
ITextMeasure& TextMeasure();
ITextMeasure* InstallTextMeasure(ITextMeasure* measure);
