/*
 * Builds a clip archive in memory from encoded PNG frames and an optional Ogg track. CheckContents
 * first validates the input and derives the description from it; then libzip writes "clip.json",
 * the frames and the audio into a memory source, and ReadAll copies the result out after the
 * archive is closed. The libzip objects are reference counted or change owner on success, so the
 * order of the open, keep, close and release calls matters.
 */
#include "engine/video/video_clip_writer.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "engine/audio/audio_decoder.h"
#include "engine/bundle/zip_library.h"
#include "engine/data/record_json.h"
#include "engine/image/image_codec.h"

namespace engine {

namespace {

using bundle_detail::Zip;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Decodes each frame in full just to prove that it is readable and of the common size; the pixels
// are dropped and the original PNG bytes are what gets written. The width and height in the result
// come from frame 0, the count from the list.
Result<VideoClipInfo> CheckContents(const VideoClipContents& contents, const VideoClipLimits& limits) {
  if (!std::isfinite(contents.frameRate) || contents.frameRate <= 0 ||
      contents.frameRate > limits.maxFrameRate)
    return Error{"video: the frame rate must be above 0 and at most " + std::to_string(limits.maxFrameRate)};
  if (contents.frames.empty()) return Error{"video: a clip needs at least one frame"};
  // Also keeps the count within the range of int for the cast below.
  if (contents.frames.size() > static_cast<size_t>(limits.maxFrames))
    return Error{"video: " + std::to_string(contents.frames.size()) + " frames are more than the " +
                 std::to_string(limits.maxFrames) + " allowed"};
  ImageLimits imageLimits;
  imageLimits.maxBytes = limits.maxFrameBytes;
  imageLimits.maxWidth = limits.maxWidth;
  imageLimits.maxHeight = limits.maxHeight;
  VideoClipInfo info;
  info.frameRate = contents.frameRate;
  info.frameCount = static_cast<int>(contents.frames.size());
  for (size_t i = 0; i < contents.frames.size(); ++i) {
    const auto& png = contents.frames[i];
    const std::string where = "video: frame " + std::to_string(i);
    // The length is tested first so that memcmp never reads past a short buffer.
    if (png.size() < sizeof kPngSignature ||
        std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0)
      return Error{where + " is not a PNG file"};
    auto image = DecodeImage(png, imageLimits);
    if (!image) return Error{where + ": " + image.ErrorMessage()};
    if (i == 0) {
      info.width = image->width;
      info.height = image->height;
    } else if (image->width != info.width || image->height != info.height) {
      return Error{where + " is " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                   ", not " + std::to_string(info.width) + "x" + std::to_string(info.height) +
                   " as the first"};
    }
  }
  if (!contents.audio.empty()) {
    if (DetectAudioFormat(contents.audio) != AudioFileFormat::Ogg)
      return Error{"video: the audio track must be an Ogg Vorbis file"};
    if (contents.audio.size() > limits.audio.maxInputBytes)
      return Error{"video: the audio track is too large"};
  }
  return info;
}

// Throws an unfinished archive away without writing it, which is what an early return needs.
struct ZipDiscard {
  void operator()(zip_t* archive) const { Zip()->discard(archive); }
};
struct SourceFree {
  void operator()(zip_source_t* source) const { Zip()->source_free(source); }
};

// Adds bytes that must stay alive until the archive is closed.
Status Add(zip_t* archive, const std::string& name, const void* data, size_t size, bool store) {
  // The final 0 tells libzip not to free the data. It does not copy it either, and reads it only
  // when the archive is closed.
  zip_source_t* source = Zip()->source_buffer(archive, data, size, 0);
  if (!source) return Error{std::string("video: ") + Zip()->strerror(archive)};
  const zip_int64_t index = Zip()->file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  // file_add takes over the source only when it succeeds; after a failure it still belongs to this
  // function and has to be freed here.
  if (index < 0) {
    Zip()->source_free(source);
    return Error{std::string("video: ") + Zip()->strerror(archive)};
  }
  // PNG and Ogg data is already compressed, so the caller has it stored as it is. Only "clip.json"
  // is left to libzip's default compression.
  if (store && Zip()->set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
    return Error{std::string("video: ") + Zip()->strerror(archive)};
  // One fixed time for every entry, so the same frames always make the same bytes.
  constexpr time_t kEntryTime = 946684800;  // 2000-01-01
  if (Zip()->file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0)
    return Error{std::string("video: ") + Zip()->strerror(archive)};
  return OkStatus();
}

Result<std::vector<uint8_t>> ReadAll(zip_source_t* buffer) {
  if (Zip()->source_open(buffer) != 0) return Error{"video: the written archive cannot be read back"};
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  zip_int64_t n;
  // A read gives 0 at the end and a negative number on failure, so n is looked at again after the
  // loop, once the source is closed.
  while ((n = Zip()->source_read(buffer, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  Zip()->source_close(buffer);
  if (n < 0) return Error{"video: the written archive cannot be read back"};
  return bytes;
}

}  // namespace

Result<std::vector<uint8_t>> WriteVideoClip(const VideoClipContents& contents,
                                            const VideoClipLimits& limits) {
  auto info = CheckContents(contents, limits);
  if (!info) return Error{info.ErrorMessage()};
  // Has to outlive the close below, as the archive only points to this text until then.
  const std::string json = ToJsonText(info.Value());
  // Zip() is null without the library, so this test has to precede every call through it.
  if (!Zip()) return Error{"video: no archive can be written (libzip is missing)"};

  zip_error_t error;
  Zip()->error_init(&error);
  zip_source_t* source = Zip()->source_buffer_create(nullptr, 0, 0, &error);
  zip_t* opened = source ? Zip()->open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
  Zip()->error_fini(&error);
  // Opening takes over the source only on success. If the open failed the source is still ours to
  // free; if the source itself could not be made there is nothing to free.
  if (!opened) {
    if (source) Zip()->source_free(source);
    return Error{"video: cannot make an archive in memory"};
  }
  std::unique_ptr<zip_t, ZipDiscard> archive(opened);  // holds the source from here on
  // Closing or discarding the archive drops its own reference to the source. Without this second
  // one the written bytes would be gone before ReadAll gets to them.
  Zip()->source_keep(source);                          // and so do we, to read the bytes after the close
  std::unique_ptr<zip_source_t, SourceFree> buffer(source);

  Status added = Add(archive.get(), VideoClipEntries::kInfo, json.data(), json.size(), false);
  // Stops at the first entry that fails, and its error is the one returned below.
  for (size_t i = 0; added && i < contents.frames.size(); ++i)
    added = Add(archive.get(), VideoClipEntries::Frame(static_cast<int>(i)), contents.frames[i].data(),
                contents.frames[i].size(), true);
  if (added && !contents.audio.empty())
    added = Add(archive.get(), VideoClipEntries::kAudio, contents.audio.data(), contents.audio.size(), true);
  if (!added) return Error{added.ErrorMessage()};
  // A failed close leaves the archive open, so its error text can still be read and the unique_ptr
  // discards it. A successful close has freed it, and discarding it again would be a double free.
  if (Zip()->close(archive.get()) != 0) return Error{std::string("video: ") + Zip()->strerror(archive.get())};
  archive.release();  // closed: nothing left to discard

  auto bytes = ReadAll(buffer.get());
  // The cap applies to the finished archive, whose size with headers and directory is known only
  // now.
  if (bytes && bytes->size() > limits.maxFileBytes)
    return Error{"video: the clip would have " + std::to_string(bytes->size()) + " bytes, more than the " +
                 std::to_string(limits.maxFileBytes) + " allowed"};
  return bytes;
}

}  // namespace engine
