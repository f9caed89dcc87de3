#include "screens/commit_together.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/base/sudden_end.h"

namespace wymo {

namespace fs = std::filesystem;

FolderBeside::FolderBeside(const std::string& folder) {
    path_ = (folder.empty() ? std::string("./") : folder) + ".wymo-XXXXXX";
    const SignalsHeldOff held_off;
    if (::mkdtemp(path_.data()) == nullptr) {
        problem_ = std::string("cannot make a private folder: ") + std::strerror(errno);
        path_.clear();
        return;
    }
    hold_ = hold_for_sudden_end(path_, HeldKind::folder);
}

FolderBeside::~FolderBeside() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    release_sudden_end_hold(hold_);
}

namespace {

// An earlier file kept while its new one is put in place: its second name, and the private
// folder that holds it when the commit made one for it.
struct Kept {
    std::string path;  // "" when there was no earlier file
    std::unique_ptr<FolderBeside> folder;
};

// Keeps the earlier file at `target` (if one is there) as `kept.path` in `keep_folder`, or in a
// private folder of its own beside it. The system's reason when it cannot.
std::optional<std::string> keep_earlier(const fs::path& target, const std::string& keep_folder, std::size_t index,
                                        Kept& kept) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return std::string(std::strerror(errno));
    }
    std::string folder = keep_folder;
    if (folder.empty()) {
        const std::string beside =
            target.parent_path().empty() ? std::string("./") : target.parent_path().string() + "/";
        kept.folder = std::make_unique<FolderBeside>(beside);
        if (kept.folder->problem()) return kept.folder->problem();
        folder = kept.folder->path();
    }
    const std::string path = folder + "/earlier-" + std::to_string(index);
    if (::link(target.c_str(), path.c_str()) != 0) {
        // A file system without hard links: a copy, which takes room but keeps the file as well.
        std::error_code ec;
        if (!fs::copy_file(target, path, ec)) return ec.message();
    }
    kept.path = path;
    return std::nullopt;
}

// Puts back what a commit put in place at `target`: the kept earlier file, or no file.
std::optional<std::string> put_back(const fs::path& target, const Kept& kept) {
    const int failed = kept.path.empty() ? ::unlink(target.c_str()) : std::rename(kept.path.c_str(), target.c_str());
    if (failed != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace

CommitOutcome commit_together(std::vector<StagedFile>& staged, const std::string& keep_folder) {
    CommitOutcome outcome;
    std::vector<Kept> kept(staged.size());
    // Every earlier file kept before the first is replaced: a file that cannot be kept ends the
    // commit while nothing is in place yet.
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (auto problem = keep_earlier(staged[i].path(), keep_folder, i, kept[i])) {
            outcome.problem =
                staged[i].path().string() + ": the earlier file cannot be kept while it is replaced: " + *problem;
            return outcome;
        }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (auto problem = staged[i].commit()) {
            outcome.problem = staged[i].path().string() + ": " + *problem;
            outcome.in_place = i;
            for (std::size_t j = i; j-- > 0;) {
                if (auto not_back = put_back(staged[j].path(), kept[j])) {
                    outcome.not_put_back.push_back(staged[j].path().string() + ": " + *not_back);
                } else {
                    --outcome.in_place;
                }
            }
            return outcome;
        }
    }
    outcome.in_place = staged.size();
    return outcome;
}

}  // namespace wymo
