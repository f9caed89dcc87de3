#pragma once
// Files made ready together and put in place together. Every earlier file a commit is about to
// replace is kept first under a second name (a hard link, which takes no room; a copy where the
// file system has none); when a file cannot be put in place, each one put in place before it is
// put back: the earlier file under its name again, or no file where there was none. A command
// that writes a set (a print's sheets, a page's picture, text, drawings and report) so never
// leaves a mix of its new files and earlier ones.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/base/output_file.h"

namespace wymo {

// A private folder `.wymo-XXXXXX` in a folder (the current one for ""), held for removal at a
// sudden end and removed, with the files in it, when it goes. One the system would not let go of
// (a full disk, an I/O error, a folder made read-only meanwhile) is added to `leftovers` (when
// given), "PATH: reason", for the command to name at its end.
class FolderBeside {
public:
    explicit FolderBeside(const std::string& folder, std::vector<std::string>* leftovers = nullptr);
    ~FolderBeside();
    FolderBeside(const FolderBeside&) = delete;
    FolderBeside& operator=(const FolderBeside&) = delete;
    const std::string& path() const { return path_; }
    // Why it could not be made, or nothing.
    const std::optional<std::string>& problem() const { return problem_; }
    // Removes it now, with the files in it; "PATH: reason" when the system refused (it is then
    // added to the leftovers too), else nothing. Once removed, a second call does nothing.
    std::optional<std::string> remove();

private:
    std::string path_;
    std::optional<std::string> problem_;
    int hold_ = -1;
    std::vector<std::string>* leftovers_ = nullptr;
};

struct CommitOutcome {
    // The file that could not be put in place (or whose earlier file could not be kept) and the
    // system's reason; nothing when every file is in place.
    std::optional<std::string> problem;
    // After a problem: the files that stay as this commit wrote them because they could not be
    // put back, each with the reason. Empty: nothing of the commit is left in place.
    std::vector<std::string> not_put_back;
    // The files put in place and left there (all of them when there is no problem).
    std::size_t in_place = 0;
    // The private folders of earlier files that could not be removed, each with the reason.
    std::vector<std::string> leftovers;
};

// Commits the staged files in their order, all or none as above. `keep_folder` is a private folder
// on the targets' file system for the earlier files (a print's own); "" makes one beside each
// target that has an earlier file.
CommitOutcome commit_together(std::vector<StagedFile>& staged, const std::string& keep_folder);

}  // namespace wymo
