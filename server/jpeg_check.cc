#include "server/jpeg_check.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <vector>

namespace tapline::server {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the check.
// A warning (corrupt data, a premature end, bytes after the end) counts as a failure too.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void Fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

void Warn(j_common_ptr info, int level) {
  if (level < 0) Fail(info);
}

// A progressive picture may hold any number of scans, each a pass over the whole picture: more than any
// encoder writes is refused before it costs the server its time.
constexpr int kMaxScans = 64;

void Progress(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
    Fail(info);
}

// Everything that setjmp may skip past lives outside this function, so no destructor is jumped over.
bool Decode(jpeg_decompress_struct& info, ErrorJump& error, std::string_view bytes,
            std::vector<JSAMPLE>& row) {
  if (setjmp(error.back)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxJpegSide ||
      info.image_height > kMaxJpegSide)
    return false;
  jpeg_start_decompress(&info);
  row.resize(static_cast<size_t>(info.output_width) * static_cast<size_t>(info.output_components));
  JSAMPROW rows[] = {row.data()};
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
  jpeg_finish_decompress(&info);
  // What follows the end marker: the source's unread bytes.
  return info.src->bytes_in_buffer == 0;
}

}  // namespace

bool IsWholeJpeg(std::string_view bytes) {
  jpeg_decompress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = Fail;
  error.manager.emit_message = Warn;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = Progress;
  info.progress = &progress;
  std::vector<JSAMPLE> row;
  const bool whole = Decode(info, error, bytes, row);
  jpeg_destroy_decompress(&info);
  return whole;
}

}  // namespace tapline::server
