#include "engine/render/png_row_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

// Screenshots are mostly flat colour: a fast level loses little size and
// saves most of the time a full one takes on a big picture.
constexpr int kCompressionLevel = 3;

}  // namespace

// libpng reports errors by longjmp back into the call that set its jump
// buffer: every function below that calls into libpng sets it first and
// holds nothing with a destructor across those calls.
struct PngRowWriter::Impl {
  std::string path;
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int width = 0;
  int height = 0;
  int rowsWritten = 0;
  bool failed = false;
  bool finished = false;

  ~Impl() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
    if (!finished) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  }

  static void onError(png_structp png, png_const_charp message) {
    auto* self = static_cast<Impl*>(png_get_error_ptr(png));
    log("PNG: cannot write %s: %s", self->path.c_str(), message);
    png_longjmp(png, 1);
  }

  static void onWarning(png_structp png, png_const_charp message) {
    auto* self = static_cast<Impl*>(png_get_error_ptr(png));
    log("PNG: %s: %s", self->path.c_str(), message);
  }

  bool start() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
    if (png) info = png_create_info_struct(png);
    if (!png || !info) {
      log("PNG: no memory to write %s", path.c_str());
      return false;
    }
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    return true;
  }

  bool rows(const std::uint8_t* first, int count, std::size_t pitch) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int i = 0; i < count; ++i) {
      png_write_row(png, first + static_cast<std::size_t>(i) * pitch);
    }
    return true;
  }

  bool end() {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, nullptr);
    return true;
  }
};

PngRowWriter::PngRowWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PngRowWriter::~PngRowWriter() = default;

std::unique_ptr<PngRowWriter> PngRowWriter::open(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0 || width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX) {
    log("PNG: bad size %dx%d for %s", width, height, path.c_str());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->width = width;
  impl->height = height;
  impl->finished = true;  // nothing of ours to remove until the file exists
  impl->file = std::fopen(path.c_str(), "wb");
  if (!impl->file) {
    log("PNG: cannot create %s: %s", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  impl->finished = false;
  if (!impl->start()) return nullptr;
  return std::unique_ptr<PngRowWriter>(new PngRowWriter(std::move(impl)));
}

bool PngRowWriter::writeRows(const std::uint8_t* rows, int count, std::size_t pitch) {
  Impl& w = *impl_;
  if (w.failed || w.finished) return false;
  if (count < 0 || count > w.height - w.rowsWritten) {
    log("PNG: %s: %d rows more than its height %d", w.path.c_str(), count, w.height);
    w.failed = true;
    return false;
  }
  if (!w.rows(rows, count, pitch)) {
    w.failed = true;
    return false;
  }
  w.rowsWritten += count;
  return true;
}

bool PngRowWriter::finish() {
  Impl& w = *impl_;
  if (w.finished) return true;
  if (w.failed) return false;
  if (w.rowsWritten != w.height) {
    log("PNG: %s: %d of its %d rows written", w.path.c_str(), w.rowsWritten, w.height);
    w.failed = true;
    return false;
  }
  if (!w.end()) {
    w.failed = true;
    return false;
  }
  std::FILE* file = w.file;
  w.file = nullptr;
  // A full disk shows only when the buffered rest reaches the file.
  if (std::fclose(file) != 0) {
    log("PNG: cannot write %s: %s", w.path.c_str(), std::strerror(errno));
    w.failed = true;
    return false;
  }
  w.finished = true;
  return true;
}

}  // namespace engine
