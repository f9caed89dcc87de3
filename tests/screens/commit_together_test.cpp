// Files put in place together: all of them, or, when one cannot be put in place, none: each one
// put in place before it is put back (the earlier file under its name, or no file where there was
// none), and no private folder or temporary is left either way. A print's sheets used to stay new
// up to the failing one, beside an earlier print's from there on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/output_file.h"
#include "screens/commit_together.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {
namespace WYMO_TEST_FILE {

namespace fs = std::filesystem;

// A folder takes the third file's name at the moment it would be put in place: its rename fails.
void block_the_third(const fs::path& target, const fs::path&) {
    if (target.filename() == "c.txt") fs::create_directories(target / "in the way");
}

std::vector<StagedFile> stage(const TempFolder& folder, const std::string& keep) {
    std::vector<StagedFile> staged(3);
    const char* names[] = {"a.txt", "b.txt", "c.txt"};
    for (std::size_t i = 0; i < staged.size(); ++i) {
        const auto problem = keep.empty() ? staged[i].stage(folder.file(names[i]), "new " + std::string(names[i]))
                                          : staged[i].stage(folder.file(names[i]), "new " + std::string(names[i]), keep);
        EXPECT_EQ(problem, std::nullopt);
    }
    return staged;
}

std::vector<std::string> private_files(const TempFolder& folder) {
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(folder.path()))
        if (e.path().filename().string().starts_with(".wymo-")) left.push_back(e.path().string());
    return left;
}

TEST(CommitTogether, AllArePutInPlace) {
    TempFolder folder;
    folder.write("a.txt", "earlier a");
    std::vector<StagedFile> staged = stage(folder, "");
    const CommitOutcome put = commit_together(staged, "");
    EXPECT_EQ(put.problem, std::nullopt);
    EXPECT_EQ(put.in_place, 3u);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ(folder.read(name), "new " + std::string(name));
    EXPECT_TRUE(private_files(folder).empty());
}

// With the earlier files kept beside each target, and in a private folder of the caller's.
TEST(CommitTogether, AFailurePutsBackWhatTheCommitsBeforeItReplaced) {
    for (const bool callers_folder : {false, true}) {
        SCOPED_TRACE(callers_folder ? "kept in the caller's folder" : "kept beside each target");
        TempFolder folder;
        folder.write("a.txt", "earlier a");
        {
            FolderBeside keep(folder.path().string() + "/");
            ASSERT_FALSE(keep.problem());
            std::vector<StagedFile> staged = stage(folder, callers_folder ? keep.path() : "");
            set_replace_moment_hook(&block_the_third);
            const CommitOutcome put = commit_together(staged, callers_folder ? keep.path() : "");
            set_replace_moment_hook(nullptr);
            ASSERT_TRUE(put.problem.has_value());
            EXPECT_NE(put.problem->find("c.txt"), std::string::npos) << *put.problem;
            EXPECT_TRUE(put.not_put_back.empty());
            EXPECT_EQ(put.in_place, 0u);
        }
        EXPECT_EQ(folder.read("a.txt"), "earlier a");
        EXPECT_FALSE(folder.exists("b.txt")) << "a file the commit made stays";
        EXPECT_TRUE(fs::is_directory(folder.file("c.txt")));
        EXPECT_TRUE(private_files(folder).empty());
    }
}

// A private folder the system will not let the command remove (a file in it the user may not
// remove, here; a full or failing disk does the same) is named with the reason, for the command to
// say at its end: it used to stay without a word.
TEST(CommitTogether, APrivateFolderThatCannotBeRemovedIsNamedForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    TempFolder folder;
    std::vector<std::string> left;
    std::string path;
    {
        FolderBeside beside(folder.path().string() + "/", &left);
        ASSERT_FALSE(beside.problem()) << *beside.problem();
        path = beside.path();
        folder.write(fs::path(path).filename().string() + "/kept", "x");
        ASSERT_EQ(::chmod(path.c_str(), 0500), 0);
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].substr(0, path.size() + 2), path + ": ") << left[0];
    EXPECT_NE(left[0].find(std::strerror(EACCES)), std::string::npos) << left[0];
    EXPECT_TRUE(fs::exists(path));
    ::chmod(path.c_str(), 0700);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
