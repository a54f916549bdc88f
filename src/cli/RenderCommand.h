#pragma once

// karteo-cli render FILE... -o OUT [options]: loads the files as Open does (the first
// replaces the map, the others are merged), fits the whole map unless a scale is given,
// and draws it with the window's renderer and canvas into a picture whose format the
// output's extension names. argv[0] is the word "render".
int RunRenderCommand(int argc, char** argv);
