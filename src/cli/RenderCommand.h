#pragma once

// karteo-cli render FILE... -o OUT.png [--size WxH] [--scale M] [--center LAT,LON]
//   [--level N] [--no-labels] [--opaque] [--grid] [--ruler]
// Loads the files as Open does (the first replaces the map, the others are merged),
// fits the whole map unless a scale is given, and renders it with the window's
// renderer and canvas into a PNG. argv[0] is the command's own name.
// Returns 0 when the picture was written, 1 when it was written but the loads had
// warnings, 2 when it could not be made.
int RunRenderCommand(int argc, char** argv);
