// Packs a manifest into an archive during the build (tolvi-tool itself embeds what this makes).
#include <cstdio>
#include <string>

#include "packing/Pack.h"

using namespace tolvi;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: pack_archive OUT.zvk MANIFEST\n", stderr);
        return 2;
    }
    std::string error;
    if (PackManifest(argv[2], argv[1], error))
        return 0;
    std::fprintf(stderr, "pack_archive: %s\n", error.c_str());
    return 1;
}
