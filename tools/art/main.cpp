// zolt-art OUTDIR FONT: draws every picture of the game into OUTDIR.
#include <cstdio>
#include <string>

#include "tools/art/generate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zolt-art OUTDIR FONT.ttf\n");
        return 2;
    }
    std::string error;
    if (!GenerateArt(argv[1], argv[2], error)) {
        std::fprintf(stderr, "zolt-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
