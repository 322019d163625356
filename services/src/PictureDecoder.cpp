#include <ls/services/PictureDecoder.h>

#include "CompletionQueue.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace ls {
namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]); }
int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

std::optional<PictureHeader> pngHeader(const unsigned char* b, size_t n, std::string& error) {
    // Signature, then the first chunk: length 13, "IHDR", width, height.
    if (n < 24) {
        error = "the PNG header is cut short";
        return std::nullopt;
    }
    if (be32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        error = "the PNG does not start with its image header";
        return std::nullopt;
    }
    const uint32_t w = be32(b + 16), h = be32(b + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = "the PNG header gives an impossible size " + std::to_string(w) + " x " + std::to_string(h);
        return std::nullopt;
    }
    return PictureHeader{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool isFrameMarker(int m) { return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc; }

std::optional<PictureHeader> jpegHeader(const unsigned char* b, size_t n, std::string& error) {
    // Walk the marker segments after the start of image up to the first frame header.
    size_t i = 2;
    while (i < n) {
        if (b[i] != 0xff) {
            error = "the JPEG has a broken marker at byte " + std::to_string(i);
            return std::nullopt;
        }
        while (i < n && b[i] == 0xff) ++i;
        if (i >= n) break;
        const int m = b[i++];
        if (m == 0xd8 || m == 0x01 || (m >= 0xd0 && m <= 0xd7)) continue; // no length
        if (m == 0xd9 || m == 0xda) {
            error = "the JPEG has no frame header before its image data";
            return std::nullopt;
        }
        if (i + 2 > n) break;
        const int length = be16(b + i);
        if (length < 2) {
            error = "the JPEG has a segment of impossible length at byte " + std::to_string(i);
            return std::nullopt;
        }
        if (isFrameMarker(m)) {
            if (length < 7 || i + 7 > n) break;
            const int h = be16(b + i + 3), w = be16(b + i + 5);
            if (w == 0 || h == 0) {
                error = "the JPEG frame header gives the size " + std::to_string(w) + " x " + std::to_string(h);
                return std::nullopt;
            }
            return PictureHeader{PictureFormat::Jpeg, w, h};
        }
        i += static_cast<size_t>(length);
    }
    error = "the JPEG header is cut short";
    return std::nullopt;
}

// The first bytes as they can go in a log line.
std::string firstBytes(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes.substr(0, 8)) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '.';
    return out;
}

} // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 8 && std::memcmp(b, kPngSignature, 8) == 0) return pngHeader(b, n, error);
    if (n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return jpegHeader(b, n, error);
    error = n == 0 ? "there are no bytes" : "not a PNG or JPEG picture (it starts with \"" + firstBytes(bytes) + "\")";
    return std::nullopt;
}

std::shared_ptr<const PixelImage> decodePicture(std::string_view bytes, const PictureLimits& limits, std::string& error) {
    const auto header = readPictureHeader(bytes, error);
    if (!header) return nullptr;
    const std::string size = std::to_string(header->width) + " x " + std::to_string(header->height);
    if (header->width > limits.maxSide || header->height > limits.maxSide) {
        error = "the picture is " + size + ", more than " + std::to_string(limits.maxSide) + " pixels a side";
        return nullptr;
    }
    if (int64_t(header->width) * header->height > limits.maxPixels) {
        error = "the picture is " + size + ", more than " + std::to_string(limits.maxPixels) + " pixels";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, header->format == PictureFormat::Png ? "PNG" : "JPG") : nullptr;
    if (!surface) {
        error = std::string("the picture does not decode: ") + IMG_GetError();
        return nullptr;
    }
    if (surface->w != header->width || surface->h != header->height) {
        error = "the picture decoded to another size than its header's " + size;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32 ? surface
                                                                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("the picture cannot be converted: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto out = std::make_shared<PixelImage>();
    out->width = rgba->w;
    out->height = rgba->h;
    out->rgba.resize(size_t(rgba->w) * rgba->h * 4);
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const size_t row = size_t(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out->rgba.data() + row * y, static_cast<const unsigned char*>(rgba->pixels) + size_t(rgba->pitch) * y, row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
    if (limits.fitSide > 0) return shrinkPicture(std::move(out), limits.fitSide);
    return out;
}

std::shared_ptr<const PixelImage> shrinkPicture(std::shared_ptr<const PixelImage> picture, int maxSide) {
    if (!picture || maxSide <= 0) return picture;
    const int sw = picture->width, sh = picture->height;
    if (sw <= maxSide && sh <= maxSide) return picture;
    const double scale = static_cast<double>(maxSide) / std::max(sw, sh);
    const int dw = std::max(1, static_cast<int>(std::lround(sw * scale)));
    const int dh = std::max(1, static_cast<int>(std::lround(sh * scale)));
    auto out = std::make_shared<PixelImage>();
    out->width = dw;
    out->height = dh;
    out->rgba.resize(size_t(dw) * dh * 4);
    // Source columns of each destination column: [x0, x1), never empty.
    std::vector<int> cols(size_t(dw) + 1);
    for (int x = 0; x <= dw; ++x) cols[size_t(x)] = static_cast<int>(int64_t(x) * sw / dw);
    const uint8_t* src = picture->rgba.data();
    for (int y = 0; y < dh; ++y) {
        const int y0 = static_cast<int>(int64_t(y) * sh / dh);
        const int y1 = std::max(y0 + 1, static_cast<int>(int64_t(y + 1) * sh / dh));
        for (int x = 0; x < dw; ++x) {
            const int x0 = cols[size_t(x)], x1 = std::max(x0 + 1, cols[size_t(x) + 1]);
            // Colours weighted by alpha, so transparent pixels lend the edge no colour.
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = src + (size_t(sy) * sw + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    r += uint64_t(p[0]) * p[3];
                    g += uint64_t(p[1]) * p[3];
                    b += uint64_t(p[2]) * p[3];
                    a += p[3];
                }
            }
            const uint64_t n = uint64_t(x1 - x0) * (y1 - y0);
            uint8_t* d = out->rgba.data() + (size_t(y) * dw + x) * 4;
            d[0] = a ? static_cast<uint8_t>((r + a / 2) / a) : 0;
            d[1] = a ? static_cast<uint8_t>((g + a / 2) / a) : 0;
            d[2] = a ? static_cast<uint8_t>((b + a / 2) / a) : 0;
            d[3] = static_cast<uint8_t>((a + n / 2) / n);
        }
    }
    return out;
}

namespace {

struct DecodeJob {
    uint64_t id = 0;
    std::string bytes;
    PictureLimits limits;
};

struct Decoded {
    std::string error;
    std::shared_ptr<const PixelImage> pixels;
};

} // namespace

struct PictureDecoder::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<DecodeJob> jobs;
    bool stop = false;
    CompletionQueue<PictureJob, Decoded> finished;
    std::thread thread;

    Worker() {
        // SDL_image's loaders initialise themselves lazily; do it once here, on the main thread.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
    }
    void run() {
        for (;;) {
            DecodeJob job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            Decoded d;
            d.pixels = decodePicture(job.bytes, job.limits, d.error);
            finished.post(job.id, std::move(d));
        }
    }
};

PictureDecoder::PictureDecoder() = default;
PictureDecoder::~PictureDecoder() = default;

std::shared_ptr<PictureJob> PictureDecoder::decode(std::string bytes, PictureLimits limits) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    auto job = std::make_shared<PictureJob>();
    const uint64_t id = worker_->finished.begin(job);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->jobs.push_back({id, std::move(bytes), limits});
    }
    worker_->wake.notify_one();
    return job;
}

void PictureDecoder::deliver() {
    if (!worker_) return;
    worker_->finished.deliver(waitBeforeDelivery_, [](PictureJob& j, Decoded& d) {
        j.error_ = std::move(d.error);
        j.pixels_ = std::move(d.pixels);
        j.done_ = true;
    });
}

size_t PictureDecoder::outstanding() const { return worker_ ? worker_->finished.outstanding() : 0; }

} // namespace ls
