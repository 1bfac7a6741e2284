/*
 * Finds the linker's GNU build id in the running program. It walks the note segments of the first
 * object dl_iterate_phdr reports, reads one note header after another, and returns the id's bytes
 * as hex.
 */
#include "program_build_id.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace vela {
namespace {

// Rounds up to a multiple of 4, the padding of a note's name and descriptor: 5 gives 8, 8 stays 8.
constexpr std::size_t aligned4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// The GNU build id note among the notes of one segment.
QByteArray build_id_in(const char* notes, std::size_t size) {
  std::size_t at = 0;
  while (at + sizeof(ElfW(Nhdr)) <= size) {
    ElfW(Nhdr) header;
    std::memcpy(&header, notes + at, sizeof header);
    const std::size_t name_at = at + sizeof header;
    const std::size_t desc_at = name_at + aligned4(header.n_namesz);
    const std::size_t end = desc_at + aligned4(header.n_descsz);
    // Stops on a note running past the segment; end <= at also catches a sum that wrapped around.
    if (end > size || end <= at) return {};
    // The name "GNU" with its closing zero is exactly 4 bytes.
    if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(notes + name_at, "GNU", 4) == 0) {
      return QByteArray(notes + desc_at, static_cast<qsizetype>(header.n_descsz)).toHex();
    }
    at = end;
  }
  return {};
}

int find_in_program(dl_phdr_info* info, std::size_t, void* found) {
  // The program itself comes first; libraries after it are not asked.
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* notes = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
    *static_cast<QByteArray*>(found) = build_id_in(notes, segment.p_memsz);
    if (!static_cast<QByteArray*>(found)->isEmpty()) break;
  }
  // Returning nonzero stops dl_iterate_phdr after this first object.
  return 1;
}

}  // namespace

QByteArray program_build_id() {
  QByteArray id;
  dl_iterate_phdr(find_in_program, &id);
  return id;
}

}  // namespace vela
