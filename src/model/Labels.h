#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/CodePage.h"

class CMap;
struct CRgn;

// True when every character can be coded in the map compiler's 6-bit label set.
bool IsLabel6Bit(std::string_view text);
// The label test of the coding: the 6-bit set, or every character in the code page.
bool IsLabelCodable(std::string_view bytes, const SLabelCoding& coding);
// What the map checks say about a label that fails the test of its coding.
std::string LabelWarningText(const SLabelCoding& coding);
// What the rename refuses such a label with.
std::string RenameRefusalText(const SLabelCoding& coding);
// After the map's coding changed: every label placed again in its new reading; the
// regions whose labels the coding cannot hold, in list order, polygons first.
std::vector<const CRgn*> RecheckLabels(CMap& map);

// The region's label, comment and kept lines moved from one code page to another, as
// when a region of an attached map joins a document of another code page; false when
// a character the target lacks had to become '?'.
bool TranscodeRegionText(CRgn& rgn, unsigned from, unsigned to);
// The same for the label and kept lines alone: the text an undo step puts back was held
// in the code page of its time, and a save since may have moved the region to another.
bool TranscodeRegionKeys(CRgn& rgn, unsigned from, unsigned to);

// The region's label and type name as shown in action names, lists and tooltips.
std::string RegionDescription(const CRgn& rgn);
// The same with the label decoded from the code page it is in.
std::string RegionDescription(const CRgn& rgn, unsigned codePage);
