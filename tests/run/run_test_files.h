#pragma once
// Small helpers over the test folder for the run-file and path tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "temp_folder.h"

namespace wymo {

// The folder with a trailing '/', as the core's folder texts hold it.
inline std::string folder_text(const TempFolder& t) { return t.path().string() + "/"; }

// Writes the bytes to the path (making its folders) and returns the path.
inline std::string put_file(const std::string& path, const std::string& bytes = "x\n") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace wymo
