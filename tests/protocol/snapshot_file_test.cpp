// Snapshot files: the JSON written and read back, the files refused with a
// reason, where they live, and a save that a crash cannot leave half done.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "device_types.h"
#include "snapshot_files.h"
#include "scoped_environment.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

// Snapshot of a matrix with id 2. The default name holds quotes and a non-ASCII letter to test
// escaping.
Snapshot studio_snapshot(const std::string& name = "Studio \"A\" évening") {
  MatrixState state;
  // A route of 0 is written as null and read back as 0, as the expected JSON and the read-back
  // below show.
  state.m_sent_routes = {3, 0, 3, 5, 5, 0, 7, 3};
  state.m_routes = {1, 1, 1, 1, 1, 1, 1, 1};  // marks on the keys are not the applied routes
  // The snapshot takes m_sent_routes; the routes of 1 in m_routes appear nowhere in the expected
  // text.
  return take_matrix_snapshot(state, device_type::kMatrix, 2, name, "2026-12-13T01:02:03Z");
}

std::string read_file(const std::string& path) {
  // Opened in binary mode and read whole, so the text compared is the file byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SnapshotFile, WritesTheFormatAndReadsItBack) {
  const Snapshot snapshot = studio_snapshot();
  const std::string text = snapshot_to_json(snapshot);
  // Exact text: two-space indentation, escaped quotes, the non-ASCII letter written as is, the
  // type as a hex string, and a closing newline.
  EXPECT_EQ(text,
            "{\n"
            "  \"version\": 1,\n"
            "  \"name\": \"Studio \\\"A\\\" évening\",\n"
            "  \"taken\": \"2026-12-13T01:02:03Z\",\n"
            "  \"device\": {\"type\": \"0x81\", \"id\": 2},\n"
            "  \"matrix\": {\"routes\": [3, null, 3, 5, 5, null, 7, 3]}\n"
            "}\n");
  std::string error;
  const auto back = snapshot_from_json(text, device_type::kMatrix, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->name, snapshot.name);
  EXPECT_EQ(back->taken, snapshot.taken);
  EXPECT_EQ(back->type, device_type::kMatrix);
  EXPECT_EQ(back->id, 2);
  EXPECT_EQ(back->matrix_routes, (MatrixRoutes{3, 0, 3, 5, 5, 0, 7, 3}));
}

// text is a std::string so that cases can be cut from the good file at run time.
struct RefusedCase {
  const char* what;
  std::string text;
  const char* reason;  // a part of the message
};

TEST(SnapshotFile, RefusesWhatItCannotTrustWithAReason) {
  const std::string good = snapshot_to_json(studio_snapshot("Show"));
  // Replaces the first match only. A pattern that no longer matches fails an EXPECT, and the good
  // text is returned unchanged.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // Each case breaks one thing in a good file. For example, version 2 is refused with a message
  // naming both 2 and the 1 this panel reads, and id 256 falls outside 0 to 255.
  const RefusedCase cases[] = {
      {"empty file", "", "not valid JSON"},
      {"cut short", good.substr(0, good.size() / 2), "not valid JSON"},
      {"trailing comma", with("]}\n", ",]}\n"), "not valid JSON"},
      {"text after it", good + "{}", "not valid JSON"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"no version", with("\"version\": 1,", ""), "no \"version\""},
      {"version as text", with("\"version\": 1", "\"version\": \"1\""), "\"version\" is not a number"},
      {"newer version", with("\"version\": 1", "\"version\": 2"), "version 2, newer than this panel reads (1)"},
      {"no name", with("\"name\": \"Show\",", ""), "no \"name\""},
      {"no device", with("\"device\": {\"type\": \"0x81\", \"id\": 2},", ""), "no \"device\""},
      {"no id", with(", \"id\": 2", ""), "no \"id\" of the device"},
      {"id out of range", with("\"id\": 2", "\"id\": 256"), "device id is not a number from 0 to 255"},
      {"type not a code", with("\"0x81\"", "\"matrix\""), "is not a type code"},
      {"another type", with("\"0x81\"", "\"0x82\""), "type 0x82, not 0x81"},
      {"no routes", with("{\"routes\": [3, null, 3, 5, 5, null, 7, 3]}", "{}"), "no \"routes\" of the matrix"},
      {"seven routes", with("[3, null, 3, 5, 5, null, 7, 3]", "[3, null, 3, 5, 5, null, 7]"), "has 7 routes, not 8"},
      {"input 9", with("[3, null", "[9, null"), "output 1 is not an input 1..8 or null"},
      {"half an input", with("[3, null", "[2.5, null"), "output 1 is not an input 1..8 or null"},
  };
  for (const RefusedCase& c : cases) {
    std::string error;
    EXPECT_FALSE(snapshot_from_json(c.text, device_type::kMatrix, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // With no expected type any type is taken, yet type 0xA2 is refused because no snapshot of it
  // can be recalled.
  EXPECT_FALSE(snapshot_from_json(with("\"0x81\"", "\"0xA2\""), std::nullopt, error));
  EXPECT_NE(error.find("no snapshot of a device of type 0xA2 can be recalled"), std::string::npos) << error;
}

TEST(SnapshotFile, LivesInTheDataFolderOfTheEnvironment) {
  struct Case {
    const char* xdg_data_home;  // nullptr: unset
    const char* home;
    const char* folder;
  };
  // An absolute XDG_DATA_HOME is used as it is; unset, empty or relative falls back to
  // HOME/.local/share; with both unset the folder is the empty string.
  const Case cases[] = {
      {"/data", "/home/op", "/data/vela-panel/snapshots"},
      {nullptr, "/home/op", "/home/op/.local/share/vela-panel/snapshots"},
      {"", "/home/op", "/home/op/.local/share/vela-panel/snapshots"},
      {"relative", "/home/op", "/home/op/.local/share/vela-panel/snapshots"},
      {nullptr, nullptr, ""},
  };
  // nullptr in a case means the variable is unset.
  const auto given = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
  {
    const ScopedEnvironment data_home("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironment home("HOME", std::nullopt);
    // The two ScopedEnvironment objects stay for the whole loop; set() changes the values for each
    // case.
    for (const Case& c : cases) {
      data_home.set(given(c.xdg_data_home));
      home.set(given(c.home));
      EXPECT_EQ(snapshot_folder(), c.folder) << (c.xdg_data_home ? c.xdg_data_home : "(unset)");
    }
  }
  // Spaces and slashes become underscores, and "../x" gives "___x.json", so the name stays a plain
  // file name inside the folder.
  EXPECT_EQ(snapshot_file_name("Evening show 2/3"), "Evening_show_2_3.json");
  EXPECT_EQ(snapshot_file_name("../x"), "___x.json");
}

TEST(SnapshotFile, SavesIntoAFolderItMakesAndRefusesAFileOfAnotherType) {
  TempDir dir;
  // Neither folder exists under the temporary directory yet; the save has to make both.
  const std::string path = dir.file("vela-panel/snapshots/" + snapshot_file_name("Show"));
  std::string error;
  ASSERT_TRUE(save_snapshot_file(path, studio_snapshot("Show"), error)) << error;
  const auto loaded = load_snapshot_file(path, device_type::kMatrix, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->name, "Show");
  // kMatrixB reads as type 0x82, so the matrix file is refused with both codes named.
  EXPECT_FALSE(load_snapshot_file(path, device_type::kMatrixB, error));
  EXPECT_NE(error.find("type 0x81, not 0x82"), std::string::npos) << error;
  EXPECT_FALSE(load_snapshot_file(dir.file("missing.json"), device_type::kMatrix, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// A save killed after its temporary file is written and synced, before the
// rename, as a crash or a power cut would stop it.
TEST(SnapshotFile, ASaveKilledBeforeItsRenameLeavesThePreviousSnapshotWhole) {
  TempDir dir;
  const std::string path = dir.file("Show.json");
  std::string error;
  ASSERT_TRUE(save_snapshot_file(path, studio_snapshot("Before"), error)) << error;
  const std::string before = read_file(path);

  // The save runs in a child, so the kill ends only the child and the test process goes on to
  // inspect the files.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Snapshot after = studio_snapshot("After");
    after.matrix_routes = {1, 2, 3, 4, 5, 6, 7, 8};
    std::string child_error;
    // The fourth argument is a hook that the save runs after its temporary file is written and
    // synced and before the rename. Here the hook kills the child.
    save_snapshot_file(path, after, child_error, [] { ::raise(SIGKILL); });
    ::_exit(0);  // not reached: the save is killed before its rename
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Only a death by SIGKILL proves that the hook ran; a normal exit means the save never got
  // there.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not stopped before its rename";

  // The file under the name is byte for byte the one the first save wrote.
  EXPECT_EQ(read_file(path), before);
  const auto loaded = load_snapshot_file(path, device_type::kMatrix, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->name, "Before");
  // The killed save left its whole temporary file beside it, never under the name.
  int others = 0;
  // Every entry other than Show.json must be the killed save's temporary file holding the "After"
  // snapshot, and there must be exactly one.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename() == "Show.json") continue;
    ++others;
    EXPECT_NE(read_file(entry.path()).find("\"After\""), std::string::npos) << entry.path();
  }
  EXPECT_EQ(others, 1);
}

}  // namespace
}  // namespace vela::test
