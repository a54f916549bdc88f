#include <cstdio>
#include <string_view>

#include "cli/RenderCommand.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: karteo-cli check|convert|render FILE...\n");
        return 2;
    }
    if (std::string_view(argv[1]) == "render") return RunRenderCommand(argc - 1, argv + 1);
    return 2;
}
