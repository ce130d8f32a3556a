// Writes the seed corpus of the metafile header target: the tests' small Windows and enhanced drawings,
// plain and behind placeable headers. tools/tests/media_cli_test.sh renders them too.
// Usage (from the repository root):
//   g++ -std=c++20 -I src -I tests fuzz/make_metafile_seeds.cpp -o /tmp/make_seeds && /tmp/make_seeds fuzz/corpus/metafile_header_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "metafile_test_support.h"

using namespace tolvi;

namespace {

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::vector<std::uint8_t> Joined(std::vector<std::uint8_t> head, const std::vector<std::uint8_t>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    using namespace metafiletest;
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = Write(folder + "plain.wmf", PlainWindowsMetafile());
    // 1369 units at 1200 per inch: 110 x 110 pixels at 96 per inch.
    ok = Write(folder + "placeable.wmf", Joined(Placeable(0, 0, 1369, 1369, 1200), PlainWindowsMetafile(true))) && ok;
    ok = Write(folder + "plain.emf", PlainEnhancedMetafile()) && ok;
    ok = Write(folder + "ellipse.emf", PlainEnhancedMetafile(240, Extra::Ellipse)) && ok;
    ok = Write(folder + "polygon.emf", PlainEnhancedMetafile(64, Extra::Polygon)) && ok;
    return ok ? 0 : 1;
}
