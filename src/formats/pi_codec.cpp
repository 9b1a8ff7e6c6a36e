/*
 * Reads and writes Pi pictures, whose pixels are a bit stream of copies from earlier pixels and of
 * literal pairs. Literal colours are coded as ranks in a table that changes with each use, so
 * decoder and encoder must make the same ColourRanks calls in the same order. Both work in a
 * buffer with two extra rows above the picture, which gives the first pixels something to copy
 * from. A position code equal to the previous one means that a literal run follows instead of a
 * copy; both sides keep that position in `previous` and clear it after a run. ReadPiHeader finds
 * where the stream starts and bounds the sides before DecodePi allocates anything.
 */
#include "formats/pi_codec.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display.h"

namespace bittiler {
namespace {

constexpr std::string_view kSignature = "Pi";
constexpr std::uint8_t kEndOfText = 0x1A;
constexpr int kColours = 16;
constexpr int kPlanes = 4;
constexpr std::size_t kPaletteBytes = 3 * kColours;
// With 30 bits a length still fits the 32-bit value of BitReader::Bits, and 2^30 pairs are far
// beyond a 640 x 400 picture.
constexpr int kLongestLengthBits = 30;
constexpr int kEndBits = 32;
constexpr int kFewestCopiedPairs = 2;  // a shorter copy ends no literal run: it costs more bits

// The order matters to the encoder: among equally long copies it keeps the earliest, whose code is
// no longer than a later one's. kPositions is the count, and kNoPosition equals none of them.
enum Position : int { kTwoOrFourLeft, kOneUp, kTwoUp, kUpRight, kUpLeft, kPositions };
constexpr int kNoPosition = -1;

// For each left-hand colour, the colours by rank; a colour used moves to the front.
class ColourRanks {
 public:
  ColourRanks() {
    for (int left = 0; left < kColours; ++left) {
      for (int rank = 0; rank < kColours; ++rank) {
        // The mask wraps below 0, so the row of colour 3 starts 3, 2, 1, 0, 15, 14. Each row holds
        // all 16 colours once, and moving one to the front keeps it so.
        ranks_[left][rank] = static_cast<std::uint8_t>((left - rank) & 15);
      }
    }
  }

  std::uint8_t TakeRank(int left, int rank) {
    auto& row = ranks_[left];
    const std::uint8_t colour = row[rank];
    // Moves the colours ahead of `rank` back by one, last first because source and target overlap:
    // with rank 2 the row 3, 2, 1, 0 becomes 1, 3, 2, 0.
    std::copy_backward(row.begin(), row.begin() + rank, row.begin() + rank + 1);
    row[0] = colour;
    return colour;
  }

  // The encoder's counterpart of TakeRank, with the same change to the row. The colour must be
  // 0-15: another would not be found, and the rank would be 16, past the row.
  int TakeColour(int left, std::uint8_t colour) {
    const auto& row = ranks_[left];
    const int rank = static_cast<int>(std::find(row.begin(), row.end(), colour) - row.begin());
    TakeRank(left, rank);
    return rank;
  }

 private:
  std::array<std::array<std::uint8_t, kColours>, kColours> ranks_{};
};

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Past the end every bit reads 0 and the reader counts as run out.
  int Bit() {
    // `at_` counts bits, not bytes, and the highest bit of a byte comes first. Running out does
    // not throw, so loops over the bits must end on a 0 or ask RanOut.
    if (at_ >= bytes_.size() * 8) {
      ran_out_ = true;
      return 0;
    }
    const int bit = (bytes_[at_ / 8] >> (7 - at_ % 8)) & 1;
    ++at_;
    return bit;
  }

  std::uint32_t Bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 1 | static_cast<std::uint32_t>(Bit());
    return value;
  }

  bool RanOut() const { return ran_out_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ran_out_ = false;
};

class BitWriter {
 public:
  void Bit(int bit) {
    // A byte is added as zeros when its first bit is written, so an unfinished last byte is
    // already padded with 0.
    if (used_ % 8 == 0) bytes_.push_back(0);
    if (bit) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (used_ % 8));
    ++used_;
  }

  void Bits(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) Bit(static_cast<int>((value >> i) & 1));
  }

  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t used_ = 0;
};

// Short codes go to the colours used last: 1x is rank 0-1, 00x is 2-3, 010xx is 4-7 and 011xxx is
// 8-15. Rank 6 is 01010 and rank 13 is 011101.
int ReadRank(BitReader& in) {
  if (in.Bit()) return in.Bit();
  if (!in.Bit()) return 2 + in.Bit();
  if (!in.Bit()) return 4 + static_cast<int>(in.Bits(2));
  return 8 + static_cast<int>(in.Bits(3));
}

void WriteRank(BitWriter& out, int rank) {
  if (rank < 2) {
    out.Bits(0b10 | rank, 2);
  } else if (rank < 4) {
    out.Bits(rank - 2, 3);
  } else if (rank < 8) {
    out.Bits(0b010, 3);
    out.Bits(rank - 4, 2);
  } else {
    out.Bits(0b011, 3);
    out.Bits(rank - 8, 3);
  }
}

// The codes are 00, 01, 10, 110 and 111 in the order of Position; WritePosition must match them.
int ReadPosition(BitReader& in) {
  if (!in.Bit()) return in.Bit() ? kOneUp : kTwoOrFourLeft;
  if (!in.Bit()) return kTwoUp;
  return in.Bit() ? kUpLeft : kUpRight;
}

void WritePosition(BitWriter& out, int position) {
  switch (position) {
    case kTwoOrFourLeft:
      out.Bits(0b00, 2);
      break;
    case kOneUp:
      out.Bits(0b01, 2);
      break;
    case kTwoUp:
      out.Bits(0b10, 2);
      break;
    case kUpRight:
      out.Bits(0b110, 3);
      break;
    default:
      out.Bits(0b111, 3);
      break;
  }
}

// Writes as many 1 bits as there are digits below the top one of `pairs`, a 0, then those digits.
// For 6 pairs `bits` is 2, so 110 is followed by 6 - 4 = 2 as 10, and the decoder gets 4 + 2 back.
// `pairs` must be at least 1.
void WriteLength(BitWriter& out, std::size_t pairs) {
  int bits = 0;
  while ((pairs >> (bits + 1)) != 0) ++bits;
  for (int i = 0; i < bits; ++i) out.Bit(1);
  out.Bit(0);
  out.Bits(static_cast<std::uint32_t>(pairs - (std::size_t{1} << bits)), bits);
}

// How far back a position copies from, in pixels of the buffer (rows one after the other).
std::ptrdiff_t CopyDistance(int position, const std::vector<std::uint8_t>& pixels, std::size_t at,
                            std::ptrdiff_t width) {
  switch (position) {
    case kTwoOrFourLeft:
      // Looks at the two pixels before `at`, so the distance holds for a copy that starts there
      // and is worked out once per copy. The rows above keep at - 4 inside the buffer, since a
      // picture is at least 2 wide.
      return pixels[at - 1] == pixels[at - 2] ? 2 : 4;
    case kOneUp:
      return width;
    case kTwoUp:
      return 2 * width;
    case kUpRight:
      return width - 1;
    default:
      return width + 1;
  }
}

// The two rows above the picture, filled with the first two colours.
void FillRowsAbove(std::vector<std::uint8_t>& pixels, int width, std::uint8_t first,
                   std::uint8_t second) {
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < width; ++x) {
      // The pattern starts again with `first` in each row, so at odd widths too the pixels right
      // above the picture's first two are `first` and `second`.
      pixels[static_cast<std::size_t>(row) * width + x] = x % 2 ? second : first;
    }
  }
}

std::uint16_t BigEndianWord(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint16_t>(file[at] << 8 | file[at + 1]);
}

}  // namespace

bool LooksLikePi(std::span<const std::uint8_t> file) {
  return file.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), file.begin());
}

bool ReadPiHeader(std::span<const std::uint8_t> file, PiHeader& header, std::string& error) {
  header = {};
  if (!LooksLikePi(file)) {
    error = "not a Pi file (it does not begin with Pi)";
    return false;
  }
  const auto end_of_text = std::find(file.begin() + kSignature.size(), file.end(), kEndOfText);
  if (end_of_text == file.end()) {
    error = "the 0x1A that ends the comment is never found";
    return false;
  }
  header.comment.assign(file.begin() + kSignature.size(), end_of_text);
  // The filler may be empty, as it is in files from EncodePi, where the 0x00 directly follows the
  // 0x1A.
  const auto end_of_filler = std::find(end_of_text + 1, file.end(), 0x00);
  if (end_of_filler == file.end()) {
    error = "the 0x00 that ends the filler after the comment is never found";
    return false;
  }
  std::size_t at = static_cast<std::size_t>(end_of_filler - file.begin()) + 1;
  // Tests that `bytes` more fit at `at` but does not move it; each caller steps on itself after
  // reading.
  const auto need = [&](std::size_t bytes, const char* what) {
    if (at + bytes <= file.size()) return true;
    error = std::string(what) + " runs past the end of the file";
    return false;
  };
  if (!need(10, "the header")) return false;
  header.mode = file[at];
  header.aspect_n = file[at + 1];
  header.aspect_m = file[at + 2];
  header.planes = file[at + 3];
  std::copy_n(file.begin() + at + 4, 4, header.saver.begin());
  header.extension_bytes = BigEndianWord(file, at + 8);
  at += 10;
  // Refused before the extension and the sides are read, so a 256-colour file is known by its
  // planes alone.
  if (header.planes != kPlanes) {
    error = header.planes == 8 ? "a 256-colour picture; only 16-colour Pi pictures are read"
                               : "has " + std::to_string(header.planes) + " planes, not 4 or 8";
    return false;
  }
  if (!need(header.extension_bytes, "the extension")) return false;
  at += header.extension_bytes;
  if (!need(4, "the header")) return false;
  header.width = BigEndianWord(file, at);
  header.height = BigEndianWord(file, at + 2);
  at += 4;
  if (header.width < 2 || header.height < 1) {
    error = "is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
            " pixels; a Pi picture is at least 2 pixels wide and 1 high";
    return false;
  }
  if (header.width > kPiLargestWidth || header.height > kPiLargestHeight) {
    error = "is " + std::to_string(header.width) + "x" + std::to_string(header.height) +
            " pixels; Pi pictures of at most 640x400 are read";
    return false;
  }
  // The palette is only stepped over here; DecodePi finds it by going back 48 bytes from
  // `stream_at`.
  if (!(header.mode & kPiModeNoPalette)) {
    if (!need(kPaletteBytes, "the palette")) return false;
    at += kPaletteBytes;
  }
  header.stream_at = at;
  return true;
}

bool DecodePi(std::span<const std::uint8_t> file, IndexedPicture& picture, std::string& error) {
  PiHeader header;
  if (!ReadPiHeader(file, header, error)) return false;
  std::optional<std::array<std::uint16_t, 16>> palette;
  if (!(header.mode & kPiModeNoPalette)) {
    palette.emplace();
    const std::size_t at = header.stream_at - kPaletteBytes;
    for (std::size_t i = 0; i < palette->size(); ++i) {
      // The file holds red, green, blue with the level in the high four bits, while an entry has
      // green on top: FF 55 AA becomes 0x5FA.
      const int red = file[at + 3 * i] >> 4, green = file[at + 3 * i + 1] >> 4,
                blue = file[at + 3 * i + 2] >> 4;
      (*palette)[i] = static_cast<std::uint16_t>(green << 8 | red << 4 | blue);
    }
  }

  const auto width = static_cast<std::size_t>(header.width);
  const std::size_t start = 2 * width;
  const std::size_t end = start + width * static_cast<std::size_t>(header.height);
  std::vector<std::uint8_t> pixels(end, 0);
  BitReader in(file.subspan(header.stream_at));
  ColourRanks ranks;
  // These two colours are not pixels of the picture: they fill the rows above, and the picture's
  // first pair still has to be copied or coded. Taking them already changes the ranks for what
  // follows.
  const std::uint8_t first = ranks.TakeRank(0, ReadRank(in));
  const std::uint8_t second = ranks.TakeRank(first, ReadRank(in));
  FillRowsAbove(pixels, header.width, first, second);

  std::size_t at = start;
  int previous = kNoPosition;
  while (at < end && !in.RanOut()) {
    const int position = ReadPosition(in);
    // Two copies in a row from one position could have been a single longer one, so the repeat is
    // free to announce literal pairs.
    if (position == previous) {
      do {
        std::uint8_t left = pixels[at - 1];
        for (int i = 0; i < 2; ++i) {
          left = ranks.TakeRank(left, ReadRank(in));
          // With an odd number of pixels the last pair has one too many; its rank is still read
          // but not stored.
          if (at < end) pixels[at++] = left;
        }
      } while (at < end && in.Bit());
      // After a run any position starts a copy, even the one that announced the run.
      previous = kNoPosition;
      continue;
    }
    int bits = 0;
    while (in.Bit()) {
      if (++bits > kLongestLengthBits) {
        error = "a copy at pixel " + std::to_string(at - start) + " is longer than any picture";
        return false;
      }
    }
    const std::uint64_t pairs = (std::uint64_t{1} << bits) + in.Bits(bits);
    const auto distance =
        static_cast<std::size_t>(CopyDistance(position, pixels, at, header.width));
    // The sum is made in 64 bits and cut at the end of the picture, which also drops the spare
    // half of a last pair.
    const auto copy_end = static_cast<std::size_t>(std::min<std::uint64_t>(end, at + 2 * pairs));
    // Pixel by pixel, each copies the one `distance` back; whole runs of that period are the
    // same, so the copy takes ever longer runs from further back, none overlapping its target.
    for (std::size_t done = 0, total = copy_end - at; done < total;) {
      // Each round reads from at - distance again. For 20 pixels at distance 4 the runs are 4, 8
      // and 8, taken from 4, 8 and 16 back.
      const std::size_t back = distance * (done / distance + 1);
      const std::size_t run = std::min(total - done, back);
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(at + done - back), run,
                  pixels.begin() + static_cast<std::ptrdiff_t>(at + done));
      done += run;
    }
    at = copy_end;
    previous = position;
  }
  // Asked even when the picture is full, since the last pixels may have come from the zeros past
  // the end. `picture` is written only after this, so a refusal leaves it as it was.
  if (in.RanOut()) {
    error = "the bit stream runs out at pixel " + std::to_string(at - start);
    return false;
  }
  picture.width = header.width;
  picture.height = header.height;
  picture.pixels.assign(pixels.begin() + static_cast<std::ptrdiff_t>(start), pixels.end());
  picture.palette = palette;
  return true;
}

std::vector<std::uint8_t> EncodePi(const IndexedPicture& picture, const std::string& comment) {
  if (picture.width < 2 || picture.height < 1 || picture.width > 0xFFFF ||
      picture.height > 0xFFFF) {
    throw std::invalid_argument("EncodePi: side out of range");
  }
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    throw std::invalid_argument("EncodePi: pixel count is not width * height");
  }
  // TakeColour needs colours that are in its rows, so this has to be settled before the coding
  // starts.
  if (std::any_of(picture.pixels.begin(), picture.pixels.end(), [](auto c) { return c > 15; })) {
    throw std::invalid_argument("EncodePi: colour above 15");
  }
  // The reader ends the comment at the first 0x1A, so one inside it would cut the comment short.
  if (comment.find(static_cast<char>(kEndOfText)) != std::string::npos) {
    throw std::invalid_argument("EncodePi: comment holds 0x1A");
  }

  const auto width = static_cast<std::size_t>(picture.width);
  const std::size_t start = 2 * width;
  const std::size_t end = start + picture.pixels.size();
  std::vector<std::uint8_t> pixels(end, 0);
  std::copy(picture.pixels.begin(), picture.pixels.end(),
            pixels.begin() + static_cast<std::ptrdiff_t>(start));
  const std::uint8_t first = pixels[start], second = pixels[start + 1];
  FillRowsAbove(pixels, picture.width, first, second);

  // Pairs from `at` on that a copy from `position` reproduces.
  const auto copied_pairs = [&](int position, std::size_t at) {
    const auto distance =
        static_cast<std::size_t>(CopyDistance(position, pixels, at, picture.width));
    // Comparing inside the finished picture also covers copies longer than their distance, because
    // the decoder repeats pixels it has just written.
    std::size_t same = at;
    while (same < end && pixels[same] == pixels[same - distance]) ++same;
    // A last half pair needs only its first pixel.
    return same == end ? (same - at + 1) / 2 : (same - at) / 2;
  };
  struct Choice {
    int position = kNoPosition;
    std::size_t pairs = 0;
  };
  const auto best_copy = [&](std::size_t at, int previous) {
    Choice best;
    for (int position = 0; position < kPositions; ++position) {
      // The decoder would take this position as the start of a literal run.
      if (position == previous) continue;
      const std::size_t pairs = copied_pairs(position, at);
      if (pairs > best.pairs) best = {position, pairs};
    }
    return best;
  };

  BitWriter out;
  ColourRanks ranks;
  WriteRank(out, ranks.TakeColour(0, first));
  WriteRank(out, ranks.TakeColour(first, second));
  std::size_t at = start;
  int previous = kNoPosition;
  while (at < end) {
    const Choice copy = best_copy(at, previous);
    // Where no copy fits, the previous position is never none: the first pair is always the
    // row above, and a literal run ends only where a copy fits.
    if (copy.pairs > 0) {
      WritePosition(out, copy.position);
      WriteLength(out, copy.pairs);
      at = std::min(end, at + 2 * copy.pairs);
      previous = copy.position;
      continue;
    }
    WritePosition(out, previous);
    while (true) {
      for (int i = 0; i < 2; ++i, ++at) {
        // When an odd number of pixels ends inside a pair, colour 0 fills it up and `at` goes one
        // past `end`, hence the >= below.
        WriteRank(out, ranks.TakeColour(pixels[at - 1], at < end ? pixels[at] : 0));
      }
      // No position is barred here because a run clears `previous`. A copy of one pair does not
      // stop the run; one of two or more does, and the outer loop then finds it.
      const bool more = at < end && best_copy(at, kNoPosition).pairs < kFewestCopiedPairs;
      // No bit follows the last pair, as the decoder does not ask for one once the picture is
      // full.
      if (at >= end) break;
      out.Bit(more ? 1 : 0);
      if (!more) break;
    }
    previous = kNoPosition;
  }
  out.Bits(0, kEndBits);

  std::vector<std::uint8_t> file;
  for (const std::string_view text : {kSignature, std::string_view(comment)}) {
    for (const char c : text) file.push_back(static_cast<std::uint8_t>(c));
  }
  file.push_back(kEndOfText);
  file.push_back(0x00);
  // Mode 0, so a palette follows; two aspect bytes of 0, the planes, the four saver bytes and an
  // extension length of 0.
  file.insert(file.end(), {0x00, 0x00, 0x00, kPlanes, 'P', 'C', '9', '8', 0x00, 0x00});
  file.push_back(static_cast<std::uint8_t>(picture.width >> 8));
  file.push_back(static_cast<std::uint8_t>(picture.width & 0xFF));
  file.push_back(static_cast<std::uint8_t>(picture.height >> 8));
  file.push_back(static_cast<std::uint8_t>(picture.height & 0xFF));
  const auto& palette = picture.palette ? *picture.palette : kDefaultPalette;
  for (const std::uint16_t entry : palette) {
    for (const int shift : {4, 8, 0}) {
      // Times 0x11 repeats the digit, so A is stored as AA, and the reader's shift by 4 gives A
      // back. The shifts 4, 8, 0 put red before green.
      file.push_back(static_cast<std::uint8_t>(((entry >> shift) & 15) * 0x11));
    }
  }
  const auto& stream = out.Bytes();
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

}  // namespace bittiler
