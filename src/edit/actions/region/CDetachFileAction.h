#pragma once

#include "edit/CAction.h"

struct CMapFile;

// Removes an attached track or waypoint file, and with it every region it brought.
class CDetachFileAction final : public CAction {
public:
    explicit CDetachFileAction(CMapFile& file) : m_file(file) {}

    void GetName(std::string& text) const override;
    bool Do() override;
    void Undo() override;
    bool ChangesGeometry() const override { return false; }

private:
    CMapFile& m_file;
};
