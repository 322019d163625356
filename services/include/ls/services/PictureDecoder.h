#pragma once
// PNG and JPEG pictures decoded off the main thread (SDL_image on one worker). The format comes
// from the bytes' signature, never from an address; the header's dimensions are checked
// against the limits before a single pixel is decoded. deliver(), called at each frame start,
// hands finished decodes to their jobs on the main thread.
//   auto job = services().pictures().decode(req->body());
//   co_await WaitUntil{[job] { return job->done(); }};
//   if (job->ok()) image->sprite = engine.pictures().add("menu ad", job->pixels()).sprite;
#include <ls/Pictures.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ls {

struct PictureLimits {
    int maxSide = 4096;             // pixels, width and height each
    int64_t maxPixels = 16'000'000; // width x height
    // 0: the picture as it is; otherwise a longer picture is shrunk (aspect kept) until neither
    // side is longer than this, on the decoding thread, so that showing it costs the main
    // thread a small texture upload instead of a full-size one.
    int fitSide = 0;
};

enum class PictureFormat : int { Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    int width = 0, height = 0;
};

// The format and dimensions from the first bytes; nullopt with the reason in error.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes, std::string& error);
// Header check against the limits, then the decode to RGBA; null with the reason in error.
// Any thread.
std::shared_ptr<const PixelImage> decodePicture(std::string_view bytes, const PictureLimits& limits, std::string& error);

// The picture scaled down (each pixel the alpha-weighted mean of the pixels it covers, aspect
// kept, sides rounded and at least 1) until neither side is longer than maxSide; a picture
// that fits already comes back as it is. Any thread.
std::shared_ptr<const PixelImage> shrinkPicture(std::shared_ptr<const PixelImage> picture, int maxSide);

class PictureJob {
public:
    bool done() const { return done_; }
    bool ok() const { return done_ && pixels_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::shared_ptr<const PixelImage>& pixels() const { return pixels_; }

private:
    friend class PictureDecoder;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<const PixelImage> pixels_;
};

class PictureDecoder {
public:
    PictureDecoder();
    // Stops the worker; decodes not yet delivered are dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    std::shared_ptr<PictureJob> decode(std::string bytes, PictureLimits limits = {});
    // Main thread, at a frame start.
    void deliver();
    // Headless runs: deliver() first waits for every decode begun (see HttpClient).
    void setWaitBeforeDelivery(bool wait) { waitBeforeDelivery_ = wait; }
    size_t outstanding() const;

private:
    struct Worker;
    bool waitBeforeDelivery_ = false;
    std::unique_ptr<Worker> worker_;
};

} // namespace ls
