// The default outside services: the shared data folder setting, the work folder, process id and
// engine folder.
#include "core/run/platform.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "core/core.h"
#include "core/run/file_paths.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"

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

TEST_F(CoreTest, ProcessIdAndEngineFolder) {
    EXPECT_EQ(c.platform.process_id(), static_cast<int64_t>(::getpid()));
    const std::string folder = c.platform.engine_folder();
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
