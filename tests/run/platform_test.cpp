// The default outside services: the shared data folder setting, the work folder, process id and
// engine folder.
#include "core/run/platform.h"

#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/run/file_paths.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST_F(CoreTest, SharedDataFolderFromTheSetting) {
    const char* saved = std::getenv("WYMO_DATA_DIR");
    const std::string keep = saved ? saved : "";
    ::setenv("WYMO_DATA_DIR", "/opt/wymo/data", 1);
    fill_shared_data_folder(c);
    EXPECT_EQ(c.RUN_FOLDERS.shared_data_folder, "/opt/wymo/data/");
    ::unsetenv("WYMO_DATA_DIR");
    fill_shared_data_folder(c);
    EXPECT_TRUE(c.RUN_FOLDERS.shared_data_folder.blank());
    // A host sets its own.
    c.platform.shared_data_folder = [] { return std::string("/host/data/"); };
    fill_shared_data_folder(c);
    EXPECT_EQ(c.RUN_FOLDERS.shared_data_folder, "/host/data/");
    if (saved) ::setenv("WYMO_DATA_DIR", keep.c_str(), 1);
}

TEST_F(CoreTest, WorkFolderIsTheHostsWhenNamed) {
    c.platform.host_work_folder = "/srv/runs";
    EXPECT_EQ(work_folder(c.platform), "/srv/runs/");
    EXPECT_FALSE(c.platform.private_work_folder.made()) << "no private folder is made then";
}

TEST_F(CoreTest, PrivateWorkFoldersAreDistinct) {
    auto other = std::make_unique<Core>();
    const std::string a = work_folder(c.platform), b = work_folder(other->platform);
    EXPECT_NE(a, b);
    EXPECT_EQ(work_folder(c.platform), a) << "made once";
    EXPECT_TRUE(std::filesystem::is_directory(a));
}

// A private folder the system would not let go (a folder inside it made read-only meanwhile) is
// named with the system's reason when its owner goes, never left behind in silence; one that
// goes is named nowhere. The folders are made in a temporary folder of the test's own.
TEST(PrivateFolderForAnUnprivilegedUser, NamesTheFolderItCouldNotRemove) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    TempFolder tmp;
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    std::string stuck_path;
    for (const bool stuck : {false, true}) {
        SCOPED_TRACE(stuck ? "a read-only folder inside" : "nothing in the way");
        std::vector<std::pair<std::string, std::string>> told;
        std::string path;
        {
            PrivateFolder folder;
            folder.report_left_behind([&](const std::string& p, const std::string& why) { told.emplace_back(p, why); });
            path = folder.path();
            ASSERT_EQ(path.rfind(tmp.path().string(), 0), 0u) << path;
            std::filesystem::create_directory(path + "inner");
            std::ofstream(path + "inner/FNAME.WYL") << "kept";
            if (stuck) ASSERT_EQ(::chmod((path + "inner").c_str(), 0500), 0);
        }
        const std::string named = path.substr(0, path.size() - 1);
        if (stuck) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].first, named);
            EXPECT_EQ(told[0].second, std::strerror(EACCES));
            EXPECT_TRUE(std::filesystem::exists(named)) << "left where it was named";
            stuck_path = path;
        } else {
            EXPECT_TRUE(told.empty());
            EXPECT_FALSE(std::filesystem::exists(named));
        }
    }
    if (!stuck_path.empty()) ::chmod((stuck_path + "inner").c_str(), 0700);
    if (saved) ::setenv("TMPDIR", keep.c_str(), 1);
    else ::unsetenv("TMPDIR");
}

TEST_F(CoreTest, ProcessIdAndEngineFolder) {
    EXPECT_EQ(c.platform.process_id(), static_cast<int64_t>(::getpid()));
    const std::string folder = c.platform.engine_folder();
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
