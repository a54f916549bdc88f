#pragma once

struct CAffineTransform;
class CMap;

// Transforms every coordinate of the map's live regions and rebuilds the map's bounds.
// Raster images, attached track and waypoint files, deleted regions and removed parts
// keep their coordinates. Takes the map lock; stops at once on a stop request.
void TransformMap(CMap& map, const CAffineTransform& t);
