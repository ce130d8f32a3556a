// The extra corpus of real files that other projects made (the folder TOLVI_TESTDATA names): its files,
// and the fixtures of the tests that read them, which skip themselves when the folder is not there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace corpus {

inline bool Present() { return std::filesystem::is_directory(TOLVI_TESTDATA); }

inline std::string File(const std::string& name) { return std::string(TOLVI_TESTDATA) + "/" + name; }

// The names of the regular files in a folder of the corpus, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(File(folder)))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace corpus

// A test of corpus files: skipped, with the reason, when the corpus is absent.
class CorpusTest : public testing::Test {
protected:
    void SetUp() override {
        if (!corpus::Present())
            GTEST_SKIP() << "no real test files at " TOLVI_TESTDATA
                            " (configure with -DTOLVI_TESTDATA=FOLDER to run this test)";
    }
};

template <typename Param>
class CorpusParamTest : public CorpusTest, public testing::WithParamInterface<Param> {};
