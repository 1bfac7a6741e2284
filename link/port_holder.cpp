/*
 * Finds which process holds a local UDP port. It first collects the socket inodes bound to the
 * port from both UDP tables. It then looks through each process's open descriptors for a link
 * naming one of those inodes, and reads the first match's command name.
 */
#include "port_holder.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vela {
namespace {

std::string read_whole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "socket:[12345]" names an open socket by its inode.
std::optional<unsigned long> socket_inode_of_link(const std::string& link_path) {
  // `readlink` does not add a terminator. The zeroed buffer and the size less one leave one in
  // place for `sscanf`. A longer target is cut short and then fails the match.
  char target[64] = {};
  const ssize_t length = ::readlink(link_path.c_str(), target, sizeof target - 1);
  if (length <= 0) return std::nullopt;
  unsigned long inode = 0;
  if (std::sscanf(target, "socket:[%lu]", &inode) != 1) return std::nullopt;
  return inode;
}

bool process_has_socket(const std::string& pid, const std::set<unsigned long>& inodes) {
  const std::string fd_dir = "/proc/" + pid + "/fd";
  DIR* fds = ::opendir(fd_dir.c_str());
  if (fds == nullptr) return false;  // another user's process
  bool found = false;
  while (const dirent* entry = ::readdir(fds)) {
    // Skips "." and "..", and any other name that starts with a dot.
    if (entry->d_name[0] == '.') continue;
    const auto inode = socket_inode_of_link(fd_dir + "/" + entry->d_name);
    if (inode && inodes.count(*inode) != 0) {
      found = true;
      break;
    }
  }
  ::closedir(fds);
  return found;
}

bool all_digits(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

}  // namespace

// Lines with fewer than ten readable fields are skipped. The port is the hex after the last colon
// of the local address, which also works for the colon-free hex IPv6 addresses. Example:
// "0100007F:1B58" gives port 0x1B58, which is 7000.
std::set<unsigned long> udp_socket_inodes(const std::string& table, std::uint16_t port) {
  std::set<unsigned long> inodes;
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
    unsigned long inode = 0;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
      continue;
    const std::size_t colon = local.rfind(':');
    if (colon == std::string::npos) continue;
    char* end = nullptr;
    const unsigned long local_port = std::strtoul(local.c_str() + colon + 1, &end, 16);
    // `*end == '\0'` demands that the whole port text be hex. An inode of 0 is not recorded.
    if (*end == '\0' && local_port == port && inode != 0) inodes.insert(inode);
  }
  return inodes;
}

std::optional<PortHolder> find_udp_port_holder(std::uint16_t port) {
  std::set<unsigned long> inodes = udp_socket_inodes(read_whole("/proc/net/udp"), port);
  // Sockets bound over IPv4 and over IPv6 both count.
  inodes.merge(udp_socket_inodes(read_whole("/proc/net/udp6"), port));
  if (inodes.empty()) return std::nullopt;
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return std::nullopt;
  std::optional<PortHolder> holder;
  while (const dirent* entry = ::readdir(processes)) {
    // Only all-digit names under /proc are processes. The first process found with one of the
    // sockets ends the search, so when several processes hold the port, only one is named, in
    // `readdir` order.
    if (!all_digits(entry->d_name) || !process_has_socket(entry->d_name, inodes)) continue;
    std::string program = read_whole(std::string("/proc/") + entry->d_name + "/comm");
    while (!program.empty() && program.back() == '\n') program.pop_back();
    holder = PortHolder{std::atoi(entry->d_name), program};
    break;
  }
  ::closedir(processes);
  return holder;
}

}  // namespace vela
