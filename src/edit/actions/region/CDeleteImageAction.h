#pragma once

#include "edit/CAction.h"

struct CRasterImage;

class CDeleteImageAction final : public CAction {
public:
    explicit CDeleteImageAction(CRasterImage& image) : m_image(image) {}

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool ChangesGeometry() const override { return false; }

private:
    CRasterImage& m_image;
};
