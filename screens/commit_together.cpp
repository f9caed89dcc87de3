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

FolderBeside::FolderBeside(const std::string& folder, std::vector<std::string>* leftovers) : leftovers_(leftovers) {
    path_ = (folder.empty() ? std::string("./") : folder) + ".wymo-XXXXXX";
    const SignalsHeldOff held_off;
    if (::mkdtemp(path_.data()) == nullptr) {
        problem_ = std::string("cannot make a private folder: ") + std::strerror(errno);
        path_.clear();
        return;
    }
    hold_ = hold_for_sudden_end(path_, HeldKind::folder);
}

FolderBeside::~FolderBeside() { remove(); }

std::optional<std::string> FolderBeside::remove() {
    if (path_.empty()) return std::nullopt;
    std::error_code ec;
    fs::remove_all(path_, ec);
    // Let go of either way: a sudden end would not remove it either, and a folder that stays is
    // named by the command instead.
    release_sudden_end_hold(hold_);
    hold_ = -1;
    std::optional<std::string> left;
    if (ec) {
        left = path_ + ": " + ec.message();
        if (leftovers_ != nullptr) leftovers_->push_back(*left);
    }
    path_.clear();
    return left;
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
                                        Kept& kept, std::vector<std::string>& leftovers) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return std::string(std::strerror(errno));
    }
    std::string folder = keep_folder;
    if (folder.empty()) {
        const std::string beside =
            target.parent_path().empty() ? std::string("./") : target.parent_path().string() + "/";
        kept.folder = std::make_unique<FolderBeside>(beside, &leftovers);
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

namespace {

// The commit itself; the kept earlier files' private folders are let go of by the caller.
void commit_in_order(std::vector<StagedFile>& staged, const std::string& keep_folder, std::vector<Kept>& kept,
                     CommitOutcome& outcome) {
    // Every earlier file kept before the first is replaced: a file that cannot be kept ends the
    // commit while nothing is in place yet.
    for (std::size_t i = 0; i < staged.size(); ++i)
        if (auto problem = keep_earlier(staged[i].path(), keep_folder, i, kept[i], outcome.leftovers)) {
            outcome.problem =
                staged[i].path().string() + ": the earlier file cannot be kept while it is replaced: " + *problem;
            return;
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
            return;
        }
    }
    outcome.in_place = staged.size();
}

}  // namespace

CommitOutcome commit_together(std::vector<StagedFile>& staged, const std::string& keep_folder) {
    CommitOutcome outcome;
    std::vector<Kept> kept(staged.size());
    commit_in_order(staged, keep_folder, kept, outcome);
    // The private folders of the earlier files go now: one that stays is named in the outcome.
    kept.clear();
    return outcome;
}

}  // namespace wymo
