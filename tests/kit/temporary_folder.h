#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvandel {

/// An empty folder that is the working directory for as long as this object lives.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// In UTF-8, as the libraries take paths.
    const std::string& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::string path_;
};

/// Paths in UTF-8, the libraries' encoding, to and from the standard library's, which on Windows reads a narrow
/// path in the ANSI code page.
std::filesystem::path PathOf(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

/// Sets a variable of this process's environment, which its children inherit, to a UTF-8 value.
void PutEnvironment(const char* name, const std::string& utf8);

}  // namespace orvandel
