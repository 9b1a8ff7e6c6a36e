/*
 * Decodes arbitrary bytes as a recovery record, checks its size, pen and picture, and writes it
 * once more to see that an equal record comes back.
 */
#include "formats/picture_file.h"
#include "fuzz/fuzz_checks.h"
#include "platform/image_block.h"
#include "store/recovery_record.h"

namespace bittiler::fuzz {

std::string CheckRecoveryRecord(Bytes bytes) {
  recovery::Record record;
  std::string fault;
  if (!recovery::DecodeRecord(bytes, record, fault))
    return fault.empty() ? "a copy was refused without saying why" : "";
  if (record.size != 16 && record.size != 32 && record.size != 64)
    return "a copy of a size the editor has no picture for was taken";
  if (record.pen_colour < 0 || record.pen_colour > 15) return "a pen beyond the 16 colours";
  PictureHeader header;
  // The picture inside is judged by the same check and size limit as a picture file, so a restored
  // copy cannot hold one the reader would refuse.
  if (CheckPictureBytes(record.picture, kPictureBufferWords * 2, &header) != PictureFault::None)
    return "a copy whose picture the reader refuses was taken";
  recovery::Record again;
  // Records are compared, not bytes, so the input may differ from its rewritten form.
  if (!recovery::DecodeRecord(recovery::EncodeRecord(record), again, fault) || !(again == record))
    return "a taken copy does not survive being written again";
  return "";
}

}  // namespace bittiler::fuzz
