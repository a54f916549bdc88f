#pragma once

// karteo-cli convert FILE... -o OUT: argv[0] is the word "convert".
int RunConvertCommand(int argc, char** argv);
