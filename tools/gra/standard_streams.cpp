/*
 * Moves whole byte sequences through the raw descriptors, looping because one read or write may
 * transfer only part and a signal may interrupt it.
 */
#include "gra/standard_streams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "gra/error.h"

namespace bittiler::gra {

std::vector<std::uint8_t> ReadStandardInput(std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  while (bytes.size() < limit) {
    // Capped by what is left, so the result can't pass `limit`: at 100000, after a full chunk of
    // 65536, at most 34464 are asked for. Longer input is cut there without an error.
    const std::size_t wanted = std::min(sizeof chunk, limit - bytes.size());
    const ssize_t got = ::read(STDIN_FILENO, chunk, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw GraError(std::string("cannot read: ") + std::strerror(errno));
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

void WriteStandardOutput(std::span<const std::uint8_t> bytes) {
  if (::isatty(STDOUT_FILENO)) {
    throw GraError("standard output is a terminal; redirect it to a file or a pipe");
  }
  std::cout.flush();  // whatever was printed before comes first
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A pipe may take only part, so each call starts at the first byte not yet written.
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      throw GraError(std::string("cannot write standard output: ") + std::strerror(errno));
    }
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace bittiler::gra
