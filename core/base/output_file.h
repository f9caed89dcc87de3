#pragma once
// Output files of the programs, written by one safe writer: a target is a regular file the user
// may write, or a name not yet taken, and a file is replaced only once its new text is whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wymo {

// Told the path of a file or folder the program made and the system would not let it remove (a
// full disk, an I/O error, a folder made read-only meanwhile) with the system's reason, so that
// the user knows what is left behind. name_left_behind_on_stderr, the default, names it on
// standard error; a program that names such leftovers at its end collects them instead.
using LeftBehindReport = std::function<void(const std::string& path, const std::string& reason)>;
void name_left_behind_on_stderr(const std::string& path, const std::string& reason);

// Why the path cannot take an output file, or nothing. A symbolic link is refused (a write
// through it would reach another file, and a planted link must neither redirect an output nor be
// quietly replaced by one); so is a device, a FIFO, a socket or a folder, each left as it is. A
// file the user may not write is refused with the system's reason, as a plain write would be,
// never replaced.
std::optional<std::string> output_target_problem(const std::filesystem::path& path);

// Why a file of this mode (st_mode) is no regular file, in the words output_target_problem uses,
// or nothing for a regular file.
std::optional<std::string> not_regular_problem(unsigned mode);

// Writes the text to a temporary file of its own in the target's folder (a short name of its
// own, so that a target of any legal name can be written), flushes it to the disk, checks every
// write, and renames it over the target: a full disk or a failed write leaves an earlier file as
// it was, never cut short. The temporary is removed when anything fails, and by a program that a
// signal ends at once (sudden_end.h). The file gets the mode the earlier one had, or that of a
// file created anew under the user's umask. Refuses a target that output_target_problem refuses.
// The system's reason when it fails.
std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view text);

// replace_file with the text made a piece at a time, so that a long text is never held whole:
// `make` is called once and hands each piece, in order, to the function it is given. Every
// check and write of replace_file; the file is replaced only once every piece is written.
using PieceWriter = std::function<void(std::string_view piece)>;
std::optional<std::string> replace_file_in_pieces(const std::filesystem::path& path,
                                                  const std::function<void(const PieceWriter& put)>& make);

// replace_file in two steps, for a command that writes several files and must change none of
// them when any cannot be written: stage() writes the new text in full to the temporary (every
// check and write of replace_file), commit() renames it over the target. Staging them all first
// leaves only the renames, which take no room on the disk, for the end. A staged text that is
// never committed is removed with its temporary.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The system's reason when the text cannot be made ready.
    std::optional<std::string> stage(const std::filesystem::path& path, std::string_view text);
    std::optional<std::string> stage(const std::filesystem::path& path,
                                     const std::function<void(const PieceWriter& put)>& make);
    // The same with the temporary made in `folder`, a private folder of the caller's on the
    // target's file system which the caller holds for a sudden end (the temporary is then not
    // held on its own): for a command that stages more files than the holds take.
    std::optional<std::string> stage(const std::filesystem::path& path, std::string_view text,
                                     const std::filesystem::path& folder);
    std::optional<std::string> stage(const std::filesystem::path& path,
                                     const std::function<void(const PieceWriter& put)>& make,
                                     const std::filesystem::path& folder);
    // Puts a staged text in place; the system's reason when it cannot.
    std::optional<std::string> commit();
    // Who is told of a temporary that could not be removed (name_left_behind_on_stderr unless set).
    void report_left_behind(LeftBehindReport report) { left_behind_ = std::move(report); }
    const std::filesystem::path& path() const { return path_; }

private:
    void discard();
    std::filesystem::path path_;
    std::string temporary_;
    int slot_ = -1;
    LeftBehindReport left_behind_ = name_left_behind_on_stderr;
};

// Writes the whole text to an open descriptor (standard output, say), going on after a partial
// write or an interrupt, and flushes a regular file to the disk: nothing when every byte got
// there, else the system's reason (a full disk, a closed pipe).
std::optional<std::string> write_whole(int fd, std::string_view text);

// Called by replace_file once the temporary is written in full, just before it takes the target's
// name; empty in the programs. A test sets it to act at that moment (a signal, say).
using ReplaceMomentHook = void (*)(const std::filesystem::path& target, const std::filesystem::path& temporary);
void set_replace_moment_hook(ReplaceMomentHook hook);

}  // namespace wymo
