#pragma once

// Each format folder registers its own formats with the load entry's registry, in its
// own fixed order (Polish; OziExplorer map, track, waypoints; MapSource file, text; GeoJSON; GPX).
void RegisterPolishFormats();
void RegisterOziFormats();
void RegisterMapSourceFormats();
void RegisterGeoJsonFormats();
void RegisterGpxFormats();
