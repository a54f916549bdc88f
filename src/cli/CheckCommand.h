#pragma once

// karteo-cli check FILE...: argv[0] is the word "check".
int RunCheckCommand(int argc, char** argv);
