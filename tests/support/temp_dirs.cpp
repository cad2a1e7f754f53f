#include "support/temp_dirs.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Gives every folder of the tree its owner's full rights, so that a test that
// took them away (a read-only folder) does not keep its files from going.
void openUpTree(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  ::chmod(path.c_str(), 0700);
  DIR* d = ::opendir(path.c_str());
  if (!d) return;
  std::vector<std::string> children;
  while (dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) children.push_back(e->d_name);
  ::closedir(d);
  for (const auto& c : children) openUpTree(path + "/" + c);
}

struct Made {
  pid_t owner = ::getpid();  // a death test's child leaves the folders to its parent
  std::vector<std::string> inTest, outside;

  void remove(std::vector<std::string>* dirs) {
    if (::getpid() == owner)
      for (const auto& d : *dirs) removeTestTree(d);
    dirs->clear();
  }
  ~Made() {
    remove(&inTest);
    remove(&outside);
  }
};

Made& made() {
  static Made m;
  return m;
}

class RemoveAtTestEnd : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { made().remove(&made().inTest); }
};

// Installed before main runs: every test binary that makes a folder links this file.
const bool installed = [] {
  made();
  testing::UnitTest::GetInstance()->listeners().Append(new RemoveAtTestEnd);
  return true;
}();

}  // namespace

void removeTestTree(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::remove_all(path, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
  openUpTree(path);
  std::filesystem::remove_all(path, ec);
}

std::string testTempDir(const std::string& tag) {
  (void)installed;
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / ("varrow-" + tag + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": " << std::strerror(errno);
    return std::string();
  }
  auto& m = made();
  (testing::UnitTest::GetInstance()->current_test_info() ? m.inTest : m.outside).push_back(pattern);
  return pattern;
}
