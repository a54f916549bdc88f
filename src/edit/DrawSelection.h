#pragma once

class CMapView;
class CSelection;
class ICanvas;

// Draws the selection over the map in the window: images and polygon rings inverted
// under the dot pattern, lines traced with the dotted pen, points of objects circled.
// Deleted and removed objects that are still selected are not drawn.
void DrawSelection(ICanvas& canvas, const CSelection& selection, const CMapView& view);
