#include "tests/kit/temporary_folder.h"

#include <cstdlib>
#include <random>

namespace orvandel {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
/// Wine gives a program the TEMP of its prefix, whatever the caller's was: the test run names its own in
/// ORVANDEL_TEST_TEMP, which is put in force before any test's own set-up asks for it.
struct TestTemporaryFolder {
    TestTemporaryFolder() {
        const wchar_t* named = _wgetenv(L"ORVANDEL_TEST_TEMP");
        if (!named || !*named) return;
        const fs::path folder = fs::path(named).make_preferred();
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        _wputenv_s(L"TEMP", folder.c_str());
        _wputenv_s(L"TMP", folder.c_str());
    }
};
[[gnu::init_priority(101)]] const TestTemporaryFolder test_temporary_folder;
#endif

}  // namespace

fs::path PathOf(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void PutEnvironment(const char* name, const std::string& utf8) {
#ifdef _WIN32
    _wputenv_s(PathOf(name).wstring().c_str(), PathOf(utf8).wstring().c_str());
#else
    setenv(name, utf8.c_str(), 1);
#endif
}

TemporaryFolder::TemporaryFolder() : previous_(fs::current_path()) {
    static std::random_device random;
    fs::path path;
    do {
        path = fs::temp_directory_path() / ("orvandel-" + std::to_string(random()));
    } while (!fs::create_directory(path));
    path_ = Utf8Of(path);
    fs::current_path(path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(PathOf(path_), ignored);
}

}  // namespace orvandel
