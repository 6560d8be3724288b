#include "tests/kit/temporary_folder.h"

#include <filesystem>
#include <random>

namespace orvandel {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() : previous_(fs::current_path().string()) {
    static std::random_device random;
    do {
        path_ = (fs::temp_directory_path() / ("orvandel-" + std::to_string(random()))).string();
    } while (!fs::create_directory(path_));
    fs::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

}  // namespace orvandel
