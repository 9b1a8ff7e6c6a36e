#include "platform/run_time_error.h"

namespace bittiler {

const char* ErrorText(ErrorCode code) {
  switch (code) {
    case ErrorCode::IllegalFunctionCall:
      return "引数が許される範囲ではありません";
    case ErrorCode::FileNotFound:
      return "ファイルが見つかりません";
    case ErrorCode::BadFileMode:
      return "ファイルモードが不適切です";
    case ErrorCode::DiskFull:
      return "ディスクに書き込むスペースがありません";
    case ErrorCode::DeviceUnavailable:
      return "デバイスが準備されていません";
    case ErrorCode::WriteProtected:
      return "ファイル･ディスクが書き込み禁止です";
    case ErrorCode::DiskNotReady:
      return "ディスクが準備されていません";
    case ErrorCode::PathAccess:
      return "パス名が不適切です";
    case ErrorCode::PathNotFound:
      return "パス名が見つかりません";
  }
  return "エラーです";
}

std::string ErrorMessage(ErrorCode code) {
  return std::string(ErrorText(code)) + "(ERR=" + std::to_string(static_cast<int>(code)) + ")";
}

RunTimeError::RunTimeError(ErrorCode code) : std::runtime_error(ErrorMessage(code)), code_(code) {}

}  // namespace bittiler
