// zolt-art OUTDIR FONT [PAGEDIR]: draws every picture of the game into
// OUTDIR, and the page that shows them (art.md) into PAGEDIR.
#include <cstdio>
#include <string>

#include "tools/art/generate.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: zolt-art OUTDIR FONT.ttf [PAGEDIR]\n");
        return 2;
    }
    std::string error;
    if (!GenerateArt(argv[1], argc == 4 ? argv[3] : "", argv[2], error)) {
        std::fprintf(stderr, "zolt-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
