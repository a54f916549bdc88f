#include "model/CMapSection.h"

#include "model/CMapFile.h"

bool CMapSection::IsRemoved() const { return file != nullptr && file->removed; }
