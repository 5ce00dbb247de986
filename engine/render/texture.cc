/*
 * Keeps a texture's pixels in memory and makes them when needed from a source: a compressed file,
 * a way to read that file again, or a function that makes the image anew. Decoded is the path that
 * fills image_ from the source, and ReleaseDecodedPixels empties it again as long as a source
 * remains. Writable drops the source, because pixels made again would lose the edits. The caches
 * change inside const methods without a lock; the decode threads work only on copies and hand
 * their result back through a future.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {

Texture::Texture(int width, int height) : width_(width), height_(height) {}

void Texture::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  Touch();
}

namespace {
// Logs a size out of range and carries on with the nearest valid one, so -5 becomes 1 and the
// constructor still ends with a usable texture.
int ClampSize(int size, const char* what) {
  if (size >= 1 && size <= Texture2D::kMaxSize) return size;
  Log::Error(std::string("Texture ") + what + " " + std::to_string(size) + " is outside 1.." +
             std::to_string(Texture2D::kMaxSize));
  return std::clamp(size, 1, Texture2D::kMaxSize);
}
bool ValidSize(int w, int h) {
  return w >= 1 && h >= 1 && w <= Texture2D::kMaxSize && h <= Texture2D::kMaxSize;
}
Color32 Read32(const uint8_t* p) {
  return {p[0], p[1], p[2], p[3]};
}
void Write32(uint8_t* p, Color32 c) {
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, int mipCount)
    : Texture(ClampSize(width, "width"), ClampSize(height, "height")),
      format_(format),
      image_(Width(), Height()) {
  // Follows the base class's sizes, which bound the count.
  SetMipCount(mipCount);
}

// The base is initialised before image_, so the sizes are read before the image is moved from.
Texture2D::Texture2D(Image image)
    : Texture(image.width, image.height), format_(TextureFormat::RGBA32), image_(std::move(image)) {
  SetMipCount(1);
}

std::unique_ptr<Texture2D> Texture2D::FromImage(Image image) {
  // The public constructor logs the bad size and gives a clamped texture in place of the image.
  if (!ValidSize(image.width, image.height)) return std::make_unique<Texture2D>(image.width, image.height);
  return std::unique_ptr<Texture2D>(new Texture2D(std::move(image)));
}

std::unique_ptr<Texture2D> Texture2D::WithoutPixels(int width, int height) {
  auto texture = std::unique_ptr<Texture2D>(new Texture2D(Image()));
  // The empty image left the size at its own; the real one must be set before the mip count, which
  // depends on it.
  texture->SetSize(width, height);
  texture->SetMipCount(1);
  return texture;
}

std::unique_ptr<Texture2D> Texture2D::Painted(int width, int height,
                                              std::function<Color32(int x, int y)> paint) {
  if (!ValidSize(width, height)) return std::make_unique<Texture2D>(width, height);
  auto texture = WithoutPixels(width, height);
  texture->remake_ = [width, height, paint = std::move(paint)] {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
      // `paint` counts y from the bottom: with height 4, y = 0 fills stored row 3.
      uint8_t* row = image.At(0, height - 1 - y);  // rows are stored top first
      for (int x = 0; x < width; ++x) Write32(row + static_cast<size_t>(x) * 4, paint(x, y));
    }
    return image;
  };
  return texture;
}

Result<std::unique_ptr<Texture2D>> Texture2D::FromEncoded(std::vector<uint8_t> bytes,
                                                          const ImageLimits& limits,
                                                          std::function<std::vector<uint8_t>()> reread) {
  // Only the header is examined here, so damage in the pixel data first shows when the picture is
  // decoded.
  auto header = CheckImageHeader(bytes, limits);
  if (!header) return Error{header.ErrorMessage()};
  auto texture = WithoutPixels(header->width, header->height);
  if (reread) {
    texture->reread_ = std::move(reread);
    // The fingerprint has to be taken before `bytes` is moved away below.
    texture->file_ = FileFingerprint::Of(bytes);
  }
  texture->encoded_ = std::move(bytes);
  return texture;
}

bool Texture2D::HoldFile() const {
  if (!encoded_.empty()) return true;
  if (!reread_) return false;
  std::vector<uint8_t> bytes = reread_();
  // A file that changed since loading is refused, so the texture never switches to another
  // picture's content.
  if (FileFingerprint::Of(bytes) != file_) return false;
  encoded_ = std::move(bytes);
  return true;
}

std::unique_ptr<Texture2D> Texture2D::FromRemade(Image image, std::function<Image()> remake) {
  std::unique_ptr<Texture2D> texture = FromImage(std::move(image));
  if (texture->IsDecoded()) texture->remake_ = std::move(remake);
  return texture;
}

const Image& Texture2D::Decoded() const {
  // Pixels already present win; with neither pixels nor a source, the empty image is returned as
  // it is.
  if (!image_.pixels.empty() || (encoded_.empty() && !remake_ && !reread_)) return image_;
  std::string failure;
  if (!remake_ && !HoldFile()) {
    failure = "' cannot be read again: its file is gone or changed";
  } else if (remake_) {
    Image remade = remake_();
    // The remade picture must match the recorded size, which callers already use for coordinates
    // and copies.
    if (remade.width == Width() && remade.height == Height() && !remade.pixels.empty()) {
      image_ = std::move(remade);
      return image_;
    }
    failure = "' cannot be drawn again: its size changed";
  } else {
    // get() waits for a decode still running and leaves the future invalid, so each result is
    // consumed once.
    auto decoded = ahead_.valid() ? ahead_.get() : DecodeImage(encoded_, EncodedLimits());
    if (decoded && decoded->width == Width() && decoded->height == Height()) {
      image_ = std::move(decoded).Value();
      return image_;
    }
    failure = "' does not decode: " + (decoded ? std::string("its size changed") : decoded.ErrorMessage());
  }
  Log::Error("Texture '" + Name() + failure);
  // The transparent stand-in is the texture's own from now on, so the damage is logged once.
  image_ = Image(Width(), Height());
  DropSource();
  return image_;
}

// Decodes just the window straight into `out` when it can, leaving image_ empty so that no full
// copy stays in memory. HoldFile has to succeed before EncodedLimits is evaluated, since the
// limits use the held file's length. With a decode ahead pending, its result is used instead of
// decoding a second time.
bool Texture2D::CopyPixelsTo(const PixelRows& out, int left, int top) const {
  if (left < 0 || top < 0 || out.width < 1 || out.height < 1 || left + out.width > Width() ||
      top + out.height > Height())
    return false;
  // A file that does not decode is left to Decoded, which logs it once and keeps a clear stand-in.
  if (image_.pixels.empty() && !remake_ && !ahead_.valid() && HoldFile() &&
      DecodeImageInto(encoded_, EncodedLimits(), PixelWindow{out, Width(), Height(), left, top}))
    return true;
  // This path copies every row of the window, so it also overwrites whatever a failed direct
  // decode left there.
  const Image& pixels = Decoded();
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.Row(y), pixels.At(left, top + y), static_cast<size_t>(out.width) * 4);
  return true;
}

ImageLimits Texture2D::EncodedLimits() const {
  // The bounds are the texture's own recorded sizes, and the length is that of encoded_, so the
  // file must be held when this is called.
  return {encoded_.size(), Width(), Height()};
}

namespace {

// Two threads, started on the first decode ahead, that decode the files given them in turn: a burst of
// pictures (a screen's, made shown at once) costs two threads, not one each, and their malloc arenas.
// Never torn down: a task may still run at the process's end, on what it owns alone.
class DecodeWorkers {
 public:
  static constexpr int kThreads = 2;

  // False when no thread could be had.
  bool Post(std::function<void()> task) {
    // The lock covers started_ as well as the queue. The first two posts start one thread each; if
    // the second cannot start, the first still serves the queue, and the next post tries again.
    std::lock_guard lock(mutex_);
    if (started_ < kThreads) {
      try {
        std::thread([this] { Serve(); }).detach();
        ++started_;
      } catch (const std::system_error&) {
        if (started_ == 0) return false;
      }
    }
    tasks_.push_back(std::move(task));
    wake_.notify_one();
    return true;
  }

 private:
  void Serve() {
    for (;;) {
      std::unique_lock lock(mutex_);
      // The condition is tested before sleeping, so a task queued before this thread got here is
      // not missed.
      wake_.wait(lock, [this] { return !tasks_.empty(); });
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      // Decoding runs unlocked; otherwise Post and the other worker would wait for the whole of
      // it.
      lock.unlock();
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  int started_ = 0;
};

DecodeWorkers& Workers() {
  static auto* workers = new DecodeWorkers;  // outlives the statics a late task might still use
  return *workers;
}

}  // namespace

void Texture2D::DecodeAhead() const {
  if (!image_.pixels.empty() || encoded_.empty() || ahead_.valid()) return;
  // The task decodes its own copy of the file (a compressed file, small beside its pixels), so the
  // texture may change or go meanwhile: its result is then dropped unread.
  auto done = std::make_shared<std::promise<Result<Image>>>();
  // The promise sits behind a shared pointer because std::function needs a copyable callable and a
  // promise can only be moved. If Post fails, ahead_ stays invalid and Decoded does the work
  // itself.
  std::future<Result<Image>> result = done->get_future();
  if (Workers().Post([done, bytes = encoded_, limits = EncodedLimits()] {
        done->set_value(DecodeImage(bytes, limits));
      }))
    ahead_ = std::move(result);
}

void Texture2D::DropDecodeAhead() const {
  // Discarding a future that came from a promise does not wait for the task, unlike one from
  // std::async.
  ahead_ = {};
}

void Texture2D::DropSource() const {
  DropDecodeAhead();
  // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
  std::vector<uint8_t>().swap(encoded_);
  remake_ = nullptr;
  reread_ = nullptr;
}

Image& Texture2D::Writable() {
  // The pixels must be made before the source goes, or there would be nothing left to make them
  // from.
  Decoded();
  DropSource();
  return image_;
}

void Texture2D::ReleaseDecodedPixels() const {
  DropDecodeAhead();
  // Without a source image_ is the only copy, so edited pixels are kept.
  if (!encoded_.empty() || remake_ || reread_) image_ = Image();
  // A file that can be read again need not be held while the renderer has its copy.
  if (reread_) std::vector<uint8_t>().swap(encoded_);
}

void Texture2D::ReplaceImage(Image image) {
  DropSource();
  image_ = std::move(image);
}

void Texture2D::SetMipCount(int requested) {
  // The full chain halves the longer side down to 1: 256 by 64 gives bit_width(256) = 9 levels. A
  // negative or too large request means the full chain, and 0 means one level.
  const int full = std::bit_width(static_cast<unsigned>(std::max(Width(), Height())));
  mipCount_ = requested < 0 || requested > full ? full : std::max(1, requested);
}

bool Texture2D::CheckReadable(const char* what) const {
  if (readable_) return true;
  Log::Error(std::string("Texture '") + Name() + "' is not readable: " + what + " refused");
  return false;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!CheckReadable("GetPixel")) return {};
  // Reads outside the texture take the nearest edge texel, whereas SetPixel32 ignores writes
  // outside.
  return Read32(Texel(std::clamp(x, 0, Width() - 1), std::clamp(y, 0, Height() - 1)));
}
Color Texture2D::GetPixel(int x, int y) const {
  return ToColor(GetPixel32(x, y));
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (!CheckReadable("SetPixel")) return;
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  Write32(Texel(x, y), color);
}
void Texture2D::SetPixel(int x, int y, Color color) {
  SetPixel32(x, y, ToColor32(color));
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels")) return {};
  std::vector<Color32> out;
  out.reserve(static_cast<size_t>(Width()) * Height());
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) out.push_back(Read32(Texel(x, y)));
  return out;
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  for (Color32 c : GetPixels32()) out.push_back(ToColor(c));
  return out;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (!CheckReadable("SetPixels")) return false;
  // Checked before the first write, so a wrong count leaves the pixels as they were. The cast
  // keeps the product from overflowing int.
  if (pixels.size() != static_cast<size_t>(Width()) * Height()) {
    Log::Error("Texture '" + Name() + "': SetPixels needs " + std::to_string(Width() * Height()) +
               " pixels, got " + std::to_string(pixels.size()));
    return false;
  }
  size_t i = 0;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) Write32(Texel(x, y), pixels[i++]);
  return true;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
  std::vector<Color32> bytes;
  bytes.reserve(pixels.size());
  for (Color c : pixels) bytes.push_back(ToColor32(c));
  return SetPixels32(bytes);
}

void Texture2D::Apply(bool makeNoLongerReadable) {
  Touch();
  // Later pixel reads and writes through the checked methods are refused until LoadImage makes the
  // texture readable again.
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Resize(int width, int height) {
  return Resize(width, height, format_);
}

bool Texture2D::Resize(int width, int height, TextureFormat format) {
  if (!ValidSize(width, height)) return false;
  format_ = format;
  // The old content is discarded, not scaled.
  ReplaceImage(Image(width, height));
  SetSize(width, height);
  // Fits the current count to the new size: 9 levels at 256 become 5 at 16, and growing again
  // keeps 5.
  SetMipCount(mipCount_);
  return true;
}

Status Texture2D::LoadImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  auto decoded = DecodeImage(bytes, limits);
  // Returns before anything is replaced, so a failed load keeps the old picture.
  if (!decoded) return Error{decoded.ErrorMessage()};
  ReplaceImage(std::move(decoded).Value());
  readable_ = true;
  SetSize(image_.width, image_.height);
  SetMipCount(mipCount_);
  return OkStatus();
}

Result<std::vector<uint8_t>> Texture2D::EncodeToPng() const {
  if (!CheckReadable("EncodeToPng")) return Error{"texture is not readable"};
  return EncodePng(Decoded());
}

Result<std::vector<uint8_t>> Texture2D::EncodeToJpg(int quality) const {
  if (!CheckReadable("EncodeToJpg")) return Error{"texture is not readable"};
  return EncodeJpeg(Decoded(), quality);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  if (!CheckReadable("ReadPixels")) return;
  Image read = World::Current().Service<Renderer>().ReadPixels(source);
  for (int row = 0; row < read.height; ++row) {
    // Row 0 of the read image is its top: with height 3 and destY 10 it lands on y = 12. Texels
    // that fall outside the texture are skipped one by one, so a partly overlapping read still
    // fills the rest.
    const int y = destY + read.height - 1 - row;
    if (y < 0 || y >= Height()) continue;
    for (int col = 0; col < read.width; ++col) {
      const int x = destX + col;
      if (x >= 0 && x < Width()) std::memcpy(Texel(x, y), read.At(col, row), 4);
    }
  }
}

}  // namespace engine
