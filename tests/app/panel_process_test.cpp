// vela-panel as a newcomer starts it: demo mode with the simulator.
#include <gtest/gtest.h>

#include <cstdio>

#include <QString>

#include "run_process.h"

namespace vela::test {
namespace {

const std::string kPanel = VELA_BUILD_DIR "/app/vela-panel";

TEST(PanelProcess, DemoModeFindsOneDeviceOfEveryTypeOnLoopback) {
  const ProcessResult result = run_process({kPanel, "-platform", "offscreen", "--demo", "--scan", "--list-and-quit"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("device list: Gallery MV16_127.0.0.2\n"
                            "device list: Studio MV10_127.0.0.3\n"
                            "device list: Router 8x8_127.0.0.4\n"
                            "device list: Stage LM5530_127.0.0.5\n"
                            "device list: Booth RK2207_127.0.0.6\n"
                            "device list: Vision Mixer_127.0.0.7\n"),
            std::string::npos)
      << result.out;
}

// The hooks of the benchmarks: a device chosen after the scan as an operator
// would, and the first frame reported before quitting.
TEST(PanelProcess, SelectChoosesTheListedDeviceAfterTheScan) {
  const ProcessResult result =
      run_process({kPanel, "-platform", "offscreen", "--demo", "--scan", "--select", "Studio MV10", "--list-and-quit"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.err.find("vela-panel: chose Studio MV10_127.0.0.3\n"), std::string::npos) << result.err;
  // The window's own selection line: the second device is the current one.
  EXPECT_NE(result.out.find("m_device_index = 1 \n"), std::string::npos) << result.out;

  // A choice that cannot be made fails the run, once the scan has shown it.
  const ProcessResult unknown =
      run_process({kPanel, "-platform", "offscreen", "--demo", "--scan", "--select", "Nowhere", "--list-and-quit"});
  EXPECT_EQ(unknown.exit_code, 2) << unknown.err;
  EXPECT_NE(unknown.err.find("vela-panel: no device list line holds Nowhere\n"), std::string::npos) << unknown.err;
  EXPECT_EQ(unknown.out.find("device list:"), std::string::npos) << "the panel ended at the failed choice";
}

TEST(PanelProcess, FirstFrameIsReportedWithTheWidgetCountAndCpuThenThePanelQuits) {
  const ProcessResult result = run_process({kPanel, "-platform", "offscreen", "--first-frame"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  ASSERT_FALSE(result.timed_out);
  const std::size_t at = result.out.find("first frame: ");
  ASSERT_NE(at, std::string::npos) << result.out;
  EXPECT_GT(std::stoi(result.out.substr(at + 13)), 10) << "the window and its controls";
  const std::string line = result.out.substr(at, result.out.find('\n', at) - at);
  double cpu_ms = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "first frame: %*d widgets, %lf ms cpu", &cpu_ms), 1) << line;
  EXPECT_GT(cpu_ms, 0) << line;
}

// Every option is checked before the window system starts: with no display
// at all a bad one still prints what is wrong and the usage, and exits 2.
TEST(PanelProcess, BadOptionsAreRefusedWithoutADisplay) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"-x"},
      {"--device-port", "70000"},
      {"--local-port", "0"},
      {"--broadcast", "somewhere"},
      {"--device-port"},
      {"--select", ""},
      {"stray"},
      {"--scan", "--bogus=1"},
      {"--tsl-send", "255.255.255.255:9000"},
      {"--tsl-send", "tally-host:9000"},
  };
  for (const auto& option : cases) {
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                                     kPanel};
    argv.insert(argv.end(), option.begin(), option.end());
    const ProcessResult result = run_process(argv);
    EXPECT_EQ(result.exit_code, 2) << command_text(argv) << "\n" << result.err;
    EXPECT_EQ(result.err.rfind("vela-panel: ", 0), 0U) << result.err;
    EXPECT_NE(result.err.find("Usage: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--device-port <N>"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
}

// The window system's own options are its to take, not refused as unknown.
TEST(PanelProcess, TheWindowSystemsOwnOptionsPassTheCheck) {
  const ProcessResult result =
      run_process({kPanel, "-platform", "offscreen", "-style", "fusion", "-reverse", "--first-frame"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("first frame: "), std::string::npos) << result.out;
}

TEST(PanelProcess, HelpListsEveryOption) {
  const ProcessResult result = run_process({kPanel, "--help"});
  EXPECT_EQ(result.exit_code, 0);
  for (const char* option :
       {"--device-port", "--local-port", "--broadcast", "--serial-port", "--demo", "--devsim", "--skin", "--scan",
        "--list-and-quit", "--screenshot", "--select", "--first-frame", "--trace", "--tsl-send"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
  // Which destinations a scan has by default, and that --broadcast replaces
  // them (the help text is wrapped at any space).
  const QString text = QString::fromStdString(result.out).simplified();
  EXPECT_TRUE(
      text.contains("Send the device search to ADDR only. Default: 255.255.255.255 and the broadcast "
                    "address of every network of this computer"))
      << result.out;
}

}  // namespace
}  // namespace vela::test
