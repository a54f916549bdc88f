#pragma once

class CMap;
class CMapView;
class CSelection;
class CUndoStack;

// "Vectorize here": traces the line of the selected raster image that passes under
// window position (x, y) and adds it as a new polyline. Acts only when exactly one
// image is selected and the trace reaches at least one point. True when added.
bool VectorizeHere(CUndoStack& history, CMap& map, const CMapView& view, const CSelection& selection, int x, int y);
