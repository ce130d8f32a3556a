// The run's own temporary folder: made on first use by mkdtemp, removed as the program ends.
#include "RunFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

class RunFolder {
public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvi-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            // Without it the files would land in the current folder and be left there.
            std::perror("tolvi_bench: no temporary folder");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::string RunFile(const std::string& name) {
    static const RunFolder folder;
    return (folder.Path() / name).string();
}
