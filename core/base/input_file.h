#pragma once
// Files the engine is given to read (a deck, a material table, a case file): each is opened as a
// regular file first. The open never waits (a FIFO nobody writes would hold the caller for
// ever), and a folder, FIFO, socket or device is refused with its kind, never read: a folder
// read through a stream throws, and a device may never end.
#include <filesystem>
#include <optional>
#include <string>

namespace wymo {

// Why the file cannot be read as a regular file ("it is a FIFO, not a regular file", or the
// system's reason for an open that fails), or nothing.
std::optional<std::string> regular_input_problem(const std::filesystem::path& path);

// The whole text of a regular file into `text`; the reason as regular_input_problem gives it,
// or the system's reason for a read that fails, when it cannot be read.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::string& text);

}  // namespace wymo
