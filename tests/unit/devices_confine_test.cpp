// Device paths never reach a host file outside their medium.
#include <gtest/gtest.h>
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/fileio.h"
#include "platform/host/fileio/folder_fs.h"
#include "support/devices_support.h"

namespace {

// The temporary stream writes the text and closes at the end of the statement.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The names in a folder, including "." and "..". The set is empty if the folder cannot be opened.
std::set<std::string> listing(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

// lstat is used, so a link counts as present even when its target does not exist.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// base is a temporary folder holding medium and outside side by side, and fs serves only medium.
struct Medium {
  std::string base, medium, outside;
  std::shared_ptr<FolderFs> fs;
};

// medium/ holds a file, a folder and links of every kind; outside/ a secret.
Medium makeMedium(bool backslash) {
  Medium m;
  m.base = devicesTempDir("confine");
  m.medium = m.base + "/medium";
  m.outside = m.base + "/outside";
  ::mkdir(m.medium.c_str(), 0755);
  ::mkdir(m.outside.c_str(), 0755);
  ::mkdir((m.medium + "/sub").c_str(), 0755);
  writeFile(m.outside + "/secret", "secret");
  writeFile(m.medium + "/file", "inside");
  writeFile(m.medium + "/sub/f", "deep");
  ::symlink("../outside", (m.medium + "/out").c_str());
  ::symlink((m.outside + "/secret").c_str(), (m.medium + "/abs").c_str());
  ::symlink("../outside/new", (m.medium + "/dangling").c_str());
  ::symlink("loop", (m.medium + "/loop").c_str());
  ::symlink("sub", (m.medium + "/inlink").c_str());
  FolderFsOptions options;
  // backslash decides whether '\' separates names on this medium or is an ordinary character.
  options.rules.backslash = backslash;
  options.renameControl = 0;
  m.fs = std::make_shared<FolderFs>(m.medium, options);
  return m;
}

}  // namespace

// Empty names and "." are dropped, and ".." anywhere is refused with EACCES rather than resolved.
// A control character gives EINVAL. Backslash splits names only when the rule is on.
TEST(Confine, SplitsPathsIntoNames) {
  struct Case {
    const char* path;
    bool backslash;
    int result;
    const char* joined;
  } cases[] = {
      {"/a//b/", false, 0, "a/b"},
      {"a/./b", false, 0, "a/b"},
      {"", false, 0, ""},
      {"a\\b", false, 0, "a\\b"},
      {"a\\b", true, 0, "a/b"},
      {"a/../b", false, FIO_EACCES, ""},
      {"..\\x", true, FIO_EACCES, ""},
      {"a/b\x01", false, FIO_EINVAL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ConfineRules rules;
    rules.backslash = c.backslash;
    std::vector<std::string> names;
    EXPECT_EQ(confineSplit(c.path, rules, &names), c.result);
    if (c.result == 0) {
      EXPECT_EQ(confineJoin(names), c.joined);
    }
  }
  std::vector<std::string> names;
  // A single name may have 255 characters but not 256. A path of 1100 slashes is refused for its
  // length even though it holds no names.
  EXPECT_EQ(confineSplit(std::string(256, 'x'), ConfineRules{}, &names), FIO_ENAMETOOLONG);
  EXPECT_EQ(confineSplit(std::string(255, 'x'), ConfineRules{}, &names), 0);
  EXPECT_EQ(confineSplit(std::string(1100, '/'), ConfineRules{}, &names), FIO_ENAMETOOLONG);
}

TEST(Confine, HostilePathsNeverReachOutside) {
  for (bool backslash : {false, true}) {
    SCOPED_TRACE(backslash ? "backslash medium" : "slash medium");
    Medium m = makeMedium(backslash);
    std::set<std::string> outsideBefore = listing(m.outside);
    const char* reads[] = {
        "../outside/secret", "/../outside/secret", "sub/../../outside/secret", "out/secret", "abs",
        "loop", "out", "dangling", "//../outside/secret", "./../outside/secret",
    };
    for (const char* p : reads) {
      SCOPED_TRACE(p);
      std::unique_ptr<DeviceFile> f;
      // For each path, reading, stat and opening as a folder must all fail.
      EXPECT_LT(m.fs->open(p, FIO_O_RDONLY, 0, &f), 0);
      IoStat st;
      EXPECT_LT(m.fs->getstat(p, &st), 0);
      EXPECT_LT(m.fs->dopen(p, &f), 0);
    }
    // Absolute host paths are paths of the medium, never of the host.
    std::string absolute = m.outside + "/secret";
    std::unique_ptr<DeviceFile> f;
    // An absolute host path is looked up inside the medium, where it does not exist, so the answer
    // is ENOENT.
    EXPECT_EQ(m.fs->open(absolute.c_str(), FIO_O_RDONLY, 0, &f), FIO_ENOENT);
    EXPECT_EQ(m.fs->open("/etc/passwd", FIO_O_RDONLY, 0, &f), FIO_ENOENT);

    // Each of these would create or replace something outside the medium through .. or a link that
    // leaves it. Creating a file, making a folder and renaming onto them must all fail.
    const char* writes[] = {"out/new", "../outside/new", "dangling", "abs", "out/secret"};
    for (const char* p : writes) {
      SCOPED_TRACE(p);
      EXPECT_LT(m.fs->open(p, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC, 0, &f), 0);
      EXPECT_LT(m.fs->mkdir(p), 0);
      EXPECT_LT(m.fs->rename("file", p), 0);
    }
    EXPECT_LT(m.fs->remove("out/secret"), 0);
    EXPECT_LT(m.fs->rmdir("out/.."), 0);
    EXPECT_LT(m.fs->rename("out/secret", "stolen"), 0);
    // A 300-character name is over the 255 limit, so even a plain create fails.
    EXPECT_LT(m.fs->open(std::string(300, 'n').c_str(), FIO_O_WRONLY | FIO_O_CREAT, 0, &f), 0);
    IoStat st{};
    st.mtime[6] = 0xD0;
    st.mtime[7] = 0x07;
    // Changing times or mode through the absolute link is refused as well.
    EXPECT_LT(m.fs->chstat("abs", &st, FIO_CST_MT | FIO_CST_MODE), 0);

    // The outside folder keeps the same names and the secret its text after every attempt.
    EXPECT_EQ(listing(m.outside), outsideBefore);
    std::ifstream secret(m.outside + "/secret");
    std::string text;
    secret >> text;
    EXPECT_EQ(text, "secret");
    EXPECT_FALSE(exists(m.outside + "/new"));
    EXPECT_TRUE(exists(m.medium + "/file"));
  }
}

TEST(Confine, LinksThatStayInsideWork) {
  Medium m = makeMedium(false);
  std::unique_ptr<DeviceFile> f;
  // inlink resolves inside the medium, so sub/f opens; the 8-byte read returns the 4 bytes of
  // "deep".
  ASSERT_EQ(m.fs->open("inlink/f", FIO_O_RDONLY, 0, &f), 0);
  char buf[8] = {};
  EXPECT_EQ(f->read(buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "deep");
  // A listing shows what inside links point to and leaves out the others.
  ASSERT_EQ(m.fs->dopen("/", &f), 0);
  std::set<std::string> names;
  IoDirent e;
  while (f->dread(&e) > 0) names.insert(e.name);
  // out, abs, dangling and loop lead outside or nowhere, so the listing leaves them out.
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "file", "sub", "inlink"}));
}

// A listing reports a link as a link, and removing it removes the link itself.
TEST(Confine, LinksAreListedAndRemovedAsLinks) {
  Medium m = makeMedium(false);
  std::unique_ptr<DeviceFile> dir;
  ASSERT_EQ(m.fs->dopen("/", &dir), 0);
  IoDirent e;
  bool seen = false;
  while (dir->dread(&e) > 0) {
    if (std::string(e.name) != "inlink") continue;
    seen = true;
    // The entry's type bits say link even though its target is a folder.
    EXPECT_EQ(e.stat.mode & FIO_S_IFMT, unsigned{FIO_S_IFLNK});
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(m.fs->remove("inlink"), 0);
  EXPECT_FALSE(exists(m.medium + "/inlink"));
  // The link is gone while the folder it pointed to keeps its file.
  EXPECT_TRUE(exists(m.medium + "/sub/f"));
}

// A named pipe in the medium is no file: opening it answers at once instead
// of waiting for a peer, and it can be removed.
TEST(Confine, ANamedPipeIsRefusedWithoutWaiting) {
  Medium m = makeMedium(false);
  ASSERT_EQ(::mkfifo((m.medium + "/pipe").c_str(), 0644), 0);
  ::alarm(20);  // a blocking open would hang the run: end it instead
  // Every open mode is tried, including create-and-truncate, since each could block on a pipe.
  for (int flags : {int{FIO_O_RDONLY}, int{FIO_O_WRONLY}, int{FIO_O_RDWR}, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC}) {
    std::unique_ptr<DeviceFile> f;
    EXPECT_LT(m.fs->open("pipe", flags, 0, &f), 0) << flags;
    // On failure no file object is handed back.
    EXPECT_FALSE(f);
  }
  std::unique_ptr<DeviceFile> dir;
  EXPECT_LT(m.fs->dopen("pipe", &dir), 0);
  ::alarm(0);
  EXPECT_EQ(m.fs->remove("pipe"), 0);
  EXPECT_FALSE(exists(m.medium + "/pipe"));
}

// True when this process holds a descriptor of the host folder.
bool holdsFolder(const std::string& folder) {
  char real[PATH_MAX];
  if (!::realpath(folder.c_str(), real)) return false;
  bool held = false;
  // Each entry of /proc/self/fd is a link to what one descriptor refers to. It is compared with
  // the folder's realpath, so a temporary folder reached through links still matches.
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) {
      char target[PATH_MAX];
      const std::string link = std::string("/proc/self/fd/") + e->d_name;
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      if (n > 0 && std::string(target, size_t(n)) == real) held = true;
    }
    closedir(d);
  }
  return held;
}

// A medium's folder may be a stick the host wants to unmount: nothing of it
// stays open once no file or folder of the medium is.
TEST(Confine, TheMediumsFolderIsNotHeldWhileNothingOfItIsOpen) {
  Medium m = makeMedium(false);
  IoStat st;
  ASSERT_EQ(m.fs->getstat("file", &st), 0);
  EXPECT_EQ(m.fs->remove("nothing"), FIO_ENOENT);
  ASSERT_EQ(m.fs->mkdir("made"), 0);
  // After a stat, a failed remove and a mkdir, no descriptor of the folder is left.
  EXPECT_FALSE(holdsFolder(m.medium));
  std::unique_ptr<DeviceFile> file, dir;
  ASSERT_EQ(m.fs->open("file", FIO_O_RDONLY, 0, &file), 0);
  ASSERT_EQ(m.fs->dopen("sub", &dir), 0);
  EXPECT_EQ(m.fs->remove("nothing"), FIO_ENOENT);
  file.reset();
  dir.reset();
  // Once the file and folder objects are released, nothing is held. present() also leaves nothing
  // open.
  EXPECT_FALSE(holdsFolder(m.medium));
  EXPECT_EQ(m.fs->present(), 0);
  EXPECT_FALSE(holdsFolder(m.medium));
}

// A write that fails takes no space from the medium's quota.
TEST(Confine, AFailedWriteKeepsTheFreeSpace) {
  Medium m = makeMedium(false);
  FolderFsOptions options;
  options.quota = std::make_shared<FolderQuota>();
  // A quota of 1 MiB, shared through the options, is what bytesFree reports against.
  options.quota->capacity = 1 << 20;
  auto fs = std::make_shared<FolderFs>(m.medium, options);
  const int64_t before = fs->bytesFree();
  std::unique_ptr<DeviceFile> f;
  ASSERT_EQ(fs->open("file", FIO_O_RDONLY, 0, &f), 0);
  const std::string data(5000, 'x');
  // Writing to a handle opened read-only fails, and the free space stays as it was.
  EXPECT_LT(f->write(data.data(), static_cast<int>(data.size())), 0);
  EXPECT_EQ(fs->bytesFree(), before);
  ASSERT_EQ(fs->open("grown", FIO_O_WRONLY | FIO_O_CREAT, 0, &f), 0);
  EXPECT_EQ(f->write(data.data(), static_cast<int>(data.size())), 5000);
  // A successful write takes exactly its 5000 bytes from the free space.
  EXPECT_EQ(fs->bytesFree(), before - 5000);
}
