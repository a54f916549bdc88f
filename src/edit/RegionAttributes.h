#pragma once

struct CRgn;

// Gives `to` everything of `from` that describes the object rather than its geometry or
// its place in a file: type, label, direction, kept key lines, section style, EndLevel.
// A split part, a pasted copy and the like are the same object to the compiler.
void CopyRegionAttributes(const CRgn& from, CRgn& to);
