#include "rt/PictureBudget.h"

#include <cmath>
#include <cstdio>

namespace rt {
namespace {

std::atomic<std::int64_t> gTotal{0};
std::atomic<std::int64_t> gMovieLimit{PictureBudget::kMoviePixels};
std::atomic<std::int64_t> gTotalLimit{PictureBudget::kTotalPixels};

// The memory that many pixels take decoded, 4 bytes each.
std::string mebibytes(std::int64_t pixels) {
    const double m = double(pixels) * 4 / double(1 << 20);
    char text[32];
    std::snprintf(text, sizeof text, m < 10 && m != std::floor(m) ? "%.1f" : "%.0f", m);
    return std::string(text) + " MiB";
}

}  // namespace

PictureBudget::Claim::~Claim() {
    movie_->fetch_sub(pixels_);
    gTotal.fetch_sub(pixels_);
}

PictureBudget::PictureBudget() : movie_(std::make_shared<std::atomic<std::int64_t>>(0)) {}

std::unique_ptr<PictureBudget::Claim> PictureBudget::claim(std::int64_t pixels, std::string* why) {
    if (pixels < 0) pixels = 0;
    const std::int64_t movieLimit = gMovieLimit.load(), totalLimit = gTotalLimit.load();
    // Claims are taken on the event thread, but one may be given back on any: the counts are atomic and a
    // claim that loses a race gives its pixels back.
    const std::int64_t movie = movie_->fetch_add(pixels) + pixels;
    const std::int64_t total = gTotal.fetch_add(pixels) + pixels;
    if (movie <= movieLimit && total <= totalLimit)
        return std::unique_ptr<Claim>(new Claim(movie_, pixels));
    movie_->fetch_sub(pixels);
    gTotal.fetch_sub(pixels);
    if (why) {
        *why = movie > movieLimit
                   ? "the movie's pictures would take " + mebibytes(movie) + ", more than the " +
                         mebibytes(movieLimit) + " one movie may"
                   : "all pictures would take " + mebibytes(total) + ", more than the " + mebibytes(totalLimit) +
                         " the textbook may";
    }
    return nullptr;
}

std::int64_t PictureBudget::totalInUse() {
    return gTotal.load();
}

void PictureBudget::setLimits(std::int64_t moviePixels, std::int64_t totalPixels) {
    gMovieLimit = moviePixels > 0 ? moviePixels : kMoviePixels;
    gTotalLimit = totalPixels > 0 ? totalPixels : kTotalPixels;
}

std::int64_t PictureBudget::movieLimit() {
    return gMovieLimit.load();
}

std::int64_t PictureBudget::totalLimit() {
    return gTotalLimit.load();
}

}  // namespace rt
